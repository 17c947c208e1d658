/*
 * Follows the centroid of the fingers and adds up its steps in window space. Each move feeds two
 * sums: one that callers may overwrite, and one that decides when the drag begins and feeds the
 * velocity. Whenever the set of fingers changes and the drag goes on, the reference centroid is
 * taken anew, so that only real movement counts.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool PanGestureRecognizer::inProgress() const {
    return state() == GestureRecognizerState::Began || state() == GestureRecognizerState::Changed;
}

Point PanGestureRecognizer::centroidWithout(const Touches& leaving) const {
    Point sum;
    int n = 0;
    for (auto& t : touches()) {
        if (std::find(leaving.begin(), leaving.end(), t) != leaving.end())
            continue;
        sum.x += t->locationInWindow.x;
        sum.y += t->locationInWindow.y;
        ++n;
    }
    // With no finger left the last centroid stands in, which also avoids dividing by zero.
    if (n == 0)
        return last_;
    return {sum.x / n, sum.y / n};
}

Point PanGestureRecognizer::translationInView(const View* view) const {
    return vectorToView(translation_, view);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
    // Leaves moved_ alone, so replacing the translation disturbs neither the start threshold nor
    // the velocity.
    translation_ = vectorFromView(translation, view);
}

Point PanGestureRecognizer::velocityInView(const View* view) const {
    return vectorToView(velocity_.velocity(), view);
}

void PanGestureRecognizer::touchesBegan(const Touches&, const Event& event) {
    if (touches().size() > maximumTouches_) {
        if (!inProgress())
            setState(GestureRecognizerState::Failed);
        return;
    }
    // A second finger at x 200 beside one at 100 shifts the centroid to 150; without this the next
    // move would count those 50 points as a drag.
    last_ = centroidInWindow();
    velocity_.add(event.timestamp, moved_);
}

void PanGestureRecognizer::touchesMoved(const Touches&, const Event& event) {
    Point c = centroidInWindow();
    Point d{c.x - last_.x, c.y - last_.y};
    last_ = c;
    translation_ = {translation_.x + d.x, translation_.y + d.y};
    moved_ = {moved_.x + d.x, moved_.y + d.y};
    velocity_.add(event.timestamp, moved_);
    if (inProgress()) {
        setState(GestureRecognizerState::Changed);
    } else if (touches().size() >= minimumTouches_ &&
               std::hypot(moved_.x, moved_.y) > kHysteresis) {
        setState(GestureRecognizerState::Began);
    }
}

void PanGestureRecognizer::touchesEnded(const Touches& touches, const Event& event) {
    velocity_.add(event.timestamp, moved_);
    // touches() still holds the lifting fingers here, hence the subtraction and centroidWithout.
    std::size_t remaining = this->touches().size() - touches.size();
    if (remaining >= minimumTouches_ && remaining > 0) {
        last_ = centroidWithout(touches);
        return;
    }
    setState(inProgress() ? GestureRecognizerState::Ended : GestureRecognizerState::Failed);
}

void PanGestureRecognizer::touchesCancelled(const Touches&, const Event&) {
    setState(inProgress() ? GestureRecognizerState::Cancelled : GestureRecognizerState::Failed);
}

void PanGestureRecognizer::reset() {
    translation_ = {};
    moved_ = {};
    last_ = {};
    velocity_.reset();
    GestureRecognizer::reset();
}

}  // namespace platform
