#pragma once
// The title bar of a pushed screen: the navigation bar shown with "titlebar.png", the screen's
// title as its title view (a white centred label) and a 55 x 40 "returnback_btn.png" back
// button as its left item, which pops the screen with animation.
//
// Two forms occur: the list and form screens stretch the bar image by the cap insets
// (0, 0, 8, 0) under a 100 x 40 highlighted label; the detail pages show the image as it is
// under a 120 x 23 label. The title's font size is the screen's (23, 20 and 18 occur).

#include <memory>
#include <string_view>

namespace platform {
class Button;
class Label;
class ViewController;
}  // namespace platform

namespace core {

struct PushedTitleBarStyle {
    enum class Form { Stretched, Detail };
    Form form = Form::Stretched;
    double fontSize = 23;
    // Only the stretched form's label is highlighted unless a screen says otherwise.
    bool highlighted = true;

    static PushedTitleBarStyle stretched(double fontSize = 23) {
        return {Form::Stretched, fontSize, true};
    }
    static PushedTitleBarStyle detail(double fontSize = 23, bool highlighted = false) {
        return {Form::Detail, fontSize, highlighted};
    }
};

struct PushedTitleBar {
    std::shared_ptr<platform::Label> title;
    std::shared_ptr<platform::Button> back;
};

// Shows the bar of `controller`'s navigation controller (if any) in `style` with `title`. The
// back button holds `controller` weakly.
PushedTitleBar showPushedTitleBar(platform::ViewController& controller, std::string_view title,
                                  const PushedTitleBarStyle& style = {});

}  // namespace core
