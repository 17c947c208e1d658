#pragma once
// The title bar of a feature's root screen: the navigation bar shown with "btitlebar.png",
// and the feature's title as its title view, a 100 x 40 white 23-point centred label.

#include <memory>
#include <string_view>

namespace platform {
class Label;
class ViewController;
}  // namespace platform

namespace core {

// Shows the navigation bar of `controller`'s navigation controller (if any) with the feature
// title bar background, and sets `title` as `controller`'s title view; answers the label.
std::shared_ptr<platform::Label> showFeatureTitleBar(platform::ViewController& controller,
                                                     std::string_view title);

}  // namespace core
