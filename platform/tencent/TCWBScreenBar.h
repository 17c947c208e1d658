#pragma once
// The top bar of the library's own screens (login and compose): a 44-point dark-blue strip
// with a centred title, a button on the left and, optionally, one on the right.

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Button;
class View;

struct TCWBScreenBar {
    static constexpr double kHeight = 44;

    std::shared_ptr<View> bar;
    std::shared_ptr<Button> left;
    std::shared_ptr<Button> right;  // null without a right title

    // Adds the bar to the top of `view`; each action runs on touch-up-inside.
    static TCWBScreenBar addTo(View& view, const std::string& title, const std::string& leftTitle,
                               std::function<void()> leftAction, const std::string& rightTitle = {},
                               std::function<void()> rightAction = {});
};

}  // namespace platform
