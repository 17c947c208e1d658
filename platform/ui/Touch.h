#pragma once
// A finger on the screen (the desktop host makes one from the mouse) and the event that
// carries touches to views. One Touch object lives from the finger's arrival to its lifting,
// so its identity tells touches apart across phases.

#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform {

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Point locationInWindow;
    Point previousLocationInWindow;
    Point startLocationInWindow;  // where the finger came down
    double timestamp = 0;         // seconds on the run loop's clock
    int tapCount = 1;
    std::weak_ptr<View> view;  // the view the touch began in
    std::weak_ptr<Window> window;

    // The location in `view`'s bounds space (null: the window's).
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;
};

using Touches = std::vector<std::shared_ptr<Touch>>;

struct Event {
    double timestamp = 0;
    Touches allTouches;
};

// One finger's change in an input event (Application::sendTouches). `finger` tells the
// fingers of one event apart and follows a finger from Began to Ended or Cancelled.
struct TouchInput {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Point pointOnScreen;  // screen points, the status bar included
};

}  // namespace platform
