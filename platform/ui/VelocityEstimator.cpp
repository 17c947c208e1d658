#include "platform/ui/VelocityEstimator.h"

namespace platform {

namespace {

constexpr double kWindowSeconds = 0.1;
constexpr std::size_t kMaxSamples = 32;

}  // namespace

void VelocityEstimator::add(double time, Point value) {
    if (!samples_.empty() && time < samples_.back().time)
        time = samples_.back().time;
    samples_.push_back({time, value});
    while (samples_.size() > kMaxSamples)
        samples_.pop_front();
}

Point VelocityEstimator::velocity() const {
    if (samples_.size() < 2)
        return {};
    const Sample& newest = samples_.back();
    // The oldest sample inside the window that is older than the newest one; else the last
    // sample before the window.
    const Sample* from = nullptr;
    for (auto it = samples_.rbegin() + 1; it != samples_.rend(); ++it) {
        if (it->time >= newest.time)
            continue;
        if (newest.time - it->time <= kWindowSeconds + 1e-9 || !from) {
            from = &*it;
            if (newest.time - it->time > kWindowSeconds + 1e-9)
                break;
        } else {
            break;
        }
    }
    if (!from)
        return {};
    double dt = newest.time - from->time;
    return {(newest.value.x - from->value.x) / dt, (newest.value.y - from->value.y) / dt};
}

}  // namespace platform
