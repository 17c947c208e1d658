/*
 * Draws a fading wheel whose position is computed from the run loop's clock, not counted. Starting
 * stores the start time and a repeating timer that asks for redraws; each redraw works out the
 * current step afresh, so late or lost ticks do not slow the wheel. Visibility follows the
 * animating state only while hidesWhenStopped_ is set.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/DrawingContext.h"

namespace platform {

namespace {

constexpr int kSpokes = 12;
constexpr double kStepSeconds = 1.0 / kSpokes;  // one turn a second

}  // namespace

Size ActivityIndicatorView::sizeForStyle(ActivityIndicatorViewStyle style) {
    return style == ActivityIndicatorViewStyle::WhiteLarge ? Size{37, 37} : Size{20, 20};
}

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style)
    : View(Rect{{0, 0}, sizeForStyle(style)}), style_(style) {
    setUserInteractionEnabled(false);
    setOpaque(false);
    applyHidden();
}

ActivityIndicatorView::ActivityIndicatorView(const Rect& frame)
    : View(frame), style_(ActivityIndicatorViewStyle::White) {
    setUserInteractionEnabled(false);
    setOpaque(false);
    applyHidden();
}

// The timer's block holds the view only weakly, so a view can be destroyed while animating and
// must stop its timer here.
ActivityIndicatorView::~ActivityIndicatorView() {
    if (timer_)
        timer_->invalidate();
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style) {
    style_ = style;
    setNeedsDisplay();
}

void ActivityIndicatorView::setColor(std::optional<Color> color) {
    color_ = color;
    setNeedsDisplay();
}

// With hidesWhenStopped_ off this changes nothing, which leaves the hidden state to the caller.
void ActivityIndicatorView::applyHidden() {
    if (hidesWhenStopped_)
        setHidden(!animating_);
}

// Turning the option off reveals a stopped view, undoing the earlier hide; a running one is left
// as it is.
void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    if (hides)
        applyHidden();
    else if (!animating_)
        setHidden(false);
}

// A repeated call returns early, so the wheel does not jump back to the first spoke and no second
// timer is made.
void ActivityIndicatorView::startAnimating() {
    if (animating_)
        return;
    animating_ = true;
    start_ = RunLoop::main().now();
    applyHidden();
    std::weak_ptr<View> weak = weak_from_this();
    // The timer only asks for redraws; the step itself is read from the clock.
    timer_ = Timer::scheduled(kStepSeconds, true, [weak](Timer&) {
        if (auto view = weak.lock())
            view->setNeedsDisplay();
    });
    setNeedsDisplay();
}

void ActivityIndicatorView::stopAnimating() {
    if (!animating_)
        return;
    animating_ = false;
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
    applyHidden();
    setNeedsDisplay();
}

int ActivityIndicatorView::currentStep() const {
    if (!animating_)
        return 0;
    double elapsed = RunLoop::main().now() - start_;
    // The small addend keeps a time that falls a rounding error short of a step from being floored
    // to the step before. For example, 1.25 seconds is 15 steps, and 15 % 12 gives spoke 3.
    auto step = static_cast<long long>(std::floor(elapsed / kStepSeconds + 1e-9));
    return static_cast<int>(step % kSpokes);
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
    return sizeForStyle(style_);
}

void ActivityIndicatorView::drawRect(DrawingContext& context, const Rect&) {
    Color base = color_.value_or(style_ == ActivityIndicatorViewStyle::Gray ? Color::gray()
                                                                            : Color::whiteColor());
    double diameter = sizeForStyle(style_).width;
    double outer = diameter / 2;
    double inner = outer * 0.45;
    double width = style_ == ActivityIndicatorViewStyle::WhiteLarge ? 3.5 : 2;
    Point c = bounds().center();
    // Read once, so that all spokes of one drawing agree on the step.
    int step = currentStep();
    context.save();
    context.setLineWidth(width);
    context.setLineCap(LineCap::Round);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke `step` is the brightest; those behind it fade out.
        int behind = (step - i + kSpokes) % kSpokes;
        // Adding kSpokes above keeps the distance non-negative: at step 2, spoke 11 is 3 behind.
        // Opacity falls from 1 at the bright spoke to 0.55 at 6 behind, and the floor of 0.25
        // holds for the last two.
        double alpha = std::max(0.25, 1.0 - behind / double(kSpokes) * 0.9);
        double angle = i * 2 * std::numbers::pi / kSpokes;
        // With y growing downwards, the negated cosine puts spoke 0 at the top and spoke 3 at the
        // right.
        double sx = std::sin(angle), sy = -std::cos(angle);
        // Pulled in by half the line width to make room for the round caps. In the 20-point wheel
        // the line runs from 5.5 to 9 and its caps reach 4.5 and 10.
        double r0 = inner + width / 2, r1 = outer - width / 2;
        context.setStrokeColor(base.withAlpha(base.a * alpha));
        context.strokeLine({c.x + sx * r0, c.y + sy * r0}, {c.x + sx * r1, c.y + sy * r1});
    }
    context.restore();
}

}  // namespace platform
