/*
 * Counts a group's running animations down and calls the group's callback once, when the count is
 * zero and the group is sealed.
 */
#include "platform/ui/AnimationCompletion.h"

#include "platform/foundation/RunLoop.h"

namespace platform {

void AnimationCompletion::finish(bool finished) {
    if (!finished)
        allFinished_ = false;
    if (pending_ > 0)
        --pending_;
    if (pending_ == 0 && sealed_)
        complete();
}

void AnimationCompletion::seal() {
    if (sealed_)
        return;
    sealed_ = true;
    if (pending_ > 0)
        return;
    // Holding self keeps the group alive until the posted call runs.
    RunLoop::main().post([self = shared_from_this()] { self->complete(); });
}

void AnimationCompletion::complete() {
    if (completed_)
        return;
    completed_ = true;
    auto done = std::move(done_);
    done_ = nullptr;
    if (done)
        done(allFinished_);
}

}  // namespace platform
