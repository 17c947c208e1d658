/*
 * Stays Possible while a timer runs, which keeps the dispatcher from delivering touchesBegan, then
 * fails to let it go. The timer, the last finger lifting and a cancellation all lead to fail(),
 * and reset() clears the wait for the next gesture.
 */
#include "platform/ui/TouchDelayGestureRecognizer.h"

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {

constexpr const char* kDelaySelector = "touchDelayExpired";

}  // namespace

TouchDelayGestureRecognizer::TouchDelayGestureRecognizer() {
    setDelaysTouchesBegan(true);
    setCancelsTouchesInView(false);
}

TouchDelayGestureRecognizer::~TouchDelayGestureRecognizer() {
    RunLoop::main().cancelPerforms(this);
}

void TouchDelayGestureRecognizer::fail() {
    RunLoop::main().cancelPerforms(this, kDelaySelector);
    waiting_ = false;
    setState(GestureRecognizerState::Failed);
}

void TouchDelayGestureRecognizer::touchesBegan(const Touches&, const Event&) {
    // A second finger joins the running delay instead of restarting it.
    if (waiting_)
        return;
    waiting_ = true;
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    RunLoop::main().performAfterDelay(this, kDelaySelector, delay_, [weak] {
        if (auto self = weak.lock())
            static_cast<TouchDelayGestureRecognizer&>(*self).fail();
    });
}

void TouchDelayGestureRecognizer::touchesEnded(const Touches& touches, const Event&) {
    // With two fingers down and one lifting, 2 <= 1 is false and the wait goes on.
    if (this->touches().size() <= touches.size())
        fail();
}

void TouchDelayGestureRecognizer::touchesCancelled(const Touches&, const Event&) {
    fail();
}

void TouchDelayGestureRecognizer::reset() {
    RunLoop::main().cancelPerforms(this);
    waiting_ = false;
    GestureRecognizer::reset();
}

}  // namespace platform
