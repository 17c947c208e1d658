/*
 * Routes finger input to gesture recognizers and to the view under the finger, recognizers first.
 * A finger that hits a view gets a record; recognizers see its changes at once, while the view's
 * start and end go through flush(), which waits as long as a recognizer holds them back.
 * Recognizers report through recognizerDidChangeState, which may cancel the view's touch or fail
 * rivals. A depth counter defers flushing while input is being handed out, and finished
 * recognizers are reset at the edges of a dispatch or from the run loop.
 */
#include "platform/ui/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollWheelEvent.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

// Successive taps count as one multi-tap (Touch::tapCount) within this time and distance.
constexpr double kMultiTapIntervalSeconds = 0.35;
constexpr double kMultiTapDistance = 20;
// A touch that moved farther than this is no tap for the tap count.
constexpr double kTapMovement = 10;

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Point screenToWindow(const Window& window, Point p) {
    return window.layer()->convertPointFrom(p, nullptr);
}

template <class T>
bool contains(const std::vector<std::shared_ptr<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](auto& e) { return e.get() == item; });
}

}  // namespace

// The finger and the view finish separately: inputEnded is set when the finger goes, viewDone once
// nothing more is due to the view, and the record stays until both hold or the view is excluded.
// The strong references keep view and window alive until then, since Touch itself holds them
// weakly.
struct TouchDispatcher::Record {
    int finger = 0;
    std::shared_ptr<Touch> touch;
    std::shared_ptr<View> view;
    std::shared_ptr<Window> window;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    Point startInWindow;
    bool viewExcluded = false;    // the view takes one touch at a time and has another
    bool beganDelivered = false;  // the view saw touchesBegan
    bool movePending = false;     // moves came while the start was held back
    bool inputEnded = false;      // the finger lifted or was cancelled
    TouchPhase endPhase = TouchPhase::Ended;
    bool viewDone = false;  // the view saw the end, was cancelled, or gets nothing more
};

TouchDispatcher& TouchDispatcher::shared() {
    static auto* dispatcher = new TouchDispatcher();  // lives for the whole run
    return *dispatcher;
}

// --- hit testing ---------------------------------------------------------------------------

std::shared_ptr<View> TouchDispatcher::hitTest(Point pointOnScreen,
                                               std::shared_ptr<Window>* window) const {
    // Walks the list from its end, so a later window wins over an earlier one; a window whose
    // hitTest finds no view lets the point through to the next.
    auto windows = Application::shared().windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        auto& w = *it;
        if (w->isHidden())
            continue;
        if (auto view = w->hitTest(screenToWindow(*w, pointOnScreen), nullptr)) {
            if (window)
                *window = w;
            return view;
        }
    }
    if (window)
        *window = nullptr;
    return nullptr;
}

// --- input ---------------------------------------------------------------------------------

void TouchDispatcher::dispatch(const std::vector<TouchInput>& inputs, double time,
                               std::optional<Point> sharedHitPoint) {
    ++depth_;
    // Recognizers that finished outside an event may still await their posted reset; doing it here
    // lets them take part in the touches about to begin.
    finalizeRecognizers();
    if (Application::shared().isIgnoringInteractionEvents()) {
        dropIgnored(inputs, time);
    } else {
        std::vector<TouchInput> beginning, changing;
        for (auto& input : inputs) {
            if (input.phase == TouchPhase::Stationary)
                continue;
            // A finger that went down on nothing, or during ignored input, stays dropped until it
            // lifts, so no view gets a move or an end without a start.
            if (input.phase != TouchPhase::Began && droppedFingers_.count(input.finger)) {
                bool last =
                    input.phase == TouchPhase::Ended || input.phase == TouchPhase::Cancelled;
                if (last)
                    droppedFingers_.erase(input.finger);
                continue;
            }
            droppedFingers_.erase(input.finger);
            (input.phase == TouchPhase::Began ? beginning : changing).push_back(input);
        }
        if (!beginning.empty())
            begin(beginning, time, sharedHitPoint);
        if (!changing.empty())
            update(changing, time);
    }
    // Lowered before flushing, so that a recognizer changing state inside a view's callback asks
    // for another flush pass itself instead of waiting for an enclosing event.
    --depth_;
    flush();
    finalizeRecognizers();
    removeFinished();
}

