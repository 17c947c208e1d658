/*
 * Moves one coordinate over time, either coasting under friction or pulled by a critically damped
 * spring. `start` or `snap` chooses the motion, `step` advances it, and `stop` makes it idle once
 * it is slow enough or has arrived. Coasting out of the range becomes a spring to the edge, or a
 * halt there without bouncing. Each step solves the equation for its whole duration, so frame
 * times barely affect the path. The two free functions convert between a real overshoot and the
 * smaller offset shown for it.
 */
#include "platform/ui/ScrollDecelerator.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kRubberBandFactor = 0.55;
// A spring is done when it is this close to its target and this slow.
constexpr double kRestDistance = 0.5;
constexpr double kRestVelocity = 10;

}  // namespace

void ScrollDecelerator::start(double position, double velocity, double min, double max,
                              bool bounces) {
    position_ = position;
    velocity_ = velocity;
    min_ = min;
    // Keeps the range valid, since std::clamp needs its lower limit not above the upper one.
    max_ = std::max(min, max);
    bounces_ = bounces;
    mode_ = Mode::Coasting;
    // The mode must already be Coasting, or setLimits would not deal with a start outside the
    // range. It may change the mode, which is why the next line tests it again.
    setLimits(min_, max_);
    if (mode_ == Mode::Coasting && std::fabs(velocity_) < kStopVelocity)
        stop();
}

void ScrollDecelerator::snap(double position, double velocity, double target) {
    position_ = position;
    // A start speed above stiffness x distance towards the target would carry it past.
    double distance = target - position;
    double limit = kSnapStiffness * std::fabs(distance);
    if (velocity * distance > 0 && std::fabs(velocity) > limit)
        velocity = std::copysign(limit, velocity);
    if (velocity * distance < 0)
        velocity = 0;
    velocity_ = velocity;
    // Not tied to an edge, so later range changes leave this target alone.
    springTo(target, kSnapStiffness, false);
}

void ScrollDecelerator::setLimits(double min, double max) {
    min_ = min;
    max_ = std::max(min, max);
    // A bounce towards 500 that is at 530 when the range shrinks to 0..400 now heads for 400; if
    // the range grows to 600 instead, it keeps 500.
    if (mode_ == Mode::Spring && toEdge_) {
        // Back to the nearer edge of the new range.
        double target = std::clamp(target_, min_, max_);
        if (position_ < min_)
            target = min_;
        else if (position_ > max_)
            target = max_;
        target_ = target;
        return;
    }
    if (mode_ != Mode::Coasting)
        return;
    if (position_ >= min_ && position_ <= max_)
        return;
    double edge = position_ < min_ ? min_ : max_;
    if (bounces_) {
        // The velocity is kept, so the motion runs on past the edge before it is pulled back.
        springTo(edge, kBounceStiffness, true);
    } else {
        position_ = edge;
        stop();
    }
}

void ScrollDecelerator::stop() {
    mode_ = Mode::Idle;
    velocity_ = 0;
}

void ScrollDecelerator::springTo(double target, double stiffness, bool toEdge) {
    target_ = target;
    toEdge_ = toEdge;
    stiffness_ = stiffness;
    mode_ = Mode::Spring;
}

double ScrollDecelerator::step(double seconds) {
    if (seconds <= 0)
        return position_;
    if (mode_ == Mode::Coasting)
        coast(seconds);
    else if (mode_ == Mode::Spring)
        spring(seconds);
    return position_;
}

void ScrollDecelerator::coast(double seconds) {
    // v(t) = v0 e^(-k t), x(t) = x0 + v0 (1 - e^(-k t)) / k.
    double k = -1000 * std::log(kDecelerationRate);
    double decay = std::exp(-k * seconds);
    position_ += velocity_ * (1 - decay) / k;
    velocity_ *= decay;
    // Tested before the speed, so that a slow motion cannot come to rest outside the range.
    if (position_ < min_ || position_ > max_) {
        setLimits(min_, max_);
        return;
    }
    if (std::fabs(velocity_) < kStopVelocity)
        stop();
}

void ScrollDecelerator::spring(double seconds) {
    // Critically damped: x(t) = (x0 + (v0 + w x0) t) e^(-w t) around the target.
    double w = stiffness_;
    double x0 = position_ - target_;
    double b = velocity_ + w * x0;
    double decay = std::exp(-w * seconds);
    double x = (x0 + b * seconds) * decay;
    // The derivative of x(t); `b` was taken from the old velocity, so it has to be computed before
    // this line.
    velocity_ = (velocity_ - w * b * seconds) * decay;
    position_ = target_ + x;
    // Both tests are needed: the spring can be near the target while still fast, or slow while far
    // out at its turning point.
    if (std::fabs(x) < kRestDistance && std::fabs(velocity_) < kRestVelocity) {
        position_ = target_;
        stop();
    }
}

double rubberBandOffset(double overshoot, double dimension) {
    if (dimension <= 0 || overshoot <= 0)
        return 0;
    // Stays below `dimension` however far the pull goes: an overshoot of 100 in 480 shows as about
    // 49.3.
    return (1 - 1 / (overshoot * kRubberBandFactor / dimension + 1)) * dimension;
}

double rubberBandOvershoot(double offset, double dimension) {
    if (dimension <= 0 || offset <= 0)
        return std::max(offset, 0.0);
    // The inverse of rubberBandOffset, so 49.3 in 480 gives about 100 again. The cap keeps the
    // divisor above zero when the offset reaches the dimension.
    double shown = std::min(offset, dimension * 0.999);
    return dimension / kRubberBandFactor * (1 / (1 - shown / dimension) - 1);
}

}  // namespace platform
