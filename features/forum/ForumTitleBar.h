#pragma once
// The title bar of the forum screens: the pushed-screen bar (the view made white) with, as its
// right item, a 55 x 40 "bt_01.png" button carrying the action's name in white system font 15
// that sends `action` to the screen while it lives.

#include <functional>
#include <memory>
#include <string_view>

#include "core/ui/kit/PushedTitleBar.h"

namespace features {

struct ForumTitleBar {
    core::PushedTitleBar bar;
    std::shared_ptr<platform::Button> action;
};

ForumTitleBar showForumTitleBar(platform::ViewController& controller, std::string_view title,
                                const core::PushedTitleBarStyle& style, std::string_view actionName,
                                std::function<void()> action);

// `method` of `screen` while it lives, as the bar's action.
template <class Screen>
std::function<void()> whileAlive(Screen& screen, void (Screen::*method)()) {
    std::weak_ptr<Screen> weak = std::static_pointer_cast<Screen>(screen.shared_from_this());
    return [weak, method] {
        if (auto strong = weak.lock())
            ((*strong).*method)();
    };
}

}  // namespace features
