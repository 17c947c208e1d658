/*
 * Converts the event's window point into a view's bounds space, or returns it as is without
 * either.
 */
#include "platform/ui/ScrollWheelEvent.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

Point ScrollWheelEvent::locationInView(const View* view) const {
    auto w = window.lock();
    if (!view || !w)
        return locationInWindow;
    return view->convertPointFrom(locationInWindow, w.get());
}

}  // namespace platform