void TouchDispatcher::dropIgnored(const std::vector<TouchInput>& inputs, double time) {
    for (auto& input : inputs) {
        // A touch already under way is cancelled, and its finger is then remembered as dropped, so
        // its later moves stay ignored even when input is accepted again.
        if (auto record = recordForFinger(input.finger))
            cancelInput(record, time);
        bool last = input.phase == TouchPhase::Ended || input.phase == TouchPhase::Cancelled;
        if (last) {
            droppedFingers_.erase(input.finger);
        } else {
            droppedFingers_.insert(input.finger);
        }
    }
}

void TouchDispatcher::begin(const std::vector<TouchInput>& inputs, double time,
                            std::optional<Point> hitPoint) {
    std::vector<std::shared_ptr<Record>> created;
    for (auto& input : inputs) {
        // A finger starting again without having ended: the old touch is cancelled so that at most
        // one live record exists per finger.
        if (auto old = recordForFinger(input.finger))
            cancelInput(old, time);
        std::shared_ptr<Window> window;
        auto view = hitTest(hitPoint.value_or(input.pointOnScreen), &window);
        if (!view) {
            droppedFingers_.insert(input.finger);
            continue;
        }
        auto record = std::make_shared<Record>();
        record->finger = input.finger;
        record->view = view;
        record->window = window;
        auto touch = std::make_shared<Touch>();
        touch->phase = TouchPhase::Began;
        touch->locationInWindow = screenToWindow(*window, input.pointOnScreen);
        touch->previousLocationInWindow = touch->locationInWindow;
        touch->startLocationInWindow = touch->locationInWindow;
        touch->timestamp = time;
        touch->tapCount = tapCountFor(input.pointOnScreen, time, view.get());
        touch->view = view;
        touch->window = window;
        record->touch = touch;
        record->startInWindow = touch->locationInWindow;
        // On a single-touch view a second finger gets a record marked excluded: recognizers still
        // receive it, but the view never does, not even after the first finger lifts.
        if (!view->isMultipleTouchEnabled()) {
            for (auto& other : records_) {
                if (other->view == view && !other->inputEnded && !other->viewDone &&
                    !other->viewExcluded) {
                    record->viewExcluded = true;
                }
            }
        }
        collectRecognizers(*record);
        records_.push_back(record);
        created.push_back(record);
    }
    if (!created.empty())
        handToRecognizers(TouchPhase::Began, created, time);
}

void TouchDispatcher::update(const std::vector<TouchInput>& inputs, double time) {
    std::vector<std::shared_ptr<Record>> moved, ended, cancelled;
    for (auto& input : inputs) {
        auto record = recordForFinger(input.finger);
        if (!record)
            continue;
        auto& touch = *record->touch;
        touch.previousLocationInWindow = touch.locationInWindow;
        touch.locationInWindow = screenToWindow(*record->window, input.pointOnScreen);
        touch.timestamp = time;
        touch.phase = input.phase;
        if (input.phase == TouchPhase::Moved) {
            moved.push_back(record);
            continue;
        }
        record->inputEnded = true;
        record->endPhase = input.phase;
        if (input.phase == TouchPhase::Ended) {
            ended.push_back(record);
            bool still = distance(touch.locationInWindow, record->startInWindow) <= kTapMovement;
            // Stamped with the lifting time, so the multi-tap interval runs from this lift to the
            // next touch down.
            lastTap_ = {still, time, input.pointOnScreen, record->view, touch.tapCount};
        } else {
            cancelled.push_back(record);
        }
    }
    if (!moved.empty()) {
        // Recognizers come first: if a pan that cancels touches begins on this move, the view's
        // touch is finished and deliverMoves then skips it.
        handToRecognizers(TouchPhase::Moved, moved, time);
        deliverMoves(moved);
    }
    if (!ended.empty())
        handToRecognizers(TouchPhase::Ended, ended, time);
    if (!cancelled.empty())
        handToRecognizers(TouchPhase::Cancelled, cancelled, time);
}

