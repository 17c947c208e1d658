/*
 * Puts the shared pushed-screen bar on a forum screen, whitens its view and adds a custom button
 * as the right item, then returns bar and button for the screen to keep.
 */
#include "features/forum/ForumTitleBar.h"

#include "core/ui/kit/ControlFactories.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"

namespace features {

ForumTitleBar showForumTitleBar(platform::ViewController& controller, std::string_view title,
                                const core::PushedTitleBarStyle& style, std::string_view actionName,
                                std::function<void()> action) {
    ForumTitleBar bar;
    bar.bar = core::showPushedTitleBar(controller, title, style);
    controller.view()->setBackgroundColor(platform::Color::whiteColor());
    bar.action = platform::Button::buttonWithType(platform::ButtonType::Custom);
    bar.action->setFrame({0, 0, 55, 40});
    bar.action->setImage(platform::Image::imageNamed("bt_01.png"), platform::ControlState::Normal);
    bar.action->addSubview(
        core::createLabel({11, -1, 55, 40}, actionName, 15, platform::Color::whiteColor()));
    // The handler calls `action` without testing it, so an empty function would throw on the first
    // tap. Screens pass one from whileAlive: a strong pointer here would close a cycle from the
    // screen through its kept bar and button back to itself.
    bar.action->addAction([action = std::move(action)](platform::Control&) { action(); },
                          platform::ControlEvents::TouchUpInside, &controller);
    controller.navigationItem()->setRightBarButtonItem(
        platform::BarButtonItem::withCustomView(bar.action));
    return bar;
}

}  // namespace features
