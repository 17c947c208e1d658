#pragma once
// Timing functions of animations: a cubic Bézier from (0, 0) to (1, 1) with two control points,
// as the phone platform's media timing functions. evaluate() maps the elapsed fraction of an
// animation (0..1) to the fraction of its value change.

namespace platform {

enum class TimingFunctionName { Linear, EaseIn, EaseOut, EaseInEaseOut, Default };

class TimingFunction final {
  public:
    constexpr TimingFunction() = default;  // linear
    constexpr TimingFunction(double x1, double y1, double x2, double y2)
        : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}

    static TimingFunction named(TimingFunctionName name);
    static TimingFunction linear() { return {0, 0, 1, 1}; }
    static TimingFunction easeIn() { return {0.42, 0, 1, 1}; }
    static TimingFunction easeOut() { return {0, 0, 0.58, 1}; }
    static TimingFunction easeInEaseOut() { return {0.42, 0, 0.58, 1}; }
    // The layer's default curve (used for implicit layer animations).
    static TimingFunction defaultCurve() { return {0.25, 0.1, 0.25, 1}; }

    // Fraction of the change at elapsed fraction `t`; `t` is clamped to 0..1.
    double evaluate(double t) const;

    double x1() const { return x1_; }
    double y1() const { return y1_; }
    double x2() const { return x2_; }
    double y2() const { return y2_; }
    bool operator==(const TimingFunction&) const = default;

  private:
    double x1_ = 0, y1_ = 0, x2_ = 1, y2_ = 1;
};

}  // namespace platform
