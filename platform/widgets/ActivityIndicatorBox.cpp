/*
 * Lays out and moves a box that holds a spinner above a one-line message. The static calls act on
 * one shared box, while showOver and dismiss work on any instance. Showing sets the text first,
 * then sizes the box from it, then adds it to the view and starts the wheel. Whether a box counts
 * as shown is read from its superview, with no separate flag to keep in step.
 */
#include "platform/widgets/ActivityIndicatorBox.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {
constexpr double kPadding = 10;
constexpr double kLabelTop = 66;
constexpr double kLabelHeight = 22;
}  // namespace

ActivityIndicatorBox::ActivityIndicatorBox() : View(Rect(0, 0, kMinimumWidth, kHeight)) {
    setBackgroundColor(Color::white(0, 0.75));
    layer()->setCornerRadius(10);
    setClipsToBounds(true);
    // With all four margins flexible and the size fixed, the box stays centred when the view under
    // it resizes.
    setAutoresizingMask(
        AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
        AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin);

    spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
    label_ = std::make_shared<Label>(
        Rect(kPadding, kLabelTop, kMinimumWidth - 2 * kPadding, kLabelHeight));
    label_->setBackgroundColor(Color::clear());
    label_->setTextColor(Color::whiteColor());
    label_->setFont(Font::systemFontOfSize(14));
    label_->setTextAlignment(TextAlignment::Center);
    // Lets the label follow the width that place() gives the box, keeping kPadding on both sides.
    label_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    addSubview(spinner_);
    addSubview(label_);
}

const std::shared_ptr<ActivityIndicatorBox>& ActivityIndicatorBox::shared() {
    // Never destroyed: a box still shown at exit must not reach a run loop that has gone.
    static const auto* box =
        new std::shared_ptr<ActivityIndicatorBox>(std::make_shared<ActivityIndicatorBox>());
    return *box;
}

void ActivityIndicatorBox::showInView(const std::shared_ptr<View>& view, std::string_view message) {
    shared()->showOver(view, message);
}

void ActivityIndicatorBox::hide() {
    shared()->dismiss();
}

bool ActivityIndicatorBox::isShown() {
    return shared()->superviewPointer() != nullptr;
}

const std::string& ActivityIndicatorBox::message() const {
    return label_->text();
}

void ActivityIndicatorBox::setMessage(std::string_view message) {
    label_->setText(message);
    // A box that is not shown has nothing to be centred in; showOver sizes it later.
    if (View* over = superviewPointer())
        place(*over);
}

void ActivityIndicatorBox::showOver(const std::shared_ptr<View>& view, std::string_view message) {
    if (!view)
        return;
    label_->setText(message);
    place(*view);
    // shared_from_this needs a box that is owned by a shared_ptr, so one on the stack cannot be
    // shown.
    view->addSubview(shared_from_this());  // on top, also when already there
    spinner_->startAnimating();
}

void ActivityIndicatorBox::dismiss() {
    spinner_->stopAnimating();
    if (superviewPointer())
        removeFromSuperview();
}

void ActivityIndicatorBox::place(const View& over) {
    Rect area = over.bounds();
    // The huge width lets the message be measured without wrapping.
    double textWidth = std::ceil(label_->sizeThatFits({1e6, kLabelHeight}).width);
    double width = std::max(kMinimumWidth, textWidth + 2 * kPadding);
    // Caps the box inside the view but not below kMinimumWidth. In a view 320 wide, a text of 400
    // asks for 420 and gets 300; in one 100 wide the box stays at 120. A view without a width yet
    // sets no cap.
    if (area.width() > 0)
        width = std::min(width, std::max(kMinimumWidth, area.width() - 2 * kPadding));
    setFrame(Rect(std::floor(area.midX() - width / 2), std::floor(area.midY() - kHeight / 2), width,
                  kHeight));
    Size wheel = spinner_->frame().size;
    spinner_->setFrame(Rect(std::floor((width - wheel.width) / 2), 18, wheel.width, wheel.height));
}

}  // namespace platform
