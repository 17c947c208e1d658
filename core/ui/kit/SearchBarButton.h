#pragma once
// The search button of a feature's title bar: a 55 x 40 "search_btn.png" button as the right
// item of `target`'s navigation item, with a clear background, running `action` (a member of the
// target, taking the button or nothing) on touch-up-inside, the target held weakly. Its action
// usually pushes a new keyword search form. Main thread only.

#include <memory>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"

namespace core {

template <class T, class Action>
std::shared_ptr<platform::Button> showSearchBarButton(const std::shared_ptr<T>& target,
                                                      Action action) {
    auto button = std::make_shared<platform::Button>(platform::Rect{0, 0, 55, 40});
    button->setImage(platform::Image::imageNamed("search_btn.png"), platform::ControlState::Normal);
    button->setBackgroundColor(platform::Color::clear());
    button->addTarget(target, action, platform::ControlEvents::TouchUpInside);
    target->navigationItem()->setRightBarButtonItem(
        platform::BarButtonItem::withCustomView(button));
    return button;
}

}  // namespace core
