/*
 * Runs the state machine that gesture recognizers share. The dispatcher hands touches to receive,
 * which updates the touch lists and calls the subclass hook; the hook requests states through
 * setState, which asks for permission, stores the state, informs the dispatcher and then runs the
 * actions. A terminal state holds until resetForNextGesture. Callbacks may drop the last outside
 * reference, so methods that call out keep a shared pointer to the recognizer, which must
 * therefore be owned by one before its state changes.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

GestureRecognizer::GestureRecognizer() = default;

GestureRecognizer::GestureRecognizer(Action action) {
    addAction(std::move(action));
}

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (enabled)
        return;
    // enabled_ is already false here, but neither Cancelled nor Failed passes through shouldBegin,
    // so the change is accepted. With no touch seen there is no gesture to end.
    if (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed) {
        setState(GestureRecognizerState::Cancelled);
    } else if (state_ == GestureRecognizerState::Possible && !seen_.empty()) {
        setState(GestureRecognizerState::Failed);
    }
}

void GestureRecognizer::addAction(Action action) {
    if (action)
        actions_.push_back({nullptr, false, {}, std::move(action)});
}

// The owner is only a key for removeTarget to compare and is never dereferenced; the weak target
// tells whether the object still lives.
void GestureRecognizer::addTargetAction(std::weak_ptr<void> target, const void* owner,
                                        Action action) {
    actions_.push_back({owner, true, std::move(target), std::move(action)});
}

void GestureRecognizer::removeTarget(const void* target) {
    if (!target) {
        actions_.clear();
        return;
    }
    // Actions added without a target have a null owner, so naming a target leaves them in place.
    std::erase_if(actions_, [target](const Registration& r) { return r.owner == target; });
}

void GestureRecognizer::sendActions() {
    auto keep = shared_from_this();
    auto actions = actions_;  // actions added or removed meanwhile wait for the next change
    for (auto& registration : actions) {
        // An action without a target holds an empty weak pointer, which also reports expired, so
        // hasTarget must be tested first.
        if (registration.hasTarget && registration.target.expired())
            continue;
        registration.action(*this);
    }
    // Purges the live list, not the copy, so that registrations added by an action survive.
    std::erase_if(actions_,
                  [](const Registration& r) { return r.hasTarget && r.target.expired(); });
}

// Each delegate gets its own recognizer as the first argument, hence the swapped order in the
// second call.
bool GestureRecognizer::canRecognizeSimultaneously(GestureRecognizer& a, GestureRecognizer& b) {
    if (auto d = a.delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneously(a, b)) {
        return true;
    }
    if (auto d = b.delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneously(b, a)) {
        return true;
    }
    return false;
}

bool GestureRecognizer::isTerminal() const {
    return state_ == GestureRecognizerState::Ended || state_ == GestureRecognizerState::Cancelled ||
           state_ == GestureRecognizerState::Failed;
}

bool GestureRecognizer::shouldBegin() {
    if (!enabled_)
        return false;
    if (auto d = delegate(); d && !d->gestureRecognizerShouldBegin(*this))
        return false;
    auto own = view();
    if (own && !own->gestureRecognizerShouldBegin(*this))
        return false;
    // Starting with the recognizer's own view keeps a touch that hit it from asking it again.
    // Other hit views are asked once however many touches landed on them, lifted touches included.
    std::vector<View*> asked{own.get()};
    for (auto& touch : seen_) {
        auto hit = touch->view.lock();
        if (!hit || std::find(asked.begin(), asked.end(), hit.get()) != asked.end())
            continue;
        asked.push_back(hit.get());
        if (!hit->gestureRecognizerShouldBegin(*this))
            return false;
    }
    return TouchDispatcher::shared().mayBegin(*this);
}

void GestureRecognizer::setState(GestureRecognizerState next) {
    using S = GestureRecognizerState;
    if (isTerminal())
        return;  // until the reset after this gesture
    // A repeated Changed passes, so continuous gestures send their actions for each update.
    if (state_ == next && next != S::Changed)
        return;
    auto keep = shared_from_this();
    bool began = false;
    if (state_ == S::Possible) {
        // Nothing has been reported yet, so a first Changed counts as Began and a Cancelled as
        // Failed. A refused Began or Ended also becomes Failed, and no action is sent.
        if (next == S::Changed)
            next = S::Began;
        if (next == S::Cancelled)
            next = S::Failed;
        if (next == S::Began || next == S::Ended) {
            began = shouldBegin();
            if (!began)
                next = S::Failed;
        }
    } else if (next == S::Began || next == S::Possible) {
        return;  // already recognizing
    }
    state_ = next;
    TouchDispatcher::shared().recognizerDidChangeState(*this, began);
    // If the state moved again during the dispatcher call, that nested change has dealt with its
    // own actions, and this one must stay silent.
    if (next != S::Failed && state_ == next)
        sendActions();
}

void GestureRecognizer::touchesBegan(const Touches&, const Event&) {}
void GestureRecognizer::touchesMoved(const Touches&, const Event&) {}
void GestureRecognizer::touchesEnded(const Touches&, const Event&) {}
void GestureRecognizer::touchesCancelled(const Touches&, const Event&) {}
void GestureRecognizer::reset() {}

void GestureRecognizer::receive(TouchPhase phase, const Touches& touches, const Event& event) {
    auto keep = shared_from_this();
    if (phase == TouchPhase::Began) {
        for (auto& t : touches) {
            touches_.push_back(t);
            seen_.push_back(t);
            window_ = t->window;
        }
    }
    // Saved while the list still holds the ending touches, because centroidInWindow falls back on
    // this value once the list is empty.
    lastCentroid_ = centroidInWindow();
    switch (phase) {
        case TouchPhase::Began:
            touchesBegan(touches, event);
            break;
        case TouchPhase::Moved:
            touchesMoved(touches, event);
            break;
        case TouchPhase::Ended:
            touchesEnded(touches, event);
            break;
        case TouchPhase::Cancelled:
            touchesCancelled(touches, event);
            break;
        case TouchPhase::Stationary:
            break;
    }
    // Removed only after the hook, which may still count and locate them. They stay in seen_,
    // which shouldBegin and sharesTouchWith read.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        std::erase_if(touches_, [&](const std::shared_ptr<Touch>& t) {
            return std::find(touches.begin(), touches.end(), t) != touches.end();
        });
    }
}

bool GestureRecognizer::sharesTouchWith(const GestureRecognizer& other) const {
    for (auto& t : seen_) {
        if (std::find(other.seen_.begin(), other.seen_.end(), t) != other.seen_.end())
            return true;
    }
    return false;
}

// Writes the state directly, since setState refuses to leave a terminal state. The subclass hook
// runs last and finds both touch lists empty.
void GestureRecognizer::resetForNextGesture() {
    auto keep = shared_from_this();
    state_ = GestureRecognizerState::Possible;
    touches_.clear();
    seen_.clear();
    reset();
}

void GestureRecognizer::attach(const std::shared_ptr<View>& view) {
    view_ = view;
}

void GestureRecognizer::detach() {
    auto keep = shared_from_this();
    using S = GestureRecognizerState;
    // The gesture ends before the view link is dropped, so actions run while the link is still in
    // place.
    if (state_ == S::Began || state_ == S::Changed) {
        setState(S::Cancelled);
    } else if (state_ == S::Possible && !seen_.empty()) {
        setState(S::Failed);
    }
    view_.reset();
    TouchDispatcher::shared().recognizerDetached(*this);
}

Point GestureRecognizer::centroidInWindow() const {
    if (touches_.empty())
        return lastCentroid_;
    // Touches at (10, 20) and (30, 40) give (20, 30).
    Point sum;
    for (auto& t : touches_) {
        sum.x += t->locationInWindow.x;
        sum.y += t->locationInWindow.y;
    }
    double n = static_cast<double>(touches_.size());
    return {sum.x / n, sum.y / n};
}

namespace {

Point fromWindow(const std::shared_ptr<Window>& window, Point p, const View* view) {
    if (!view || !window)
        return p;
    return view->convertPointFrom(p, window.get());
}

}  // namespace

Point GestureRecognizer::locationInView(const View* view) const {
    return fromWindow(touchWindow(), centroidInWindow(), view);
}

Point GestureRecognizer::locationOfTouch(std::size_t index, const View* view) const {
    // An index beyond the touches now down answers with the centroid instead.
    if (index >= touches_.size())
        return locationInView(view);
    return touches_[index]->locationInView(view);
}

Point GestureRecognizer::vectorToView(Point v, const View* view) const {
    auto window = touchWindow();
    if (!view || !window)
        return v;
    // Subtracting the converted origin cancels the offset between the two spaces and leaves scale
    // and rotation. For a view shifted by (100, 50), the vector (10, 0) becomes (-90, -50) minus
    // (-100, -50), again (10, 0).
    Point a = view->convertPointFrom({0, 0}, window.get());
    Point b = view->convertPointFrom(v, window.get());
    return {b.x - a.x, b.y - a.y};
}

Point GestureRecognizer::vectorFromView(Point v, const View* view) const {
    auto window = touchWindow();
    if (!view || !window)
        return v;
    Point a = view->convertPointTo({0, 0}, window.get());
    Point b = view->convertPointTo(v, window.get());
    return {b.x - a.x, b.y - a.y};
}

}  // namespace platform
