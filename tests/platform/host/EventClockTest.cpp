#include <gtest/gtest.h>

#include "platform/host/EventClock.h"

using namespace platform;

namespace {

TEST(EventClock, KeepsTheIntervalsBetweenEventsOnTheLoopClock) {
    EventClock clock;
    // The server's clock reads 5000 ms when the loop's reads 100 s; events arrive late.
    EXPECT_DOUBLE_EQ(clock.toLoopTime(5000, 100.0), 100.0);
    EXPECT_NEAR(clock.toLoopTime(5016, 100.030), 100.016, 1e-9);
    EXPECT_NEAR(clock.toLoopTime(5033, 100.040), 100.033, 1e-9);
}

TEST(EventClock, NeverGoesBackNorBeyondThePresent) {
    EventClock clock;
    clock.toLoopTime(5000, 100.0);
    EXPECT_NEAR(clock.toLoopTime(5050, 100.060), 100.050, 1e-9);
    // An event stamped earlier than one already seen.
    EXPECT_NEAR(clock.toLoopTime(5040, 100.070), 100.050, 1e-9);
    // An event stamped ahead of the loop's present (a little drift).
    EXPECT_NEAR(clock.toLoopTime(5300, 100.200), 100.200, 1e-9);
    // No time at all: the present.
    EXPECT_NEAR(clock.toLoopTime(0, 100.250), 100.250, 1e-9);
}

TEST(EventClock, ResyncsWhenTheClocksDriftApart) {
    EventClock clock;
    clock.toLoopTime(5000, 100.0);
    // The server's clock jumped (wrapped, restarted): the offset is fixed again.
    EXPECT_DOUBLE_EQ(clock.toLoopTime(90000, 101.0), 101.0);
    EXPECT_NEAR(clock.toLoopTime(90020, 101.030), 101.020, 1e-9);
}

}  // namespace
