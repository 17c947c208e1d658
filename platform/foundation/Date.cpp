/*
 * Reads the system clock as fractional seconds and measures dates against it: future dates give
 * positive intervals, past ones negative.
 */
#include "platform/foundation/Date.h"

#include <chrono>

namespace platform {

Date Date::now() {
    using namespace std::chrono;
    auto since = system_clock::now().time_since_epoch();
    return Date(duration_cast<duration<double>>(since).count());
}

double Date::timeIntervalSinceNow() const {
    return timeIntervalSinceDate(now());
}

}  // namespace platform
