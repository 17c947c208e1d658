/*
 * Works out what an animation contributes at a given moment, keeping no state between calls.
 * valueAt turns the local time into a progress within one repetition, passes it through the timing
 * function and hands it to the subclass's valueAtProgress, which picks or interpolates values.
 */
#include "platform/ui/Animation.h"

#include <cmath>
#include <limits>

namespace platform {

double Animation::activeDuration() const {
    double repetitions = repeatCount_ > 0 ? repeatCount_ : 1;
    // Returned before the product, because infinity times a zero duration would be NaN.
    if (std::isinf(repetitions))
        return std::numeric_limits<double>::infinity();
    return duration_ * repetitions * (autoreverses_ ? 2 : 1);
}

std::optional<AnimationValue> Animation::valueAt(double localTime,
                                                 const AnimationValue& underlying) const {
    double active = activeDuration();
    auto at = [&](double progress) {
        return valueAtProgress(timing_.evaluate(progress), underlying);
    };
    if (localTime < 0) {
        if (fillMode_ == FillMode::Backwards || fillMode_ == FillMode::Both)
            return at(0);
        return std::nullopt;
    }
    if (localTime >= active) {
        if (fillMode_ == FillMode::Forwards || fillMode_ == FillMode::Both) {
            // With autoreverses the last thing shown is the start value, so that is what stays.
            return at(autoreverses_ ? 0 : 1);
        }
        return std::nullopt;
    }
    // Reached with an endless repeat count, as a finite one has already ended above; avoids
    // dividing by zero.
    if (duration_ <= 0)
        return at(1);
    double cycle = autoreverses_ ? 2 * duration_ : duration_;
    // With duration 2 and autoreverses the cycle is 4; at time 3 progress is 1.5, folded back to
    // 0.5.
    double inCycle = std::fmod(localTime, cycle);
    double progress = inCycle / duration_;
    if (progress > 1)
        progress = 2 - progress;  // the way back
    return at(progress);
}

AnimationValue BasicAnimation::valueAtProgress(double progress,
                                               const AnimationValue& underlying) const {
    const AnimationValue& from = from_ ? *from_ : underlying;
    const AnimationValue& to = to_ ? *to_ : underlying;
    return interpolate(from, to, progress);
}

AnimationValue KeyframeAnimation::valueAtProgress(double progress,
                                                  const AnimationValue& underlying) const {
    std::size_t n = values_.size();
    if (n == 0)
        return underlying;
    if (n == 1)
        return values_[0];
    std::vector<double> times = keyTimes_;
    bool valid = times.size() == n;
    for (std::size_t i = 0; valid && i < n; ++i) {
        if (times[i] < 0 || times[i] > 1 || (i > 0 && times[i] < times[i - 1]))
            valid = false;
    }
    if (!valid) {
        times.resize(n);
        // n is at least 2 here; three values get times 0, 0.5 and 1.
        for (std::size_t i = 0; i < n; ++i)
            times[i] = static_cast<double>(i) / (n - 1);
    }
    if (progress <= times[0])
        return values_[0];
    if (progress >= times[n - 1])
        return values_[n - 1];
    std::size_t seg = 0;
    // Stops at n - 2 so that seg + 1 stays a valid index. With times 0, 0.5, 1 a progress of 0.5
    // already belongs to segment 1.
    while (seg + 2 < n && progress >= times[seg + 1])
        ++seg;
    if (mode_ == CalculationMode::Discrete)
        return values_[seg];
    double span = times[seg + 1] - times[seg];
    double local = span > 0 ? (progress - times[seg]) / span : 1;
    if (seg < timingFunctions_.size())
        local = timingFunctions_[seg].evaluate(local);
    return interpolate(values_[seg], values_[seg + 1], local);
}

}  // namespace platform
