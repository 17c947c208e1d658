/*
 * Turns the distance between the first two touches into a scale and a rate of change. The scale is
 * measured against a base that setScale can move, while the start threshold and the velocity stay
 * tied to the distance at which the two fingers came down.
 */
#include "platform/ui/PinchGestureRecognizer.h"

#include <cmath>

namespace platform {

bool PinchGestureRecognizer::inProgress() const {
    return state() == GestureRecognizerState::Began || state() == GestureRecognizerState::Changed;
}

double PinchGestureRecognizer::span() const {
    if (touches().size() < 2)
        return 0;
    Point a = touches()[0]->locationInWindow, b = touches()[1]->locationInWindow;
    return std::hypot(a.x - b.x, a.y - b.y);
}

void PinchGestureRecognizer::setScale(double scale) {
    scale_ = scale;
    base_ = scale;
    // With fewer than two fingers down this is 0, and touchesBegan takes the base distance once
    // the second lands.
    baseSpan_ = span();
}

void PinchGestureRecognizer::touchesBegan(const Touches&, const Event& event) {
    if (touches().size() > 2) {
        if (!inProgress())
            setState(GestureRecognizerState::Failed);
        return;
    }
    // A startSpan_ of 0 means that no pair has been measured yet; a later touch must not move the
    // start of a running pinch.
    if (touches().size() == 2 && startSpan_ == 0) {
        startSpan_ = span();
        baseSpan_ = startSpan_;
        base_ = scale_;
        velocity_.add(event.timestamp, {1, 0});
    }
}

void PinchGestureRecognizer::touchesMoved(const Touches&, const Event& event) {
    if (touches().size() < 2 || startSpan_ <= 0)
        return;
    double now = span();
    if (baseSpan_ > 0)
        scale_ = base_ * now / baseSpan_;
    velocity_.add(event.timestamp, {now / startSpan_, 0});
    if (inProgress()) {
        setState(GestureRecognizerState::Changed);
    } else if (std::fabs(now - startSpan_) > kHysteresis) {
        setState(GestureRecognizerState::Began);
    }
}

void PinchGestureRecognizer::touchesEnded(const Touches& touches, const Event&) {
    std::size_t remaining = this->touches().size() - touches.size();
    if (inProgress()) {
        // A pinch under way outlasts the lifting of a third finger, as two remain.
        if (remaining < 2)
            setState(GestureRecognizerState::Ended);
    } else if (remaining == 0 || startSpan_ > 0) {
        setState(GestureRecognizerState::Failed);
    }
}

void PinchGestureRecognizer::touchesCancelled(const Touches&, const Event&) {
    setState(inProgress() ? GestureRecognizerState::Cancelled : GestureRecognizerState::Failed);
}

void PinchGestureRecognizer::reset() {
    scale_ = 1;
    base_ = 1;
    baseSpan_ = 0;
    startSpan_ = 0;
    velocity_.reset();
    GestureRecognizer::reset();
}

}  // namespace platform
