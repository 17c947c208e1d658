/*
 * Turns drags, pinches, wheel turns and calls from code into a content offset, held as the origin
 * of the view's bounds, and a zoom scale, held as the zoom view's transform. A drag sets the
 * offset directly; its release hands each axis to a decelerator, and animated moves use one
 * OffsetAnimation. Both kinds of motion are stepped by tick() from a single timer, and
 * stopMotion() comes before a new motion takes over. Offsets go through applyOffset(), which tells
 * the delegate and the observers. Those listeners may call back into the view or release it, so
 * the order of state changes around them matters.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ScrollIndicators.h"
#include "platform/ui/ScrollWheelEvent.h"
#include "platform/ui/TouchDelayGestureRecognizer.h"

namespace platform {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// A release faster than this (points per second) turns the page in its direction.
constexpr double kPageFlickVelocity = 200;
// Below this release speed a drag that ends in range does not coast.
constexpr double kMinimumCoastVelocity = ScrollDecelerator::kStopVelocity;

// Maps the offset the finger asks for to the one shown. In a range of 0 to 500, a raw 530 shows as
// 500 plus the damped part of 30 when bouncing, and as 500 when not.
double banded(double raw, double min, double max, double dimension, bool bounces) {
    if (raw < min)
        return bounces ? min - rubberBandOffset(min - raw, dimension) : min;
    if (raw > max)
        return bounces ? max + rubberBandOffset(raw - max, dimension) : max;
    return raw;
}

// Undoes the bouncing case of banded(), giving beginDrag() a raw origin from an offset that may
// already lie past an edge.
double unbanded(double shown, double min, double max, double dimension) {
    if (shown < min)
        return min - rubberBandOvershoot(min - shown, dimension);
    if (shown > max)
        return max + rubberBandOvershoot(shown - max, dimension);
    return shown;
}

// The page offset along one axis for a release at `offset` with `velocity`, at most one page
// from `startPage`.
double pageOffset(double offset, double velocity, double min, double max, double pageSize,
                  double startPage) {
    if (pageSize <= 0)
        return std::clamp(offset, min, max);
    // With pages of 320 from 0, a release at 400 is page 1.25: a flick at 300 points per second
    // goes up to page 2, a slow release rounds back to page 1.
    double page = (offset - min) / pageSize;
    double target;
    // The small tolerance keeps a flick from a page boundary with rounding noise, such as page
    // 2.0000001, from counting as already under way to page 3.
    if (velocity > kPageFlickVelocity)
        target = std::ceil(page - 1e-6);
    else if (velocity < -kPageFlickVelocity)
        target = std::floor(page + 1e-6);
    else
        target = std::round(page);
    target = std::clamp(target, startPage - 1, startPage + 1);
    // The last page may be a partial one: a range of 800 with pages of 320 is 2.5 pages, so page 3
    // is allowed, and the final clamp brings its 960 back to 800.
    double lastPage = std::ceil((max - min) / pageSize - 1e-6);
    target = std::clamp(target, 0.0, std::max(lastPage, 0.0));
    return std::clamp(min + target * pageSize, min, max);
}

// Cubic ease-out: quick at first and slowing into the target. At half the time 0.875 of the way is
// done.
double easeOut(double t) {
    double u = 1 - t;
    return 1 - u * u * u;
}

}  // namespace

// The scroll view's pan: it also tells the view when the first finger comes down and when
// the last one lifts, whether or not a drag happened.
class ScrollView::Pan final : public PanGestureRecognizer {
  public:
    std::function<void()> onDown;
    std::function<void()> onUp;

  protected:
    void touchesBegan(const Touches& touches, const Event& event) override {
        // Equal counts mean that no finger was down before these. The count is taken before the
        // base class handles the touches, and the callback runs after it.
        bool first = this->touches().size() == touches.size();
        PanGestureRecognizer::touchesBegan(touches, event);
        if (first && onDown)
            onDown();
    }
    void touchesEnded(const Touches& touches, const Event& event) override {
        // No finger stays down when the tracked touches are no more than those lifting. onUp
        // follows the base class's handling, so touchUp() can see whether a drag has already led
        // to a motion.
        bool last = this->touches().size() <= touches.size();
        PanGestureRecognizer::touchesEnded(touches, event);
        if (last && onUp)
            onUp();
    }
    void touchesCancelled(const Touches& touches, const Event& event) override {
        bool last = this->touches().size() <= touches.size();
        PanGestureRecognizer::touchesCancelled(touches, event);
        if (last && onUp)
            onUp();
    }
};

// Keeps a touch that lands on a moving scroll view from the content: such a touch only stops
// the motion. It recognizes together with every other recognizer, so the finger can go on to
// drag; any other touch makes it fail at once.
class ScrollView::StopTouch final : public GestureRecognizer {
  public:
    StopTouch() { setDelaysTouchesEnded(false); }
    std::function<bool()> stopped;

  protected:
    void touchesBegan(const Touches& touches, const Event&) override {
        bool first = this->touches().size() == touches.size();
        // stopped() reads the flag that touchDown() sets, so the pan has to see the touch before
        // this recognizer does. A second finger fails here even when the first one stopped a
        // motion.
        setState(first && stopped && stopped() ? GestureRecognizerState::Recognized
                                               : GestureRecognizerState::Failed);
    }
};

namespace {

struct RecognizesWithAnything final : GestureRecognizerDelegate {
    bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&,
                                                        GestureRecognizer&) override {
        return true;
    }
};

}  // namespace

// A timed move of offset and scale together. tick() drives both from one progress value, so an
// animated zoom reaches its scale and its offset on the same tick.
struct ScrollView::OffsetAnimation {
    Point fromOffset, toOffset;
    double fromScale = 1, toScale = 1;
    double start = 0;
    double duration = kAnimationSeconds;
    bool byWheel = false;  // a wheel turn's page move
};

ScrollView::ScrollView() : ScrollView(Rect{}) {}

// Only creates the recognizers. weak_from_this() is still empty during construction, so connecting
// them to the view waits for install().
ScrollView::ScrollView(const Rect& frame)
    : View(frame),
      pan_(std::make_shared<Pan>()),
      pinch_(std::make_shared<PinchGestureRecognizer>()),
      delay_(std::make_shared<TouchDelayGestureRecognizer>()),
      stop_(std::make_shared<StopTouch>()),
      stopDelegate_(std::make_shared<RecognizesWithAnything>()),
      indicators_(std::make_unique<ScrollIndicators>()) {
    setClipsToBounds(true);
}

ScrollView::~ScrollView() {
    // The run loop may still hold the repeating timer, so it is invalidated here and not merely
    // released.
    if (timer_)
        timer_->invalidate();
}

// --- recognizers ---------------------------------------------------------------------------

void ScrollView::didMoveToSuperview() {
    View::didMoveToSuperview();
    install();
}

// Connects the recognizers once. A view that no shared pointer owns yet returns before installed_
// is set, so a later move to a superview tries again.
void ScrollView::install() {
    if (installed_)
        return;
    std::weak_ptr<View> weak = weak_from_this();
    if (weak.expired())
        return;
    installed_ = true;
    // The view owns the recognizers and they own these closures; a strong capture would close a
    // cycle and keep the view alive for good.
    auto self = [weak]() -> ScrollView* {
        auto strong = weak.lock();
        return strong ? static_cast<ScrollView*>(strong.get()) : nullptr;
    };
    auto& pan = static_cast<Pan&>(*pan_);
    pan.onDown = [self] {
        if (auto* s = self())
            s->touchDown();
    };
    pan.onUp = [self] {
        if (auto* s = self())
            s->touchUp();
    };
    pan_->addAction([self](GestureRecognizer& g) {
        if (auto* s = self())
            s->panChanged(static_cast<PanGestureRecognizer&>(g));
    });
    static_cast<StopTouch&>(*stop_).stopped = [self] {
        auto* s = self();
        return s && s->touchStoppedScrolling_;
    };
    stop_->setDelegate(stopDelegate_);
    pinch_->addAction([self](GestureRecognizer& g) {
        if (auto* s = self())
            s->pinchChanged(static_cast<PinchGestureRecognizer&>(g));
    });
    // The pan is added ahead of the stop recognizer, which depends on the flag set by the pan's
    // onDown for the same touch.
    addGestureRecognizer(pan_);
    addGestureRecognizer(delay_);
    addGestureRecognizer(stop_);
    addGestureRecognizer(pinch_);
}

bool ScrollView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    if (&recognizer == pan_.get()) {
        // A drag along an axis this view does not scroll is left to whatever else wants it
        // (an enclosing scroll view, a container's pan).
        Point t = pan_->translationInView(this);
        // The larger part of the movement decides the axis, and a tie such as (5, 5) counts as
        // vertical.
        bool horizontal = std::fabs(t.x) > std::fabs(t.y);
        return horizontal ? canScrollHorizontally() : canScrollVertically();
    }
    // A pinch needs both a real range of scales and a view to scale; otherwise it must not begin.
    if (&recognizer == pinch_.get())
        return maximumZoomScale_ > minimumZoomScale_ && zoomView() != nullptr;
    return View::gestureRecognizerShouldBegin(recognizer);
}

void ScrollView::setScrollEnabled(bool enabled) {
    // The flag is kept besides the pan's own state because canScrollHorizontally(),
    // canScrollVertically() and scrollWheel() read it.
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
}

void ScrollView::setDelaysContentTouches(bool on) {
    delaysContentTouches_ = on;
    delay_->setEnabled(on);
}

void ScrollView::setCanCancelContentTouches(bool on) {
    canCancelContentTouches_ = on;
    pan_->setCancelsTouchesInView(on);
}

// --- content -------------------------------------------------------------------------------

Point ScrollView::minimumContentOffset() const {
    // Insets extend the range before the content's origin: a top inset of 20 lets the content rest
    // at y = -20.
    return {-contentInset_.left, -contentInset_.top};
}

// The maximum never falls below the minimum. In a view 480 high with a top inset of 20, content of
// 1000 gives 520, while content of 300 gives -180, which is raised to -20 so that the range is a
// single point.
Point ScrollView::maximumContentOffset() const {
    Point min = minimumContentOffset();
    Size b = bounds().size;
    return {std::max(min.x, contentSize_.width + contentInset_.right - b.width),
            std::max(min.y, contentSize_.height + contentInset_.bottom - b.height)};
}

// Takes the content size as an argument because zoomToRect() needs the range at a scale that has
// not been applied yet.
Point ScrollView::clampedOffset(Point offset, Size contentSize) const {
    Point min = minimumContentOffset();
    Size b = bounds().size;
    double maxX = std::max(min.x, contentSize.width + contentInset_.right - b.width);
    double maxY = std::max(min.y, contentSize.height + contentInset_.bottom - b.height);
    return {std::clamp(offset.x, min.x, maxX), std::clamp(offset.y, min.y, maxY)};
}

bool ScrollView::canScrollHorizontally() const {
    if (!scrollEnabled_)
        return false;
    // Content that fits can still be dragged when its axis always bounces, but only while bouncing
    // is on at all.
    return maximumContentOffset().x > minimumContentOffset().x ||
           (alwaysBounceHorizontal_ && bounces_);
}

bool ScrollView::canScrollVertically() const {
    if (!scrollEnabled_)
        return false;
    return maximumContentOffset().y > minimumContentOffset().y ||
           (alwaysBounceVertical_ && bounces_);
}

// Replaces whatever motion is running. The offset is used as given; callers that need it in range
// clamp it first, as scrollRectToVisible() does.
void ScrollView::setContentOffset(Point offset, bool animated) {
    stopMotion();
    decelerating_ = false;
    if (animated) {
        startAnimation(offset, zoomScale_);
    } else {
        applyOffsetByCode(offset);
    }
}

void ScrollView::setContentSize(Size size) {
    contentSize_ = size;
    // A running coast holds its own copy of the limits and needs the new ones. At rest the offset
    // stays where it is, even if the content shrank.
    if (decelerating_) {
        decelX_.setLimits(minimumContentOffset().x, maximumContentOffset().x);
        decelY_.setLimits(minimumContentOffset().y, maximumContentOffset().y);
    }
}

void ScrollView::setContentInset(const EdgeInsets& inset) {
    if (inset == contentInset_)
        return;
    contentInset_ = inset;
    Point min = minimumContentOffset(), max = maximumContentOffset();
    if (decelerating_) {
        decelX_.setLimits(min.x, max.x);
        decelY_.setLimits(min.y, max.y);
        return;
    }
    // A drag reads the new range on its next move and an animation keeps its target, so neither is
    // disturbed. Otherwise the offset is brought into the new range at once.
    if (dragging_ || animation_)
        return;
    applyOffsetByCode(clampedOffset(contentOffset(), contentSize_));
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    Rect b = bounds();
    Point offset = b.origin;
    // Moves the origin by the least that shows the span: from origin 100 with 200 visible, a span
    // from 280 to 330 gives 130. A span longer than the visible part is aligned to its start.
    auto fit = [](double& origin, double visible, double start, double length) {
        if (start < origin || length > visible)
            origin = start;
        else if (start + length > origin + visible)
            origin = start + length - visible;
    };
    fit(offset.x, b.width(), rect.x(), rect.width());
    fit(offset.y, b.height(), rect.y(), rect.height());
    offset = clampedOffset(offset, contentSize_);
    if (offset == contentOffset())
        return;
    setContentOffset(offset, animated);
}

// An unchanged offset returns early, so listeners hear only of real changes. Afterwards the bounds
// are updated first, so the indicators, the hook and the listeners all read the new offset.
void ScrollView::applyOffset(Point offset) {
    if (offset == contentOffset())
        return;
    auto keep = weak_from_this().lock();
    View::setBounds({offset, bounds().size});
    // A plain jump made by code while nothing moves does not bring up the indicators.
    if (dragging_ || decelerating_ || animation_ || zooming_)
        indicators_->show(*this);
    contentOffsetDidChange();
    notifyDidScroll();
}

// Also when a listener moves the view from a wheel turn's didScroll: the nested scroll is no
// wheel's, the rest of the wheel's callbacks still are.
void ScrollView::applyOffsetByCode(Point offset) {
    auto keep = weak_from_this().lock();
    bool wheel = std::exchange(wheelScrolling_, false);
    applyOffset(offset);
    wheelScrolling_ = wheel;
}

void ScrollView::contentOffsetDidChange() {}

// --- dragging ------------------------------------------------------------------------------

void ScrollView::touchDown() {
    // Has to be read before stopMotion(), which discards the animation. Until the next touch it
    // tells the stop recognizer whether this one caught a moving view.
    touchStoppedScrolling_ = decelerating_ || animation_ != nullptr;
    if (touchStoppedScrolling_) {
        stopMotion();
        decelerating_ = false;
    }
    // Taken once the motion has stopped, so the limit of one page per drag counts from where the
    // finger caught the content.
    dragStartPage_ = currentPage();
}

// The nearest page on each axis: offset 500 with a width of 320 is 1.56, so page 2. An axis
// without size answers 0 to avoid dividing by it.
Point ScrollView::currentPage() const {
    Point offset = contentOffset(), min = minimumContentOffset();
    Size b = bounds().size;
    return {b.width > 0 ? std::round((offset.x - min.x) / b.width) : 0,
            b.height > 0 ? std::round((offset.y - min.y) / b.height) : 0};
}

void ScrollView::touchUp() {
    // When a drag has ended in a coast, or another motion or a pinch is active, that one also
    // looks after the indicators.
    if (dragging_ || decelerating_ || animation_ || zooming_)
        return;
    // A finger that caught the content past an edge or between pages and lifted without a drag.
    if (startDeceleration({0, 0}))
        return;
    indicators_->hideSoon();
}

void ScrollView::panChanged(PanGestureRecognizer& pan) {
    // The callbacks reached from here may drop the last outside reference to the view, which must
    // live until the switch is done.
    auto keep = weak_from_this().lock();
    switch (pan.state()) {
        case GestureRecognizerState::Began:
            beginDrag(pan);
            break;
        case GestureRecognizerState::Changed:
            moveDrag(pan);
            break;
        case GestureRecognizerState::Ended:
        case GestureRecognizerState::Cancelled:
            endDrag(pan);
            break;
        default:
            break;
    }
}

void ScrollView::beginDrag(PanGestureRecognizer& pan) {
    stopMotion();
    decelerating_ = false;
    dragAxis_ = Axis::Both;
    bool x = canScrollHorizontally(), y = canScrollVertically();
    // The lock applies only if both axes can scroll; a translation of (12, 5) then locks to
    // horizontal. It is read before the translation is reset below, which would leave nothing to
    // compare.
    if (directionalLock_ && x && y) {
        Point t = pan.translationInView(this);
        dragAxis_ = std::fabs(t.x) > std::fabs(t.y) ? Axis::Horizontal : Axis::Vertical;
    }
    // The content follows the finger from here on, without jumping by the pan's start
    // distance.
    pan.setTranslation({0, 0}, this);
    Point offset = contentOffset();
    Point min = minimumContentOffset(), max = maximumContentOffset();
    Size b = bounds().size;
    // The origin is stored in raw, undamped terms because moveDrag() subtracts the finger's travel
    // from it and damps the result again.
    dragOrigin_ = {unbanded(offset.x, min.x, max.x, b.width),
                   unbanded(offset.y, min.y, max.y, b.height)};
    // Set before the listeners hear of the drag, so that an inset they change does not clamp the
    // offset under the finger.
    dragging_ = true;
    indicators_->show(*this);
    notifyWillBeginDragging();
}

void ScrollView::moveDrag(PanGestureRecognizer& pan) {
    if (!dragging_)
        return;
    Point t = pan.translationInView(this);
    Point offset = contentOffset();
    Point min = minimumContentOffset(), max = maximumContentOffset();
    Size b = bounds().size;
    // The content moves against the translation: from origin 100, a finger that has gone 40 points
    // left gives 140. An axis that cannot scroll or is locked out keeps its present offset.
    if (canScrollHorizontally() && dragAxis_ != Axis::Vertical)
        offset.x = banded(dragOrigin_.x - t.x, min.x, max.x, b.width, bounces_);
    if (canScrollVertically() && dragAxis_ != Axis::Horizontal)
        offset.y = banded(dragOrigin_.y - t.y, min.y, max.y, b.height, bounces_);
    applyOffset(offset);
}

void ScrollView::endDrag(PanGestureRecognizer& pan) {
    if (!dragging_)
        return;
    Point v = pan.velocityInView(this);
    // The offset runs opposite to the finger, so an upward flick of -800 becomes +800.
    Point velocity{-v.x, -v.y};
    // A cancelled drag does not coast, but still goes through startDeceleration() to spring back
    // from past an edge or settle on a page.
    if (pan.state() == GestureRecognizerState::Cancelled)
        velocity = {};
    if (!canScrollHorizontally() || dragAxis_ == Axis::Vertical)
        velocity.x = 0;
    if (!canScrollVertically() || dragAxis_ == Axis::Horizontal)
        velocity.y = 0;
    dragging_ = false;
    // The motion starts before the listeners are told, so they get the true answer, and one that
    // sets an offset of its own replaces this motion instead of being overrun by it.
    bool willDecelerate = startDeceleration(velocity);
    if (!willDecelerate)
        indicators_->hideSoon();
    notifyDidEndDragging(willDecelerate);
}

// --- motion --------------------------------------------------------------------------------

bool ScrollView::startDeceleration(Point velocity) {
    Point offset = contentOffset();
    Point min = minimumContentOffset(), max = maximumContentOffset();
    if (pagingEnabled_) {
        Point target = pageTarget(velocity);
        decelX_.stop();
        decelY_.stop();
        // An axis already on its target gets no velocity, so a sideways flick does not stir the
        // other axis. An offset past an edge always differs from its target, because page targets
        // are clamped to the range.
        if (target.x != offset.x)
            decelX_.snap(offset.x, velocity.x, target.x);
        else
            decelX_.start(offset.x, 0, min.x, max.x, bounces_);
        if (target.y != offset.y)
            decelY_.snap(offset.y, velocity.y, target.y);
        else
            decelY_.start(offset.y, 0, min.y, max.y, bounces_);
    } else {
        // Each axis is judged alone: a release at (4, 300) coasts only vertically. A zero velocity
        // still springs back from outside the range.
        double vx = std::fabs(velocity.x) < kMinimumCoastVelocity ? 0 : velocity.x;
        double vy = std::fabs(velocity.y) < kMinimumCoastVelocity ? 0 : velocity.y;
        decelX_.start(offset.x, vx, min.x, max.x, bounces_);
        decelY_.start(offset.y, vy, min.y, max.y, bounces_);
    }
    if (decelX_.isFinished() && decelY_.isFinished()) {
        // Without bouncing an out-of-range offset stops at the edge at once.
        applyOffset({decelX_.position(), decelY_.position()});
        return false;
    }
    // From here on the answer is true and finishDeceleration() is what normally ends the motion.
    // Callers that get false have to hide the indicators themselves.
    decelerating_ = true;
    startTimer();
    return true;
}

Point ScrollView::pageTarget(Point velocity) const {
    Point offset = contentOffset();
    Point min = minimumContentOffset(), max = maximumContentOffset();
    Size b = bounds().size;
    return {pageOffset(offset.x, velocity.x, min.x, max.x, b.width, dragStartPage_.x),
            pageOffset(offset.y, velocity.y, min.y, max.y, b.height, dragStartPage_.y)};
}

// Starts from the current offset and scale. Callers stop the previous motion first, so the timer
// and its clock begin afresh.
void ScrollView::startAnimation(Point offset, double scale) {
    auto animation = std::make_unique<OffsetAnimation>();
    animation->fromOffset = contentOffset();
    animation->toOffset = offset;
    animation->fromScale = zoomScale_;
    animation->toScale = scale;
    animation->start = RunLoop::main().now();
    animation_ = std::move(animation);
    startTimer();
}

void ScrollView::startTimer() {
    if (timer_ && timer_->isValid())
        return;
    // Reset with each new timer; otherwise the first step would include the time spent at rest and
    // the content would leap.
    lastTick_ = RunLoop::main().now();
    std::weak_ptr<View> weak = weak_from_this();
    timer_ = Timer::scheduled(kFrameSeconds, true, [weak](Timer&) {
        if (auto strong = weak.lock())
            static_cast<ScrollView&>(*strong).tick();
    });
}

// Ends the timer, the animation and both decelerators without telling listeners. It leaves
// decelerating_ as it is, so callers that abandon a coast clear that flag themselves.
void ScrollView::stopMotion() {
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
    animation_.reset();
    decelX_.stop();
    decelY_.stop();
}

void ScrollView::tick() {
    auto keep = weak_from_this().lock();
    double now = RunLoop::main().now();
    // The measured time is used instead of the nominal frame, so a late tick moves the content
    // correspondingly further.
    double dt = now - lastTick_;
    lastTick_ = now;
    if (animation_) {
        auto& a = *animation_;
        // Progress comes from the start time and not from summed steps, so missed ticks do not
        // lengthen the move. From 0 to 400, half the duration gives 350.
        double progress = a.duration > 0 ? std::clamp((now - a.start) / a.duration, 0.0, 1.0) : 1;
        double e = easeOut(progress);
        Point to = a.toOffset;
        Point offset{a.fromOffset.x + (to.x - a.fromOffset.x) * e,
                     a.fromOffset.y + (to.y - a.fromOffset.y) * e};
        double scale = a.fromScale + (a.toScale - a.fromScale) * e;
        bool byWheel = a.byWheel;
        // The last step lands exactly on the targets. They are read before stopMotion() destroys
        // the animation that a refers to, and stopping before the listeners run leaves alone any
        // new motion they start.
        if (progress >= 1) {
            offset = to;
            scale = a.toScale;
            stopMotion();
        }
        // The scale goes first, so listeners to the offset change see the content size that
        // belongs to it.
        if (scale != zoomScale_)
            applyZoomScale(scale);
        wheelScrolling_ = byWheel;
        applyOffset(offset);
        wheelScrolling_ = false;
        // A listener may have begun another motion during applyOffset(); the indicators then stay
        // for that one.
        if (!animation_ && !decelerating_)
            indicators_->hideSoon();
        return;
    }
    if (!decelerating_) {
        stopMotion();
        return;
    }
    double x = decelX_.step(dt);
    double y = decelY_.step(dt);
    // Read before applyOffset(), whose listeners may stop or restart the decelerators.
    bool done = decelX_.isFinished() && decelY_.isFinished();
    applyOffset({x, y});
    // If a listener has taken over with an offset of its own, decelerating_ is off and no end of
    // deceleration is reported for the abandoned coast.
    if (!done || !decelerating_)
        return;
    // A listener may have moved the range meanwhile (an inset change): settle into it first.
    if (clampedOffset(contentOffset(), contentSize_) != contentOffset() &&
        startDeceleration({0, 0})) {
        return;
    }
    finishDeceleration();
}

void ScrollView::finishDeceleration() {
    // All state is settled before the listeners are told, so a scroll started from the callback is
    // not undone here.
    stopMotion();
    decelerating_ = false;
    indicators_->hideSoon();
    notifyDidEndDecelerating();
}

// --- zooming -------------------------------------------------------------------------------

void ScrollView::setMinimumZoomScale(double scale) {
    // A limit of zero or less is ignored, since setZoomScale() divides by scales clamped to these
    // limits. The current scale is not adjusted.
    if (scale > 0)
        minimumZoomScale_ = scale;
}

void ScrollView::setMaximumZoomScale(double scale) {
    if (scale > 0)
        maximumZoomScale_ = scale;
}

// Asks the delegate anew each time. The view must be a direct subview, because applyZoomScale()
// sets its centre in this view's coordinates.
std::shared_ptr<View> ScrollView::zoomView() {
    auto d = delegate();
    if (!d)
        return nullptr;
    auto view = d->viewForZoomingInScrollView(*this);
    if (view && view->superviewPointer() != this)
        return nullptr;
    return view;
}

void ScrollView::applyZoomScale(double scale) {
    // The scale is recorded even when there is no view to zoom. The offset is not touched here;
    // callers set the matching one right after.
    zoomScale_ = scale;
    auto view = zoomView();
    if (!view)
        return;
    // The zoom view keeps its bounds and is scaled by its transform, its frame at the content's
    // top left; the content is the scaled view.
    Size base = view->bounds().size;
    view->setTransform(AffineTransform::scale(scale, scale));
    // A transform scales about the centre, so the centre has to move as well: a 300 by 200 view at
    // scale 2 is centred at (300, 200), and its frame runs from the origin to (600, 400).
    view->setCenter({base.width * scale / 2, base.height * scale / 2});
    setContentSize({base.width * scale, base.height * scale});
}

void ScrollView::setZoomScale(double scale, bool animated) {
    scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    if (!zoomView()) {
        zoomScale_ = scale;
        return;
    }
    Size b = bounds().size;
    Point offset = contentOffset();
    // The visible centre in unscaled coordinates stays put. With offset 100, width 200 and scale 2
    // it is 100; going to scale 4 makes a rect of width 50 from 75, which zoomToRect() turns into
    // offset 300.
    Point centre{(offset.x + b.width / 2) / zoomScale_, (offset.y + b.height / 2) / zoomScale_};
    Size size{b.width / scale, b.height / scale};
    zoomToRect({centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height},
               animated);
}

void ScrollView::zoomToRect(const Rect& rect, bool animated) {
    auto view = zoomView();
    Size b = bounds().size;
    if (!view || rect.width() <= 0 || rect.height() <= 0 || b.width <= 0 || b.height <= 0)
        return;
    // The smaller ratio lets the whole rect fit: bounds of 320 by 480 and a rect of 100 by 100
    // give 3.2. If the maximum scale is below the minimum, the minimum wins.
    double scale = std::min(b.width / rect.width(), b.height / rect.height());
    scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    Size base = view->bounds().size;
    Size content{base.width * scale, base.height * scale};
    Point target{rect.midX() * scale - b.width / 2, rect.midY() * scale - b.height / 2};
    // Clamped against the content size at the new scale, because contentSize_ still holds the old
    // one at this point.
    target = clampedOffset(target, content);
    stopMotion();
    decelerating_ = false;
    if (animated) {
        startAnimation(target, scale);
        return;
    }
    applyZoomScale(scale);
    applyOffset(target);
}

void ScrollView::pinchChanged(PinchGestureRecognizer& pinch) {
    auto keep = weak_from_this().lock();
    auto view = zoomView();
    switch (pinch.state()) {
        case GestureRecognizerState::Began:
            stopMotion();
            decelerating_ = false;
            zooming_ = true;
            // The recognizer's scale is relative to the start of the pinch, so it is applied to
            // this value and not to the current scale, which would compound it on each change.
            pinchStartScale_ = zoomScale_;
            pinchAnchor_ = view ? pinch.locationInView(view.get()) : Point{};
            [[fallthrough]];
        case GestureRecognizerState::Changed: {
            if (!view)
                break;
            double hi = std::max(minimumZoomScale_, maximumZoomScale_);
            double scale = std::clamp(pinchStartScale_ * pinch.scale(), minimumZoomScale_, hi);
            applyZoomScale(scale);
            // Keep the point of the zoom view under the fingers where the fingers are.
            Point finger = pinch.locationInView(this);
            Point offset = contentOffset();
            // The finger's location includes the offset, which is subtracted to get its place on
            // screen. Anchor 50 at scale 2 lies at 100; a finger at 130 with offset 90 is 40 from
            // the left edge, so the new offset is 60.
            Point target{pinchAnchor_.x * scale - (finger.x - offset.x),
                         pinchAnchor_.y * scale - (finger.y - offset.y)};
            applyOffset(clampedOffset(target, contentSize_));
            break;
        }
        case GestureRecognizerState::Ended:
        case GestureRecognizerState::Cancelled:
            // Pinch steps clamp both the scale and the offset, so the end of a pinch needs no
            // spring back.
            zooming_ = false;
            indicators_->hideSoon();
            break;
        default:
            break;
    }
}

// --- wheel ---------------------------------------------------------------------------------

bool ScrollView::scrollWheel(const ScrollWheelEvent& event) {
    // The answer says whether the turn was used up. During a drag it is swallowed without effect;
    // a view with scrolling disabled, or without range along the turned axis, answers false.
    if (!scrollEnabled_ || dragging_)
        return scrollEnabled_ && dragging_;
    Point min = minimumContentOffset(), max = maximumContentOffset();
    bool horizontal = event.deltaX != 0 && max.x > min.x;
    bool vertical = event.deltaY != 0 && max.y > min.y;
    if (!horizontal && !vertical)
        return false;
    auto keep = weak_from_this().lock();
    // A turn during an animated scroll adds to where that scroll was heading, so its remaining
    // distance is not lost.
    Point offset = animation_ ? animation_->toOffset : contentOffset();
    if (pagingEnabled_) {
        if (animation_)
            return true;  // one page per turn until the page has settled
        Size b = bounds().size;
        Point target = offset;
        // Half a page plus one point is just enough to round to the neighbour: from 320 with pages
        // of 320, forward gives 481 and page 2, back gives 159 and page 0. Exactly half would
        // round 160 back up to page 1.
        if (horizontal && b.width > 0)
            target.x = pageOffset(offset.x + std::copysign(b.width / 2 + 1, event.deltaX), 0, min.x,
                                  max.x, b.width, std::round((offset.x - min.x) / b.width));
        if (vertical && b.height > 0)
            target.y =
                pageOffset(offset.y + std::copysign(b.height / 2 + 1, event.deltaY), 0, min.y,
                           max.y, b.height, std::round((offset.y - min.y) / b.height));
        setContentOffset(target, true);
        // The animation is created by the call above, so it can only be marked afterwards; tick()
        // passes the mark on to wheelScrolling_.
        if (animation_)
            animation_->byWheel = true;
        return true;
    }
    stopMotion();
    decelerating_ = false;
    if (horizontal)
        offset.x = std::clamp(offset.x + event.deltaX, min.x, max.x);
    if (vertical)
        offset.y = std::clamp(offset.y + event.deltaY, min.y, max.y);
    // Raised only around the change itself, so listeners can tell a wheel scroll from others while
    // they are being called.
    wheelScrolling_ = true;
    applyOffset(offset);
    wheelScrolling_ = false;
    // No lasting motion is under way, so applyOffset() has not shown the indicators. Each turn
    // shows them and restarts the delay before they go.
    indicators_->show(*this);
    indicators_->hideSoon();
    return true;
}

void ScrollView::describe(Dictionary& into) const {
    View::describe(into);
    Point offset = contentOffset();
    into.set("contentOffset", List{offset.x, offset.y});
    into.set("contentSize", List{contentSize_.width, contentSize_.height});
}

// --- callbacks -----------------------------------------------------------------------------

void ScrollView::addScrollObserver(std::weak_ptr<ScrollViewDelegate> observer) {
    auto strong = observer.lock();
    if (!strong)
        return;
    // An observer already in the list is not added again, so repeated registration does not
    // multiply its callbacks.
    for (auto& o : observers_) {
        if (o.lock() == strong)
            return;
    }
    observers_.push_back(std::move(observer));
}

void ScrollView::removeScrollObserver(const ScrollViewDelegate* observer) {
    // Entries whose observer has died are swept out along with the one named.
    std::erase_if(observers_, [observer](const std::weak_ptr<ScrollViewDelegate>& o) {
        auto strong = o.lock();
        return !strong || strong.get() == observer;
    });
}

// A snapshot with the delegate first, then the observers in the order they were added. Its strong
// pointers keep them alive through a round of callbacks, and a callback may change observers_
// without upsetting the loop.
std::vector<std::shared_ptr<ScrollViewDelegate>> ScrollView::listeners() const {
    std::vector<std::shared_ptr<ScrollViewDelegate>> list;
    if (auto d = delegate())
        list.push_back(std::move(d));
    for (auto& o : observers_) {
        if (auto strong = o.lock())
            list.push_back(std::move(strong));
    }
    return list;
}

void ScrollView::notifyDidScroll() {
    // A listener may release the view, yet the next one is still handed a reference to it.
    auto keep = weak_from_this().lock();
    for (auto& l : listeners())
        l->scrollViewDidScroll(*this);
}

void ScrollView::notifyWillBeginDragging() {
    auto keep = weak_from_this().lock();
    for (auto& l : listeners())
        l->scrollViewWillBeginDragging(*this);
}

void ScrollView::notifyDidEndDragging(bool willDecelerate) {
    auto keep = weak_from_this().lock();
    for (auto& l : listeners())
        l->scrollViewDidEndDragging(*this, willDecelerate);
}

void ScrollView::notifyDidEndDecelerating() {
    auto keep = weak_from_this().lock();
    for (auto& l : listeners())
        l->scrollViewDidEndDecelerating(*this);
}

}  // namespace platform
