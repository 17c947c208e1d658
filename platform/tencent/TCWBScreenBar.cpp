/*
 * Lays out a title strip across the top of a view and hands its parts back to the caller. The
 * geometry comes from the view's width at the time of the call, so the view needs its size first.
 */
#include "platform/tencent/TCWBScreenBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {

// Wraps an action that takes no arguments as a control action. The action must not be empty, since
// calling an empty std::function throws.
std::shared_ptr<Button> barButton(const std::string& title, const Rect& frame,
                                  std::function<void()> action) {
    auto button = std::make_shared<Button>(ButtonType::Custom, frame);
    button->setTitle(title, ControlState::Normal);
    button->setTitleColor(Color::whiteColor(), ControlState::Normal);
    button->addAction([action = std::move(action)](Control&) { action(); },
                      ControlEvents::TouchUpInside);
    return button;
}

}  // namespace

TCWBScreenBar TCWBScreenBar::addTo(View& view, const std::string& title,
                                   const std::string& leftTitle, std::function<void()> leftAction,
                                   const std::string& rightTitle,
                                   std::function<void()> rightAction) {
    TCWBScreenBar out;
    double width = view.bounds().size.width;
    out.bar = std::make_shared<View>(Rect{0, 0, width, kHeight});
    out.bar->setBackgroundColor(Color::fromRgb24(0x1d6fa5));
    // Equal 60-point margins keep the title centred even without a right button. In a 320-point
    // view it spans 60 to 260, clear of the buttons, which end at 55 and start at 265.
    auto label = std::make_shared<Label>(Rect{60, 0, width - 120, kHeight});
    label->setText(title);
    label->setFont(Font::boldSystemFontOfSize(18));
    label->setTextColor(Color::whiteColor());
    label->setBackgroundColor(Color::clear());
    label->setTextAlignment(TextAlignment::Center);
    out.bar->addSubview(label);
    out.left = barButton(leftTitle, Rect{5, 7, 50, 30}, std::move(leftAction));
    out.bar->addSubview(out.left);
    if (!rightTitle.empty()) {
        out.right = barButton(rightTitle, Rect{width - 55, 7, 50, 30}, std::move(rightAction));
        out.bar->addSubview(out.right);
    }
    view.addSubview(out.bar);
    return out;
}

}  // namespace platform
