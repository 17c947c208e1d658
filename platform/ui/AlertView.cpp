/*
 * Holds an alert's texts, buttons and delegate, and builds its labels and buttons when the
 * presenter is about to show it. Showing, queueing and dismissal go through AlertPresenter, which
 * calls prepareForPresentation() before it adds the alert to its window. A tap goes from the
 * button through tapButtonAtIndex() to the delegate and then to the presenter. Buttons are known
 * by their index in buttonTitles_ throughout, whatever their place on screen.
 */
#include "platform/ui/AlertView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/AlertPresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/Path.h"
#include "platform/ui/TextLayout.h"

namespace platform {

// Empty defaults let a delegate override only the calls it needs.
void AlertViewDelegate::alertViewClickedButtonAtIndex(AlertView&, int) {}
void AlertViewDelegate::willPresentAlertView(AlertView&) {}
void AlertViewDelegate::didPresentAlertView(AlertView&) {}
void AlertViewDelegate::alertViewWillDismissWithButtonIndex(AlertView&, int) {}
void AlertViewDelegate::alertViewDidDismissWithButtonIndex(AlertView&, int) {}

namespace {

constexpr double kSideMargin = 12;
constexpr double kTopMargin = 18;
constexpr double kTextGap = 8;
constexpr double kButtonsGap = 16;
constexpr double kButtonHeight = 43;
constexpr double kButtonMargin = 11;
constexpr double kButtonSpacing = 8;
constexpr double kStackSpacing = 10;
constexpr double kBottomMargin = 14;
constexpr double kCornerRadius = 10;

const Color kBoxColor = Color::rgba(0.05, 0.13, 0.33, 0.9);
const Color kBorderColor = Color::rgba(1, 1, 1, 0.85);

// An alert's button: a translucent rounded box that lightens while pressed.
class AlertButton final : public Button {
  public:
    explicit AlertButton(bool cancel) : cancel_(cancel) {
        titleLabel()->setFont(Font::boldSystemFontOfSize(17));
        titleLabel()->setShadowOffset({0, -1});
        setTitleColor(Color::whiteColor(), ControlState::Normal);
        setTitleShadowColor(Color::rgba(0, 0, 0, 0.5), ControlState::Normal);
    }

  protected:
    void drawRect(DrawingContext& context, const Rect& rect) override {
        // The pressed look wins over the cancel look; at rest a cancel button is fainter than the
        // others.
        double fill = isHighlighted() ? 0.45 : (cancel_ ? 0.1 : 0.2);
        // The half-point inset keeps the one-point outline, which straddles the path, inside the
        // bounds.
        Path box = Path::roundedRect(bounds().insetBy(0.5, 0.5), 6);
        context.beginPath();
        context.addPath(box);
        context.setFillColor(Color::rgba(1, 1, 1, fill));
        context.fillPath();
        context.beginPath();
        context.addPath(box);
        context.setStrokeColor(Color::rgba(0, 0, 0, 0.35));
        context.setLineWidth(1);
        context.strokePath();
        // Called last, so that what the base class draws lies over the box.
        Button::drawRect(context, rect);
    }

