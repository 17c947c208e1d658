/*
 * Fits a pushed screen with its bar image, a title label and a back button that pops it. Only the
 * bar image depends on a navigation controller; the label and button go to the navigation item
 * regardless and are returned to the caller. The button looks the navigation controller up again
 * at each tap.
 */
#include "core/ui/kit/PushedTitleBar.h"

#include "core/ui/kit/ControlFactories.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"

namespace core {

using platform::Rect;

PushedTitleBar showPushedTitleBar(platform::ViewController& controller, std::string_view title,
                                  const PushedTitleBarStyle& style) {
    const bool stretched = style.form == PushedTitleBarStyle::Form::Stretched;
    if (auto nav = controller.navigationController()) {
        nav->setNavigationBarHidden(false);
        auto image = platform::Image::imageNamed("titlebar.png");
        // A null image is passed on as it is; only a loaded one can be given cap insets.
        if (image && stretched)
            image = image->resizableImageWithCapInsets({0, 0, 8, 0});
        nav->navigationBar()->setBackgroundImage(image);
    }

    PushedTitleBar bar;
    bar.title = createLabel(stretched ? Rect{0, 0, 100, 40} : Rect{0, 0, 120, 23}, title,
                            style.fontSize, platform::Color::whiteColor());
    bar.title->setTextAlignment(platform::TextAlignment::Center);
    bar.title->setHighlighted(style.highlighted);
    controller.navigationItem()->setTitleView(bar.title);

    bar.back = std::make_shared<platform::Button>(Rect{0, 0, 55, 40});
    bar.back->setImage(platform::Image::imageNamed("returnback_btn.png"),
                       platform::ControlState::Normal);
    bar.back->setBackgroundColor(platform::Color::clear());
    // The controller's navigation item holds the button, so a strong capture would form a cycle
    // and keep the screen alive. weak_from_this() is empty until a shared_ptr owns the controller,
    // so calling this from the controller's constructor would give a button whose tap does
    // nothing.
    std::weak_ptr<platform::ViewController> weak = controller.weak_from_this();
    bar.back->addAction(
        [weak](platform::Control&) {
            auto screen = weak.lock();
            if (!screen)
                return;
            if (auto nav = screen->navigationController())
                nav->popViewControllerAnimated(true);
        },
        platform::ControlEvents::TouchUpInside, &controller);
    controller.navigationItem()->setLeftBarButtonItem(
        platform::BarButtonItem::withCustomView(bar.back));
    return bar;
}

}  // namespace core
