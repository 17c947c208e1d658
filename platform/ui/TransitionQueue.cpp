#include "platform/ui/TransitionQueue.h"

namespace platform {

TransitionQueue& TransitionQueue::shared() {
    static auto* queue = new TransitionQueue();  // lives for the whole run
    return *queue;
}

void TransitionQueue::enqueue(Step step) {
    if (!step)
        return;
    queue_.push_back(std::move(step));
    drain();
}

void TransitionQueue::drain() {
    if (draining_)
        return;  // the loop below picks up what the running step queued or finished
    draining_ = true;
    while (!busy_ && !queue_.empty()) {
        Step step = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        std::uint64_t generation = ++generation_;
        step([this, generation] { finish(generation); });
    }
    draining_ = false;
}

void TransitionQueue::finish(std::uint64_t generation) {
    if (generation != generation_ || !busy_)
        return;
    busy_ = false;
    drain();
}

void TransitionQueue::reset() {
    queue_.clear();
    busy_ = false;
    ++generation_;
}

}  // namespace platform