  private:
    bool cancel_;
};

std::shared_ptr<Label> makeTextLabel(const std::string& text, const Font& font) {
    auto label = std::make_shared<Label>();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(Color::whiteColor());
    label->setBackgroundColor(Color::clear());
    label->setOpaque(false);
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    label->setShadowColor(Color::rgba(0, 0, 0, 0.5));
    label->setShadowOffset({0, -1});
    return label;
}

}  // namespace

AlertView::AlertView() : AlertView({}, {}) {}

// The cancel button is added first and so takes index 0: a cancel title with two others gives
// indices 0, 1 and 2. Without a cancel title the others start at 0. The height stays 0 until
// prepareForPresentation() works it out.
AlertView::AlertView(std::string title, std::string message,
                     std::weak_ptr<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : View(Rect{0, 0, kWidth, 0}),
      title_(std::move(title)),
      message_(std::move(message)),
      delegate_(std::move(delegate)) {
    setOpaque(false);
    if (cancelButtonTitle)
        cancelButtonIndex_ = addButtonWithTitle(std::move(*cancelButtonTitle));
    for (auto& t : otherButtonTitles)
        addButtonWithTitle(std::move(t));
}

AlertView::~AlertView() = default;

void AlertView::setTitle(std::string title) {
    title_ = std::move(title);
    // On an alert that is already laid out only the text changes; the label's frame and the box
    // keep their size until the next presentation.
    if (titleLabel_)
        titleLabel_->setText(title_);
}

void AlertView::setMessage(std::string message) {
    message_ = std::move(message);
    if (messageLabel_)
        messageLabel_->setText(message_);
}

// Returns the new button's index. The button itself is made in prepareForPresentation(), so a
// title added while the alert is up gets its button only when the alert is next shown.
int AlertView::addButtonWithTitle(std::string title) {
    buttonTitles_.push_back(std::move(title));
    return numberOfButtons() - 1;
}

std::string AlertView::buttonTitleAtIndex(int index) const {
    if (index < 0 || index >= numberOfButtons())
        return {};
    return buttonTitles_[static_cast<std::size_t>(index)];
}

void AlertView::setCancelButtonIndex(int index) {
    // An index out of range becomes -1, meaning no cancel button, so the button has to be added
    // before it can be named here. With two buttons, 2 is already out of range.
    cancelButtonIndex_ = index >= 0 && index < numberOfButtons() ? index : -1;
}

// With three buttons and cancel at 0 this gives 1; it gives -1 when there are no buttons or the
// only one is the cancel button.
int AlertView::firstOtherButtonIndex() const {
    for (int i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelButtonIndex_)
            return i;
    }
    return -1;
}

// Turns false as soon as a dismissal begins, while the alert may still be fading on screen.
bool AlertView::isVisible() const {
    return !dismissing_ && AlertPresenter::shared().isOnScreen(*this);
}

void AlertView::show() {
    auto self = std::static_pointer_cast<AlertView>(weak_from_this().lock());
    if (!self)
        return;  // only a shared alert can outlive the caller's scope
    AlertPresenter::shared().show(self);
}

void AlertView::dismissWithClickedButtonIndex(int buttonIndex, bool animated) {
    // The presenter can give up its reference during the call, so this one keeps the object alive
    // until the call returns.
    auto keep = weak_from_this().lock();
    AlertPresenter::shared().dismiss(*this, buttonIndex, animated);
}

// Does what a touch on the button does: reports the click, then starts an animated dismissal with
// the same index. It returns true once the click has been accepted, even if the delegate dismissed
// the alert itself. During the fade it returns false, so a quick second tap is not reported.
bool AlertView::tapButtonAtIndex(int index) {
    if (!isVisible() || index < 0 || index >= numberOfButtons())
        return false;
    auto keep = weak_from_this().lock();
    if (auto d = delegate())
        d->alertViewClickedButtonAtIndex(*this, index);
    // The delegate may have dismissed the alert itself.
    if (isVisible())
        AlertPresenter::shared().dismiss(*this, index, true);
    return true;
}

void AlertView::buttonTapped(int index) {
    tapButtonAtIndex(index);
}

// --- the process's alerts ------------------------------------------------------------------

std::shared_ptr<AlertView> AlertView::visibleAlert() {
    auto current = AlertPresenter::shared().onScreen();
    // An alert that is fading out still occupies the presenter but no longer counts as visible.
    return current && current->isVisible() ? current : nullptr;
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() {
    std::vector<std::shared_ptr<AlertView>> all;
    if (auto current = visibleAlert())
        all.push_back(current);
    // Waiting alerts follow in the order they will be shown. While the front one fades, the list
    // begins with the first of these.
    for (auto& a : AlertPresenter::shared().pending())
        all.push_back(a);
    return all;
}

std::vector<AlertRecord> AlertView::shownAlerts() {
    return AlertPresenter::shared().records();
}

void AlertView::resetAlerts() {
    AlertPresenter::shared().reset();
}

// --- layout and drawing --------------------------------------------------------------------

void AlertView::prepareForPresentation(const Rect& screen) {
    // The same alert may be shown more than once, so whatever an earlier presentation built is
    // removed and made again from the current titles and message.
    for (auto& b : buttons_)
        b->removeFromSuperview();
    buttons_.clear();
    if (titleLabel_)
        titleLabel_->removeFromSuperview();
    if (messageLabel_)
        messageLabel_->removeFromSuperview();
    titleLabel_.reset();
    messageLabel_.reset();

    const double textWidth = kWidth - 2 * kSideMargin;
    double y = kTopMargin;
    if (!title_.empty()) {
        titleLabel_ = makeTextLabel(title_, Font::boldSystemFontOfSize(18));
        Size s = titleLabel_->sizeThatFits({textWidth, 0});
        // Only the measured height is used; the full text width is kept so that centred text is
        // centred in the box.
        titleLabel_->setFrame({kSideMargin, y, textWidth, s.height});
        addSubview(titleLabel_);
        y += s.height + kTextGap;
    }
    if (!message_.empty()) {
        messageLabel_ = makeTextLabel(message_, Font::systemFontOfSize(16));
        Size s = messageLabel_->sizeThatFits({textWidth, 0});
        messageLabel_->setFrame({kSideMargin, y, textWidth, s.height});
        addSubview(messageLabel_);
        y += s.height + kTextGap;
    }
    // Takes back the gap after the last label, if there was one. A title 22 points high alone
    // leaves y at 18 + 22 + 8 = 48, so the text ends at 40 and the buttons start at 56.
    double textBottom = y - (y > kTopMargin ? kTextGap : 0);
    y = textBottom + kButtonsGap;

    // Visual order: two buttons side by side with the cancel button left; otherwise stacked
    // with the cancel button last.
    std::vector<int> order;
    for (int i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelButtonIndex_)
            order.push_back(i);
    }
    // With cancel at 0, three buttons are ordered 1, 2, 0. With cancel at 1, two buttons are
    // ordered 1, 0.
    if (cancelButtonIndex_ >= 0) {
        if (numberOfButtons() == 2)
            order.insert(order.begin(), cancelButtonIndex_);
        else
            order.push_back(cancelButtonIndex_);
    }
    // Sized up front because the loop fills it in visual order while each slot belongs to a button
    // index.
    buttons_.resize(static_cast<std::size_t>(numberOfButtons()));
    // The alert owns its buttons, so a strong capture in their actions would keep it alive for
    // good.
    std::weak_ptr<View> weak = weak_from_this();
    bool sideBySide = numberOfButtons() == 2;
    double wide = kWidth - 2 * kButtonMargin;
    double half = (wide - kButtonSpacing) / 2;
    for (std::size_t k = 0; k < order.size(); ++k) {
        int index = order[k];
        auto button = std::make_shared<AlertButton>(index == cancelButtonIndex_);
        button->setTag(index);
        button->setTitle(buttonTitles_[static_cast<std::size_t>(index)], ControlState::Normal);
        if (sideBySide) {
            // Both halves and the spacing between them fill the same width as one stacked button.
            button->setFrame({kButtonMargin + static_cast<double>(k) * (half + kButtonSpacing), y,
                              half, kButtonHeight});
        } else {
            button->setFrame({kButtonMargin, y, wide, kButtonHeight});
            y += kButtonHeight + kStackSpacing;
        }
        button->addAction(
            [weak, index](Control&) {
                // The locked pointer also keeps the alert alive while the tap is handled.
                if (auto self = weak.lock())
                    static_cast<AlertView*>(self.get())->buttonTapped(index);
            },
            ControlEvents::TouchUpInside);
        addSubview(button);
        buttons_[static_cast<std::size_t>(index)] = button;
    }
    // The loop leaves y alone for a side-by-side pair, so their single row is added here, with the
    // trailing spacing that the height below takes off again.
    if (sideBySide)
        y += kButtonHeight + kStackSpacing;
    // With buttons starting at 56, a pair moves y to 109 and the height is 109 - 10 + 14 = 113;
    // three stacked buttons give 215 - 10 + 14 = 219. Without buttons the height follows from the
    // text alone.
    double height = (numberOfButtons() > 0 ? y - kStackSpacing : textBottom) + kBottomMargin;
    // An alert with no text and no buttons would be only 18 + 14 = 32 high; this raises it to 40,
    // which leaves room for the rounded corners.
    height = std::max(height, 2 * kCornerRadius + 20);
    double x = screen.midX() - kWidth / 2;
    // Rounded so that the box starts on whole points; an odd height would otherwise put its top on
    // a half point.
    double top = std::round(screen.midY() - height / 2);
    setFrame({std::round(x), top, kWidth, height});
    setNeedsDisplay();
}

void AlertView::drawRect(DrawingContext& context, const Rect&) {
    // The border is two points wide and centred on this path, so an inset of one point keeps it
    // within the bounds.
    Path box = Path::roundedRect(bounds().insetBy(1, 1), kCornerRadius);
    context.beginPath();
    context.addPath(box);
    context.setFillColor(kBoxColor);
    context.fillPath();
    // A sheen over the top part, as the phone's alert boxes have.
    context.save();
    context.beginPath();
    context.addPath(box);
    // Keeps the sheen, which is not shaped itself, inside the rounded corners.
    context.clip();
    // The sheen fades out 60 points down, or at the bottom edge of a shorter box, so it reaches
    // full transparency in either case.
    context.drawLinearGradient({0, 0}, {0, std::min(60.0, bounds().height())},
                               {{0, Color::rgba(1, 1, 1, 0.25)}, {1, Color::rgba(1, 1, 1, 0)}});
    // Drops the clip before the border is drawn; with it in force the outer half of the stroke
    // would be cut off.
    context.restore();
    context.beginPath();
    context.addPath(box);
    context.setStrokeColor(kBorderColor);
    context.setLineWidth(2);
    context.strokePath();
}

}  // namespace platform
