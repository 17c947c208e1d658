#pragma once
// Makes a pushed title bar's back button run one of the screen's own operations (which pops
// it and does what the screen needs on leaving) instead of the plain pop. The button holds the
// screen weakly. Main thread only.

#include <memory>

#include "core/ui/kit/PushedTitleBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

namespace microblog {

template <class Screen>
void setBackAction(const core::PushedTitleBar& bar, Screen& screen, void (Screen::*action)()) {
    if (!bar.back)
        return;
    bar.back->removeTarget(&screen);
    std::weak_ptr<platform::ViewController> weak = screen.weak_from_this();
    bar.back->addAction(
        [weak, action](platform::Control&) {
            if (auto self = std::static_pointer_cast<Screen>(weak.lock()))
                ((*self).*action)();
        },
        platform::ControlEvents::TouchUpInside, &screen);
}

}  // namespace microblog
