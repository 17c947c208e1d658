/*
 * Counts fingers and taps through the touch callbacks until the required taps are complete.
 * touchesBegan starts a press and tracks how many fingers are down, touchesEnded judges the press
 * once the last finger lifts, and between taps a run loop timer ends the wait. Both failing and
 * resetting cancel that timer; reset also clears the counts for the next attempt.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {

constexpr const char* kIntervalSelector = "tapIntervalExpired";

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

TapGestureRecognizer::~TapGestureRecognizer() {
    RunLoop::main().cancelPerforms(this);
}

void TapGestureRecognizer::fail() {
    RunLoop::main().cancelPerforms(this, kIntervalSelector);
    setState(GestureRecognizerState::Failed);
}

void TapGestureRecognizer::touchesBegan(const Touches& touches, const Event& event) {
    RunLoop::main().cancelPerforms(this, kIntervalSelector);
    // Applies when a further tap starts, not to its later fingers. The timestamps decide even if
    // the timer has not run yet: a lift at 1.00 and a touch at 1.40 are 0.40 apart, over 0.35, so
    // it fails.
    if (tapsDone_ > 0 && down_ == 0) {
        // The next tap of a multi-tap.
        if (event.timestamp - lastLift_ > kMaximumTapIntervalSeconds ||
            distance(touches.front()->locationInWindow, firstTap_) > kMaximumTapDistance) {
            fail();
            return;
        }
    }
    if (down_ == 0) {
        pressStart_ = event.timestamp;
        mostDown_ = 0;
    }
    for (auto& t : touches)
        starts_.push_back({t.get(), t->locationInWindow});
    down_ += static_cast<int>(touches.size());
    if (down_ > mostDown_)
        mostDown_ = down_;
    if (down_ > touchesRequired_)
        fail();
}

void TapGestureRecognizer::touchesMoved(const Touches& touches, const Event&) {
    for (auto& t : touches) {
        for (auto& s : starts_) {
            if (s.touch == t.get() &&
                distance(s.location, t->locationInWindow) > kAllowableMovement) {
                fail();
                return;
            }
        }
    }
}

void TapGestureRecognizer::touchesEnded(const Touches& touches, const Event& event) {
    // The lift point counts as a last move: a finger that lifts too far away fails here, and the
    // state check stops the rest.
    touchesMoved(touches, event);
    if (state() != GestureRecognizerState::Possible)
        return;
    down_ -= static_cast<int>(touches.size());
    if (down_ > 0)
        return;
    down_ = 0;
    // The peak is compared because down_ is 0 by now: two fingers lifting one after the other take
    // down_ from 2 to 0 but leave mostDown_ at 2.
    if (mostDown_ < touchesRequired_ || event.timestamp - pressStart_ > maximumDuration_) {
        fail();
        return;
    }
    // Later taps are measured from the first one, so small shifts cannot add up.
    if (tapsDone_ == 0)
        firstTap_ = centroidInWindow();
    starts_.clear();
    ++tapsDone_;
    lastLift_ = event.timestamp;
    if (tapsDone_ >= tapsRequired_) {
        setState(GestureRecognizerState::Recognized);
        return;
    }
    // A weak pointer, so the waiting timer does not keep the recognizer alive.
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    RunLoop::main().performAfterDelay(this, kIntervalSelector, kMaximumTapIntervalSeconds, [weak] {
        if (auto self = weak.lock())
            static_cast<TapGestureRecognizer&>(*self).fail();
    });
}

void TapGestureRecognizer::touchesCancelled(const Touches&, const Event&) {
    fail();
}

void TapGestureRecognizer::reset() {
    RunLoop::main().cancelPerforms(this);
    tapsDone_ = 0;
    down_ = 0;
    mostDown_ = 0;
    starts_.clear();
    GestureRecognizer::reset();
}

}  // namespace platform
