#pragma once
// A scroll view, as the phone platform's: a view whose bounds origin (the content offset)
// moves over a larger content area when the user drags, turns the wheel, pinches or code asks.
//
// Design. The content offset is the bounds origin, so subviews placed in content coordinates
// scroll with it. The offset rests between the minimum (-left, -top inset) and the maximum
// (content size + right/bottom inset - bounds size, never below the minimum); insets may be
// negative, which hides that much of the content's edge. A drag follows the finger through the
// scroll view's own pan recognizer; past an edge the content follows ever less (rubber band)
// when bouncing is on, else it stops at the edge. On release the view coasts with the
// finger's velocity, springs back from past an edge, or with paging snaps to the nearest page
// (one page at most from where the drag began, in the direction of a flick). The motion runs
// on a run-loop timer, so under a virtual clock it advances with the clock.
//
// Content touches: a touch-delay recognizer holds a touch back from the content for a short
// while; a drag that starts meanwhile scrolls and the content never sees the touch, a tap
// reaches the content (a button inside) whole, and a drag that starts later cancels the
// content's touch. A touch on a moving scroll view stops it and does not reach the content;
// the same finger may go on to drag.
//
// Zooming: with a delegate that names a zoom view and a maximum above the minimum scale, a
// pinch scales the zoom view (its transform) about the fingers, within the limits, and the
// content size follows the scaled view. zoomToRect shows a rectangle of the zoom view.
//
// Callbacks go to the delegate first, then to each observer (a base class can watch a view
// whose delegate a subclass is). Everything but viewForZooming is told to observers. A
// delegate may remove or destroy the scroll view from a callback. Main thread only.

#include <memory>
#include <vector>

#include "platform/ui/ScrollDecelerator.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace platform {

class GestureRecognizerDelegate;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class ScrollIndicators;
class Timer;
class TouchDelayGestureRecognizer;

class ScrollView : public View {
  public:
    // Length of animated offset, inset-free zoom and scroll-to-visible changes.
    static constexpr double kAnimationSeconds = 0.3;

    ScrollView();
    explicit ScrollView(const Rect& frame);
    ~ScrollView() override;

