#pragma once
// Layer animation descriptors, as the platform's core animation classes: a basic animation
// (from/to on one key path) and a keyframe animation (values at key times, one timing function
// per segment). A descriptor is configured and then added to a layer under a key
// (Layer::addAnimation), which takes a copy, so one descriptor can be added many times.
//
// Timing: the animation starts at beginTime on the run loop's clock (0: when it is added),
// runs `duration` seconds per repetition, and outside that span affects the layer only as its
// fill mode says. When it ends it is removed from the layer unless removedOnCompletion is off;
// onStop then runs with finished = true, or with false when it was removed or replaced first.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AnimationValue.h"
#include "platform/ui/TimingFunction.h"

namespace platform {

enum class FillMode { Removed, Forwards, Backwards, Both };

class Animation {
  public:
    virtual ~Animation() = default;

    const std::string& keyPath() const { return keyPath_; }
    void setKeyPath(std::string keyPath) { keyPath_ = std::move(keyPath); }

    // Seconds per repetition; 0 takes the enclosing transaction's duration when added.
    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    // Start on the run loop's clock (see Animator::mediaTime()); 0 starts when added.
    double beginTime() const { return beginTime_; }
    void setBeginTime(double t) { beginTime_ = t; }
    const TimingFunction& timingFunction() const { return timing_; }
    void setTimingFunction(const TimingFunction& f) { timing_ = f; }
    // Number of repetitions; 0 runs once, infinity forever.
    double repeatCount() const { return repeatCount_; }
    void setRepeatCount(double count) { repeatCount_ = count; }
    bool autoreverses() const { return autoreverses_; }
    void setAutoreverses(bool on) { autoreverses_ = on; }
    FillMode fillMode() const { return fillMode_; }
    void setFillMode(FillMode mode) { fillMode_ = mode; }
    bool isRemovedOnCompletion() const { return removedOnCompletion_; }
    void setRemovedOnCompletion(bool on) { removedOnCompletion_ = on; }

    // The delegate's did-start and did-stop calls.
    std::function<void()> onStart;
    std::function<void(bool finished)> onStop;

    virtual std::shared_ptr<Animation> clone() const = 0;

    // Seconds from begin to end, repetitions and reversals included (infinity when endless).
    double activeDuration() const;
    // The value at `localTime` seconds after the start, given the property's value under this
    // animation (`underlying`); nullopt where the animation has no effect.
    std::optional<AnimationValue> valueAt(double localTime, const AnimationValue& underlying) const;

  protected:
    Animation() = default;
    explicit Animation(std::string keyPath) : keyPath_(std::move(keyPath)) {}
    // The value at `progress` (0..1 of one repetition, timing function already applied).
    virtual AnimationValue valueAtProgress(double progress,
                                           const AnimationValue& underlying) const = 0;

  private:
    std::string keyPath_;
    double duration_ = 0;
    double beginTime_ = 0;
    TimingFunction timing_ = TimingFunction::linear();
    double repeatCount_ = 0;
    bool autoreverses_ = false;
    FillMode fillMode_ = FillMode::Removed;
    bool removedOnCompletion_ = true;
};

// From one value to another; a missing end takes the property's underlying value.
class BasicAnimation final : public Animation {
  public:
    static std::shared_ptr<BasicAnimation> create(std::string keyPath) {
        return std::make_shared<BasicAnimation>(std::move(keyPath));
    }
    explicit BasicAnimation(std::string keyPath) : Animation(std::move(keyPath)) {}

    const std::optional<AnimationValue>& fromValue() const { return from_; }
    void setFromValue(std::optional<AnimationValue> v) { from_ = std::move(v); }
    const std::optional<AnimationValue>& toValue() const { return to_; }
    void setToValue(std::optional<AnimationValue> v) { to_ = std::move(v); }

    std::shared_ptr<Animation> clone() const override {
        return std::make_shared<BasicAnimation>(*this);
    }

  protected:
    AnimationValue valueAtProgress(double progress,
                                   const AnimationValue& underlying) const override;

  private:
    std::optional<AnimationValue> from_, to_;
};

enum class CalculationMode { Linear, Discrete };

// Through a list of values. Key times (0..1, one per value, non-decreasing) place them in the
// repetition; without valid key times the values are evenly spaced. Segment i (values i and
// i + 1) follows timing function i, linear when there is none.
class KeyframeAnimation final : public Animation {
  public:
    static std::shared_ptr<KeyframeAnimation> create(std::string keyPath) {
        return std::make_shared<KeyframeAnimation>(std::move(keyPath));
    }
    explicit KeyframeAnimation(std::string keyPath) : Animation(std::move(keyPath)) {}

    const std::vector<AnimationValue>& values() const { return values_; }
    void setValues(std::vector<AnimationValue> values) { values_ = std::move(values); }
    const std::vector<double>& keyTimes() const { return keyTimes_; }
    void setKeyTimes(std::vector<double> times) { keyTimes_ = std::move(times); }
    const std::vector<TimingFunction>& timingFunctions() const { return timingFunctions_; }
    void setTimingFunctions(std::vector<TimingFunction> f) { timingFunctions_ = std::move(f); }
    CalculationMode calculationMode() const { return mode_; }
    void setCalculationMode(CalculationMode mode) { mode_ = mode; }

    std::shared_ptr<Animation> clone() const override {
        return std::make_shared<KeyframeAnimation>(*this);
    }

  protected:
    AnimationValue valueAtProgress(double progress,
                                   const AnimationValue& underlying) const override;

  private:
    std::vector<AnimationValue> values_;
    std::vector<double> keyTimes_;
    std::vector<TimingFunction> timingFunctions_;
    CalculationMode mode_ = CalculationMode::Linear;
};

}  // namespace platform
