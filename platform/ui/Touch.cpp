/*
 * Turns a touch's stored window points into a view's coordinates, both methods through one helper.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/Window.h"

namespace platform {

namespace {

Point fromWindow(const Touch& touch, Point p, const View* view) {
    auto window = touch.window.lock();
    if (!view)
        return p;
    // The touch holds its window weakly; once that is gone, the window point is returned
    // unconverted.
    if (window)
        return view->convertPointFrom(p, window.get());
    return p;
}

}  // namespace

Point Touch::locationInView(const View* view) const {
    return fromWindow(*this, locationInWindow, view);
}

Point Touch::previousLocationInView(const View* view) const {
    return fromWindow(*this, previousLocationInWindow, view);
}

}  // namespace platform