    // --- content ------------------------------------------------------------------------
    Point contentOffset() const { return bounds().origin; }
    // Sets the offset as given (also outside the resting range); animated: over
    // kAnimationSeconds, with didScroll at every step.
    void setContentOffset(Point offset, bool animated = false);
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    // Changing the inset while no finger is down brings an offset that is now out of range back
    // to its nearest edge (animated inside a view animation block).
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& inset);
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    // Scrolls the least that shows `rect` (content coordinates); clamped to the range.
    void scrollRectToVisible(const Rect& rect, bool animated);

    // --- behaviour ----------------------------------------------------------------------
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    // Drags along that axis (with bouncing) even when the content is not larger than the view.
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
    // Pages are the bounds size; a drag ends on a page boundary.
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool on) { pagingEnabled_ = on; }
    // A drag moves along the axis it started along only.
    bool isDirectionalLockEnabled() const { return directionalLock_; }
    void setDirectionalLockEnabled(bool on) { directionalLock_ = on; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool on) { showsHorizontalIndicator_ = on; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool on) { showsVerticalIndicator_ = on; }
    // Holds touches back from the content until it is clear they are no drag (default on).
    bool delaysContentTouches() const { return delaysContentTouches_; }
    void setDelaysContentTouches(bool on);
    // A drag cancels a touch the content already has (default on).
    bool canCancelContentTouches() const { return canCancelContentTouches_; }
    void setCanCancelContentTouches(bool on);

    // --- state --------------------------------------------------------------------------
    // A finger drags the content (from the pan's start to the finger lifting).
    bool isDragging() const { return dragging_; }
    // The content moves by itself after a drag (coasting, bouncing back, snapping to a page).
    bool isDecelerating() const { return decelerating_; }
    // The mouse wheel (or a touchpad) moves the content: set during the didScroll callbacks of a
    // wheel turn, also of the page move it starts with paging; never for offsets set by code.
    bool isWheelScrolling() const { return wheelScrolling_; }

    // --- zooming ------------------------------------------------------------------------
    double minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(double scale);
    double maximumZoomScale() const { return maximumZoomScale_; }
    void setMaximumZoomScale(double scale);
    double zoomScale() const { return zoomScale_; }
    // Clamped to the limits; zooms about the centre of what shows.
    void setZoomScale(double scale, bool animated = false);
    // Zooms so that `rect` (in the zoom view's own coordinates) fills the view as far as the
    // limits allow, centred where the content allows.
    void zoomToRect(const Rect& rect, bool animated);
    bool isZooming() const { return zooming_; }

    // --- delegate and observers ---------------------------------------------------------
    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    // Observers are held weakly and told after the delegate, in the order they were added.
    void addScrollObserver(std::weak_ptr<ScrollViewDelegate> observer);
    void removeScrollObserver(const ScrollViewDelegate* observer);

    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }
    const std::shared_ptr<PinchGestureRecognizer>& pinchGestureRecognizer() const { return pinch_; }

    bool scrollWheel(const ScrollWheelEvent& event) override;
    // "contentOffset" [x, y] and "contentSize" [w, h].
    void describe(Dictionary& into) const override;
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

  protected:
    // The offset changed; runs before the delegate hears of it (tables lay out rows here).
    virtual void contentOffsetDidChange();
    // Whether the current touch stopped a moving view (such a touch is no tap on the content).
    bool touchStoppedScrolling() const { return touchStoppedScrolling_; }
    // Installs the scroll view's recognizers; an override calls the base.
    void didMoveToSuperview() override;

  private:
    class Pan;
    class StopTouch;
    struct OffsetAnimation;
    enum class Axis { Both, Horizontal, Vertical };

    void install();
    void applyOffset(Point offset);
    void applyOffsetByCode(Point offset);
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

    void panChanged(PanGestureRecognizer& pan);
    void beginDrag(PanGestureRecognizer& pan);
    void moveDrag(PanGestureRecognizer& pan);
    void endDrag(PanGestureRecognizer& pan);
    void pinchChanged(PinchGestureRecognizer& pinch);
    void touchDown();
    void touchUp();

    // Answers whether the view moves on by itself.
    bool startDeceleration(Point velocity);
    Point pageTarget(Point velocity) const;
    Point currentPage() const;
    void startAnimation(Point offset, double scale);
    void startTimer();
    void stopMotion();
    void tick();
    void finishDeceleration();

    std::shared_ptr<View> zoomView();
    void applyZoomScale(double scale);
    Point clampedOffset(Point offset, Size contentSize) const;

    void notifyDidScroll();
    void notifyWillBeginDragging();
    void notifyDidEndDragging(bool willDecelerate);
    void notifyDidEndDecelerating();
    std::vector<std::shared_ptr<ScrollViewDelegate>> listeners() const;

    Size contentSize_;
    EdgeInsets contentInset_;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool pagingEnabled_ = false;
    bool directionalLock_ = false;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    bool delaysContentTouches_ = true;
    bool canCancelContentTouches_ = true;

    bool installed_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    bool wheelScrolling_ = false;
    bool zooming_ = false;
    bool touchStoppedScrolling_ = false;
    Axis dragAxis_ = Axis::Both;
    Point dragOrigin_;  // the unbanded offset the drag started from
    Point dragStartPage_;

    double minimumZoomScale_ = 1;
    double maximumZoomScale_ = 1;
    double zoomScale_ = 1;
    double pinchStartScale_ = 1;
    Point pinchAnchor_;  // in the zoom view's own coordinates

    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::vector<std::weak_ptr<ScrollViewDelegate>> observers_;

    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<PinchGestureRecognizer> pinch_;
    std::shared_ptr<TouchDelayGestureRecognizer> delay_;
    std::shared_ptr<GestureRecognizer> stop_;
    std::shared_ptr<GestureRecognizerDelegate> stopDelegate_;
    std::unique_ptr<ScrollIndicators> indicators_;

    ScrollDecelerator decelX_;
    ScrollDecelerator decelY_;
    std::unique_ptr<OffsetAnimation> animation_;
    std::shared_ptr<Timer> timer_;
    double lastTick_ = 0;
};

}  // namespace platform
