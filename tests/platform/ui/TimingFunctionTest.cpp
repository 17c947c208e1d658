/*
 * Checks the named timing curves through `evaluate` alone: against reference values at chosen
 * times, then for clamping outside 0 to 1, for values that do not fall as time rises, and for the
 * symmetry between easing in and easing out.
 */
#include <gtest/gtest.h>

#include "platform/ui/TimingFunction.h"

using namespace platform;

TEST(TimingFunction, NamedCurvesMatchTheirBeziersAtKnownPoints) {
    struct Case {
        const char* name;
        TimingFunction f;
        double t, expected;
    };
    // Reference values of the cubic Béziers, solved independently to 1e-6.
    const Case cases[] = {
        {"linear", TimingFunction::linear(), 0.3, 0.3},
        {"ease-in-out midpoint", TimingFunction::easeInEaseOut(), 0.5, 0.5},
        {"ease-in-out 0.25", TimingFunction::easeInEaseOut(), 0.25, 0.129161},
        {"ease-in 0.5", TimingFunction::easeIn(), 0.5, 0.315357},
        {"ease-out 0.5", TimingFunction::easeOut(), 0.5, 0.684643},
        {"default 0.5", TimingFunction::defaultCurve(), 0.5, 0.802403},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.f.evaluate(c.t), c.expected, 1e-5) << c.name;
}

TEST(TimingFunction, IsClampedAndMonotonic) {
    for (auto f : {TimingFunction::easeIn(), TimingFunction::easeOut(),
                   TimingFunction::easeInEaseOut(), TimingFunction::defaultCurve()}) {
        // The ends are compared exactly, so the curve solver's tolerance may not show at 0 or 1.
        EXPECT_EQ(f.evaluate(-1), 0);
        EXPECT_EQ(f.evaluate(0), 0);
        EXPECT_EQ(f.evaluate(1), 1);
        EXPECT_EQ(f.evaluate(2), 1);
        double last = 0;
        for (int i = 1; i <= 100; ++i) {
            double v = f.evaluate(i / 100.0);
            // The slack admits rounding noise between neighbouring samples, not a real drop.
            EXPECT_GE(v, last - 1e-12);
            last = v;
        }
    }
    // Ease-in and ease-out are mirror images.
    for (double t : {0.1, 0.33, 0.7}) {
        // For example, at 0.5 the reference values above give 0.315357 = 1 - 0.684643.
        EXPECT_NEAR(TimingFunction::easeIn().evaluate(t),
                    1 - TimingFunction::easeOut().evaluate(1 - t), 1e-9);
    }
}
