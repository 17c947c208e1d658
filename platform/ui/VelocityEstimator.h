#pragma once
// Estimates how fast a value moves (a pan's translation, a pinch's scale) from timed
// samples: the change over the last tenth of a second, or, when the value rested longer than
// that, the change since the sample before the rest (so a finger that stops before lifting
// ends with a velocity near zero).

#include <deque>

#include "platform/ui/Geometry.h"

namespace platform {

class VelocityEstimator final {
  public:
    void reset() { samples_.clear(); }
    // `time` in seconds; samples come in time order.
    void add(double time, Point value);
    // Units per second; zero before two samples at different times.
    Point velocity() const;

  private:
    struct Sample {
        double time;
        Point value;
    };
    std::deque<Sample> samples_;
};

}  // namespace platform