void TouchDispatcher::cancelInput(const std::shared_ptr<Record>& record, double time) {
    if (record->inputEnded)
        return;
    record->touch->phase = TouchPhase::Cancelled;
    record->touch->timestamp = time;
    // Only marks the end for the view; its touchesCancelled follows in the flush that closes the
    // dispatch.
    record->inputEnded = true;
    record->endPhase = TouchPhase::Cancelled;
    handToRecognizers(TouchPhase::Cancelled, {record}, time);
}

void TouchDispatcher::collectRecognizers(Record& record) {
    // Starts at the hit view and climbs, so the inner views' recognizers precede those of their
    // superviews when touches are handed out. Recognizers already finished are left out until
    // their reset.
    for (View* v = record.view.get(); v; v = v->superviewPointer()) {
        for (auto& g : v->gestureRecognizers()) {
            if (!g->isEnabled() || g->isTerminal() || contains(record.recognizers, g.get()))
                continue;
            if (auto d = g->delegate();
                d && !d->gestureRecognizerShouldReceiveTouch(*g, *record.touch)) {
                continue;
            }
            record.recognizers.push_back(g);
            if (!contains(participants_, g.get()))
                participants_.push_back(g);
        }
    }
}

void TouchDispatcher::handToRecognizers(TouchPhase phase,
                                        const std::vector<std::shared_ptr<Record>>& records,
                                        double time) {
    Event event = makeEvent(time);
    std::vector<std::shared_ptr<GestureRecognizer>> order;
    for (auto& r : records) {
        for (auto& g : r->recognizers) {
            if (!contains(order, g.get()))
                order.push_back(g);
        }
    }
    for (auto& g : order) {
        // Checked at its turn, because an earlier recognizer in this loop may have begun and
        // failed this one.
        if (g->isTerminal())
            continue;
        Touches touches;
        for (auto& r : records) {
            if (contains(r->recognizers, g.get()))
                touches.push_back(r->touch);
        }
        if (!touches.empty())
            g->receive(phase, touches, event);
    }
}

void TouchDispatcher::deliverMoves(const std::vector<std::shared_ptr<Record>>& records) {
    for (auto& r : records) {
        if (r->viewDone || r->viewExcluded || !r->view)
            continue;
        // Several moves during a held start leave one flag; flushRecord later sends a single
        // touchesMoved with the newest location.
        if (!r->beganDelivered) {
            r->movePending = true;
        } else {
            send(*r, TouchPhase::Moved);
        }
    }
}

// --- the view's share ----------------------------------------------------------------------

void TouchDispatcher::send(Record& record, TouchPhase phase) {
    auto view = record.view;
    auto touch = record.touch;
    // The view may be served late: a finger already lifted has phase Ended while its touchesBegan
    // is sent. The phase is changed for the call and put back after it, since recognizers share
    // the same Touch object.
    TouchPhase actual = touch->phase;
    touch->phase = phase;
    Event event = makeEvent(touch->timestamp);
    Touches touches{touch};
    switch (phase) {
        case TouchPhase::Began:
            view->touchesBegan(touches, event);
            break;
        case TouchPhase::Moved:
            view->touchesMoved(touches, event);
            break;
        case TouchPhase::Ended:
            view->touchesEnded(touches, event);
            break;
        case TouchPhase::Cancelled:
            view->touchesCancelled(touches, event);
            break;
        case TouchPhase::Stationary:
            break;
    }
    touch->phase = actual;
}

void TouchDispatcher::cancelForView(Record& record) {
    if (record.viewDone)
        return;
    // Set even when the start was never delivered, so a touch held back by the delay and then
    // taken by a pan leaves no trace in the view.
    record.viewDone = true;
    if (record.beganDelivered && record.view && !record.viewExcluded) {
        send(record, TouchPhase::Cancelled);
    }
}

