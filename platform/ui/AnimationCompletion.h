#pragma once
// The shared completion of a group of animations (one view animation block, one transaction):
// it runs once, when every animation of the group has stopped and the group is sealed, with
// finished = true only when all of them ran to their end. A sealed group without animations
// completes on the run loop after the current work, with finished = true.

#include <functional>
#include <memory>

namespace platform {

class AnimationCompletion final : public std::enable_shared_from_this<AnimationCompletion> {
  public:
    explicit AnimationCompletion(std::function<void(bool finished)> done)
        : done_(std::move(done)) {}

    void add() { ++pending_; }
    // One animation of the group stopped.
    void finish(bool finished);
    // No more animations will join.
    void seal();

  private:
    void complete();
    std::function<void(bool)> done_;
    int pending_ = 0;
    bool sealed_ = false;
    bool allFinished_ = true;
    bool completed_ = false;
};

}  // namespace platform
