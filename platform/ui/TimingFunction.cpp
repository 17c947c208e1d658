/*
 * Solves a cubic timing curve for its height at a given moment. The curve yields x and y from a
 * parameter s, so the elapsed fraction is first matched to x by searching for s, and y at that s
 * is the answer. The named curves differ only in their control points.
 */
#include "platform/ui/TimingFunction.h"

#include <cmath>

namespace platform {

namespace {

// One coordinate of the curve with end points 0 and 1 and control values p1, p2.
double bezier(double s, double p1, double p2) {
    double u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

double bezierSlope(double s, double p1, double p2) {
    double u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

TimingFunction TimingFunction::named(TimingFunctionName name) {
    switch (name) {
        case TimingFunctionName::Linear:
            return linear();
        case TimingFunctionName::EaseIn:
            return easeIn();
        case TimingFunctionName::EaseOut:
            return easeOut();
        case TimingFunctionName::EaseInEaseOut:
            return easeInEaseOut();
        case TimingFunctionName::Default:
            return defaultCurve();
    }
    return linear();
}

// With the default curve, t = 0.3125 is reached at s = 0.5, and y there gives 0.5375.
double TimingFunction::evaluate(double t) const {
    // Negated so that NaN also ends here as 0.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    if (x1_ == y1_ && x2_ == y2_)
        return t;
    // Find the curve parameter whose x is t: Newton steps, then bisection if they stall.
    double s = t;
    for (int i = 0; i < 8; ++i) {
        double err = bezier(s, x1_, x2_) - t;
        if (std::fabs(err) < 1e-12)
            return bezier(s, y1_, y2_);
        double slope = bezierSlope(s, x1_, x2_);
        if (std::fabs(slope) < 1e-9)
            break;
        s -= err / slope;
        if (s < 0 || s > 1)
            break;
    }
    // Halving relies on x rising with s, which holds while x1 and x2 lie in 0..1.
    double lo = 0, hi = 1;
    s = t;
    for (int i = 0; i < 60; ++i) {
        double x = bezier(s, x1_, x2_);
        if (std::fabs(x - t) < 1e-12)
            break;
        (x < t ? lo : hi) = s;
        s = (lo + hi) / 2;
    }
    return bezier(s, y1_, y2_);
}

}  // namespace platform