bool TouchDispatcher::holdsBegan(const Record& record) const {
    return std::any_of(record.recognizers.begin(), record.recognizers.end(), [](auto& g) {
        return g->state() == GestureRecognizerState::Possible && g->delaysTouchesBegan();
    });
}

bool TouchDispatcher::holdsEnd(const Record& record) const {
    return std::any_of(record.recognizers.begin(), record.recognizers.end(), [](auto& g) {
        return g->state() == GestureRecognizerState::Possible && g->delaysTouchesEnded();
    });
}

void TouchDispatcher::flush() {
    // Callbacks can change recognizers and re-enter here; the inner call just requests another
    // pass, so flushes never nest. The loop ends when a pass brings no request.
    if (flushing_) {
        flushAgain_ = true;
        return;
    }
    flushing_ = true;
    do {
        flushAgain_ = false;
        auto snapshot = records_;
        for (auto& r : snapshot)
            flushRecord(*r);
    } while (flushAgain_);
    flushing_ = false;
}

void TouchDispatcher::flushRecord(Record& record) {
    if (record.viewDone || record.viewExcluded || !record.view)
        return;
    if (!record.beganDelivered) {
        if (holdsBegan(record))
            return;
        // Set before the call, so that a cancel from within touchesBegan still reaches the view
        // and a second flush does not start it twice.
        record.beganDelivered = true;
        send(record, TouchPhase::Began);
        if (record.viewDone)
            return;
        if (record.movePending) {
            record.movePending = false;
            send(record, TouchPhase::Moved);
        }
    }
    if (!record.inputEnded || record.viewDone)
        return;
    // On a quick tap the delay recognizer fails at the lift, and start and end go out back to back
    // in this one call, unless a Possible recognizer still delays the end. A cancellation is not
    // held.
    if (record.endPhase == TouchPhase::Ended && holdsEnd(record))
        return;
    record.viewDone = true;
    send(record, record.endPhase);
}

void TouchDispatcher::removeFinished() {
    std::erase_if(records_, [](const std::shared_ptr<Record>& r) {
        return r->inputEnded && (r->viewDone || r->viewExcluded || !r->view);
    });
}

// --- recognizers ---------------------------------------------------------------------------

bool TouchDispatcher::mayBegin(GestureRecognizer& recognizer) const {
    // Only a recognizer in the midst of a continuous gesture blocks; one that has ended does not,
    // nor does one working on other touches.
    for (auto& other : participants_) {
        if (other.get() == &recognizer)
            continue;
        auto state = other->state();
        if (state != GestureRecognizerState::Began && state != GestureRecognizerState::Changed) {
            continue;
        }
        if (other->sharesTouchWith(recognizer) &&
            !GestureRecognizer::canRecognizeSimultaneously(recognizer, *other)) {
            return false;
        }
    }
    return true;
}

void TouchDispatcher::recognizerDidChangeState(GestureRecognizer& recognizer, bool began) {
    auto keep = recognizer.shared_from_this();
    if (began) {
        // Views are cancelled before rivals fail: failing a rival first could release a start it
        // was holding back into a view that is about to lose the touch.
        if (recognizer.cancelsTouchesInView()) {
            auto snapshot = records_;
            for (auto& r : snapshot) {
                if (contains(r->recognizers, &recognizer))
                    cancelForView(*r);
            }
        }
        auto others = participants_;
        for (auto& other : others) {
            if (other.get() == &recognizer)
                continue;
            if (other->state() != GestureRecognizerState::Possible)
                continue;
            if (!other->sharesTouchWith(recognizer))
                continue;
            if (GestureRecognizer::canRecognizeSimultaneously(recognizer, *other))
                continue;
            other->setState(GestureRecognizerState::Failed);
        }
    }
    if (depth_ > 0)
        return;
    // A change outside an input event (a timer, the app disabling a recognizer): release
    // what it held now, reset it after the current run loop work.
    flush();
    removeFinished();
    // The flag folds several finishes into one posted task. If that task runs while an event is
    // being dispatched, it leaves the work to the dispatch's own final pass.
    if (recognizer.isTerminal() && !finalizePosted_) {
        finalizePosted_ = true;
        RunLoop::main().post([] {
            auto& dispatcher = TouchDispatcher::shared();
            dispatcher.finalizePosted_ = false;
            if (dispatcher.depth_ == 0)
                dispatcher.finalizeRecognizers();
        });
    }
}

