#pragma once
// A turn of the mouse wheel (or a touchpad scroll) over a view, delivered through
// View::scrollWheel to the nearest view that takes it.

#include <memory>

#include "platform/ui/Geometry.h"

namespace platform {

class View;
class Window;

struct ScrollWheelEvent {
    Point locationInWindow;
    // Points to scroll by: positive deltaY moves the content up (towards its end), positive
    // deltaX moves it left, as turning the wheel down or swiping left on a touchpad.
    double deltaX = 0;
    double deltaY = 0;
    double timestamp = 0;  // seconds on the run loop's clock
    std::weak_ptr<Window> window;

    // The location in `view`'s bounds space (null: the window's).
    Point locationInView(const View* view) const;
};

}  // namespace platform
