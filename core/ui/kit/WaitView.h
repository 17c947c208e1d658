#pragma once
// The waiting overlay a screen shows while its request is out: a half-transparent black box
// (110, 190, 100, 110) with a large white spinner and the text "请稍候...", tagged 9999.
// Main thread only.

#include <memory>

namespace platform {
class View;
}

namespace core {

inline constexpr int kWaitViewTag = 9999;

// Adds a new box to `view` and brings it to the front (a second call adds a second box).
void showWaitView(const std::shared_ptr<platform::View>& view);
// Removes the first view tagged 9999 in `view`'s tree (the view itself first, then its
// subviews depth-first); nothing when there is none.
void removeWaitView(const std::shared_ptr<platform::View>& view);

}  // namespace core