void TouchDispatcher::recognizerDetached(GestureRecognizer& recognizer) {
    auto keep = recognizer.shared_from_this();
    for (auto& r : records_) {
        std::erase_if(r->recognizers, [&](auto& g) { return g.get() == &recognizer; });
    }
    // A finished recognizer stays listed, so finalizeRecognizers still finds and resets it.
    if (!recognizer.isTerminal()) {
        std::erase_if(participants_, [&](auto& g) { return g.get() == &recognizer; });
    }
    if (depth_ == 0) {
        flush();
        removeFinished();
    }
}

void TouchDispatcher::finalizeRecognizers() {
    auto snapshot = participants_;
    for (auto& g : snapshot) {
        if (!g->isTerminal())
            continue;
        // Taken out of every record before its reset: fingers still down no longer reach it, and
        // it joins again only when a new touch is collected.
        std::erase_if(participants_, [&](auto& p) { return p == g; });
        for (auto& r : records_) {
            std::erase_if(r->recognizers, [&](auto& p) { return p == g; });
        }
        g->resetForNextGesture();
    }
}

// --- helpers -------------------------------------------------------------------------------

std::shared_ptr<TouchDispatcher::Record> TouchDispatcher::recordForFinger(int finger) const {
    for (auto& r : records_) {
        if (r->finger == finger && !r->inputEnded)
            return r;
    }
    return nullptr;
}

Event TouchDispatcher::makeEvent(double time) const {
    Event event;
    event.timestamp = time;
    for (auto& r : records_) {
        // A touch that has ended is still listed in the event of its own end, told by the equal
        // timestamp, and left out of later ones.
        if (!r->inputEnded || r->touch->timestamp == time)
            event.allTouches.push_back(r->touch);
    }
    return event;
}

int TouchDispatcher::tapCountFor(Point pointOnScreen, double time, const View* view) const {
    // After a tap lifted at 1.00 s with count 1, a touch at 1.30 s, 15 points away on the same
    // view, gets 2; at 1.40 s it would start over at 1.
    if (!lastTap_.valid || time - lastTap_.time > kMultiTapIntervalSeconds)
        return 1;
    if (distance(pointOnScreen, lastTap_.point) > kMultiTapDistance)
        return 1;
    if (lastTap_.view.lock().get() != view)
        return 1;
    return lastTap_.count + 1;
}

bool TouchDispatcher::dispatchScroll(Point pointOnScreen, double dx, double dy, double time) {
    if (Application::shared().isIgnoringInteractionEvents())
        return false;
    std::shared_ptr<Window> window;
    auto view = hitTest(pointOnScreen, &window);
    if (!view)
        return false;
    ScrollWheelEvent event;
    event.locationInWindow = screenToWindow(*window, pointOnScreen);
    event.deltaX = dx;
    event.deltaY = dy;
    event.timestamp = time;
    event.window = window;
    // Offers the wheel to the hit view and then upwards until one takes it; no touch record is
    // made, and false tells the caller that nobody did.
    for (auto v = view; v; v = v->superview()) {
        if (v->scrollWheel(event))
            return true;
    }
    return false;
}

void TouchDispatcher::reset() {
    records_.clear();
    droppedFingers_.clear();
    // Moved out first, so that a recognizer being reset finds no participants left. The records
    // above are dropped without any view callback.
    auto participants = std::move(participants_);
    participants_.clear();
    for (auto& g : participants)
        g->resetForNextGesture();
    lastTap_ = {};
    flushing_ = false;
    flushAgain_ = false;
}

}  // namespace platform
