#pragma once
// Input event times onto the run loop's clock. Window-system events carry their own time in
// milliseconds (the display server's clock); gestures measure velocity from the intervals
// between events, so those intervals are kept, while the times themselves are moved onto the
// run loop's clock: the first event (and any event after the two clocks drifted a second
// apart) fixes the offset. Answers never go backwards nor beyond the run loop's present.

#include <cstdint>

namespace platform {

class EventClock final {
  public:
    // `eventMilliseconds` 0 means the event has no time: the present is used.
    double toLoopTime(std::uint32_t eventMilliseconds, double loopNow);

  private:
    bool synced_ = false;
    double offset_ = 0;
    double last_ = 0;
};

}  // namespace platform
