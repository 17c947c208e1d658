#pragma once
// The base of the gesture recognizers (tap, pan, pinch...), as the phone platform's.
//
// Design. A recognizer is attached to one view (View::addGestureRecognizer; the view owns it,
// the recognizer's link back is weak) and sees every touch that hits that view or one of its
// descendants, before the hit view does. It reads those touches through the protected touch
// hooks and moves through its states by setState:
//
//   Possible -> Began -> Changed... -> Ended | Cancelled      (continuous gestures: pan, pinch)
//   Possible -> Recognized (= Ended)                          (discrete gestures: tap)
//   Possible -> Failed
//
// Leaving Possible for Began or Recognized is a request: it fails instead when the recognizer
// is disabled, its delegate or a view refuses (gestureRecognizerShouldBegin of the
// recognizer's view and of the views the touches hit), or another recognizer of the same
// touches is already recognizing and neither delegate allows both at once. When it begins,
// every other recognizer of the same touches that is still possible fails, unless a delegate
// lets the two recognize together; with cancelsTouchesInView (default on) the hit view's
// touches are cancelled (touchesCancelled) and the view sees no more of them. While a
// recognizer with delaysTouchesEnded (default on) is still possible, the end of its touches is
// held back from the hit view and delivered once it fails; delaysTouchesBegan (default off)
// does the same for the whole touch from its start.
//
// Every state change but Failed sends the actions, in the order they were added. An action
// added with a target holds the target weakly and is skipped once the target has gone. After
// the event that ended, cancelled or failed it, the recognizer resets to Possible and ignores
// the rest of the touches it had. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/Touch.h"

namespace platform {

class TouchDispatcher;
class View;
class Window;

enum class GestureRecognizerState {
    Possible,
    Began,
    Changed,
    Ended,
    Cancelled,
    Failed,
    Recognized = Ended,
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
  public:
    using Action = std::function<void(GestureRecognizer&)>;

    GestureRecognizer();
    explicit GestureRecognizer(Action action);
    virtual ~GestureRecognizer();
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    GestureRecognizerState state() const { return state_; }

    // A disabled recognizer sees no new touches; disabling one in the middle of a gesture
    // cancels it (fails it while still possible).
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The view it is attached to; null when none (or the view has gone).
    std::shared_ptr<View> view() const { return view_.lock(); }

    // Not owned.
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool on) { cancelsTouchesInView_ = on; }
    bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
    void setDelaysTouchesBegan(bool on) { delaysTouchesBegan_ = on; }
    bool delaysTouchesEnded() const { return delaysTouchesEnded_; }
    void setDelaysTouchesEnded(bool on) { delaysTouchesEnded_ = on; }

    // --- actions -------------------------------------------------------------------------
    void addAction(Action action);
    template <class T, class C, class R>
    void addTarget(const std::shared_ptr<T>& target, void (C::*method)(R&)) {
        static_assert(std::is_base_of_v<C, T>, "the action must be a member of the target");
        static_assert(std::is_base_of_v<GestureRecognizer, R>, "the argument is the recognizer");
        std::weak_ptr<T> weak = target;
        addTargetAction(weak, target.get(), [weak, method](GestureRecognizer& sender) {
            auto strong = weak.lock();
            auto* typed = dynamic_cast<R*>(&sender);
            if (strong && typed)
                ((*strong).*method)(*typed);
        });
    }
    template <class T, class C>
    void addTarget(const std::shared_ptr<T>& target, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>, "the action must be a member of the target");
        std::weak_ptr<T> weak = target;
        addTargetAction(weak, target.get(), [weak, method](GestureRecognizer&) {
            if (auto strong = weak.lock())
                ((*strong).*method)();
        });
    }
    // Removes the actions added with `target` (null: every action).
    void removeTarget(const void* target);

    // --- where the touches are ----------------------------------------------------------
    // The centroid of the recognizer's touches in `view`'s bounds space (null: the window's);
    // after the last touch lifted, where it lifted.
    Point locationInView(const View* view) const;
    std::size_t numberOfTouches() const { return touches_.size(); }
    Point locationOfTouch(std::size_t index, const View* view) const;

    // Whether `a` and `b` may recognize together: one of their delegates allows it.
    static bool canRecognizeSimultaneously(GestureRecognizer& a, GestureRecognizer& b);

  protected:
    // Subclasses move the state; see the class comment for what a request to begin does.
    void setState(GestureRecognizerState state);

    // The touches of one phase that reach this recognizer; numberOfTouches() counts them
    // during the call (ended ones too).
    virtual void touchesBegan(const Touches& touches, const Event& event);
    virtual void touchesMoved(const Touches& touches, const Event& event);
    virtual void touchesEnded(const Touches& touches, const Event& event);
    virtual void touchesCancelled(const Touches& touches, const Event& event);
    // Back to Possible after a gesture: subclasses clear what they kept (and call the base).
    virtual void reset();

    // The touches down now, in the order they began.
    const Touches& touches() const { return touches_; }
    // The window of the touches (last seen); null before any.
    std::shared_ptr<Window> touchWindow() const { return window_.lock(); }
    // The centroid of the touches in window space.
    Point centroidInWindow() const;
    // Converts a vector (a translation, a velocity) from window space to `view`'s bounds
    // space (null: unchanged), and back.
    Point vectorToView(Point windowVector, const View* view) const;
    Point vectorFromView(Point viewVector, const View* view) const;

  private:
    friend class TouchDispatcher;
    friend class View;
    struct Registration {
        const void* owner = nullptr;
        bool hasTarget = false;
        std::weak_ptr<void> target;
        Action action;
    };
    void addTargetAction(std::weak_ptr<void> target, const void* owner, Action action);
    void sendActions();
    bool shouldBegin();
    bool isTerminal() const;
    // The dispatcher's side.
    void receive(TouchPhase phase, const Touches& touches, const Event& event);
    bool sharesTouchWith(const GestureRecognizer& other) const;
    void resetForNextGesture();
    // The view's side.
    void attach(const std::shared_ptr<View>& view);
    void detach();

    GestureRecognizerState state_ = GestureRecognizerState::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool delaysTouchesBegan_ = false;
    bool delaysTouchesEnded_ = true;
    std::weak_ptr<View> view_;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::vector<Registration> actions_;
    Touches touches_;  // down now
    Touches seen_;     // every touch of the current gesture
    std::weak_ptr<Window> window_;
    Point lastCentroid_;  // window space
};

}  // namespace platform
