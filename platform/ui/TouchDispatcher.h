#pragma once
// The engine behind the application's input entries (Application::sendTouch, sendPinch,
// sendScroll): it finds the view under a finger, follows each finger until it lifts, hands
// the touches to the gesture recognizers first and then to the hit view, and arbitrates
// between recognizers.
//
// Design. A touch that begins goes to the view found by hit testing the visible windows
// from the front (alert level above normal, the last shown first within a level); a window
// whose hit test misses lets the windows behind it try. From then on the touch sticks to that
// view and window until it ends. The recognizers attached to the hit view and its ancestors
// (nearest first; enabled ones whose delegate takes the touch) see it before the view does.
// The view's share of a touch can be held back (a recognizer that delays touches and is still
// possible) and is delivered when nothing holds it any more, or dropped when a recognizer that
// cancels touches in the view begins: a view that already saw the touch begin then gets
// touchesCancelled, one that never saw it gets nothing. A view that does not take several
// touches at once gets only its first. Touches arriving while the application ignores
// interaction events are dropped to their end; a touch that was already down is cancelled
// at its first dropped event, so no view is left with a touch that never ends.
//
// Main thread only; the single instance lives for the whole run.

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/ui/Touch.h"

namespace platform {

class GestureRecognizer;
class View;
class Window;

class TouchDispatcher final {
  public:
    static TouchDispatcher& shared();

    // One event: every input changes its finger at `timeSeconds` (the run loop's clock). With
    // `sharedHitPoint` (screen points) the fingers that begin all go to the view under it.
    void dispatch(const std::vector<TouchInput>& inputs, double timeSeconds,
                  std::optional<Point> sharedHitPoint = std::nullopt);
    // Answers whether a view took the wheel event.
    bool dispatchScroll(Point pointOnScreen, double dx, double dy, double timeSeconds);

    // The view a touch at `pointOnScreen` would go to, and its window.
    std::shared_ptr<View> hitTest(Point pointOnScreen,
                                  std::shared_ptr<Window>* window = nullptr) const;

    // Fingers down or touches still held back from their view.
    std::size_t activeTouchCount() const { return records_.size(); }

    // Forgets every touch without telling anyone and resets the recognizers taking part
    // (between tests).
    void reset();

    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

  private:
    friend class GestureRecognizer;
    struct Record;
    TouchDispatcher() = default;

    // The recognizers' side.
    bool mayBegin(GestureRecognizer& recognizer) const;
    void recognizerDidChangeState(GestureRecognizer& recognizer, bool began);
    void recognizerDetached(GestureRecognizer& recognizer);

    void begin(const std::vector<TouchInput>& inputs, double time, std::optional<Point> hitPoint);
    void update(const std::vector<TouchInput>& inputs, double time);
    void dropIgnored(const std::vector<TouchInput>& inputs, double time);
    void cancelInput(const std::shared_ptr<Record>& record, double time);
    void handToRecognizers(TouchPhase phase, const std::vector<std::shared_ptr<Record>>& records,
                           double time);
    void deliverMoves(const std::vector<std::shared_ptr<Record>>& records);
    void collectRecognizers(Record& record);
    void cancelForView(Record& record);
    void send(Record& record, TouchPhase phase);
    bool holdsBegan(const Record& record) const;
    bool holdsEnd(const Record& record) const;
    void flush();
    void flushRecord(Record& record);
    void removeFinished();
    void finalizeRecognizers();
    std::shared_ptr<Record> recordForFinger(int finger) const;
    Event makeEvent(double time) const;
    int tapCountFor(Point pointOnScreen, double time, const View* view) const;

    std::vector<std::shared_ptr<Record>> records_;
    std::vector<std::shared_ptr<GestureRecognizer>> participants_;
    std::set<int> droppedFingers_;
    int depth_ = 0;
    bool flushing_ = false;
    bool flushAgain_ = false;
    bool finalizePosted_ = false;
    struct LastTap {
        bool valid = false;
        double time = 0;
        Point point;
        std::weak_ptr<View> view;
        int count = 0;
    } lastTap_;
};

}  // namespace platform
