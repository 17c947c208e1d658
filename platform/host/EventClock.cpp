/*
 * Adds a stored offset to event times and holds each answer between the previous one and the
 * present.
 */
#include "platform/host/EventClock.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double kResyncSeconds = 1.0;
}

double EventClock::toLoopTime(std::uint32_t eventMilliseconds, double loopNow) {
    // Stays at last_ if loopNow steps back, so the clamp's bounds remain in order.
    double upper = std::max(loopNow, last_);
    if (eventMilliseconds == 0)
        return last_ = upper;
    double t = eventMilliseconds / 1000.0;
    if (!synced_ || std::fabs(t + offset_ - loopNow) > kResyncSeconds) {
        offset_ = loopNow - t;
        synced_ = true;
    }
    last_ = std::clamp(t + offset_, last_, upper);
    return last_;
}

}  // namespace platform
