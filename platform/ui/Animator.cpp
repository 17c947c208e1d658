/*
 * Ends layer animations on time with one list of weakly held layers and a one-shot timer. A layer
 * joins through track, arm sets the timer for the next moment that matters, and tick ends what is
 * due and arms again. While ticking_ is set, track only adds to the list and leaves the arming to
 * the running tick.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <optional>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace platform {

Animator& Animator::shared() {
    static auto* animator = new Animator();  // lives for the whole run
    return *animator;
}

double Animator::mediaTime() const {
    return RunLoop::main().now();
}

bool Animator::isAnimating() const {
    return std::any_of(layers_.begin(), layers_.end(), [](const std::weak_ptr<Layer>& w) {
        auto l = w.lock();
        return l && l->hasRunningAnimations();
    });
}

void Animator::setFrameInterval(double seconds) {
    if (seconds > 0)
        frameInterval_ = seconds;
}

void Animator::track(Layer& layer) {
    // Empty for a layer that no shared_ptr owns; such a layer cannot be tracked.
    auto self = layer.weak_from_this();
    if (self.expired())
        return;
    bool known = std::any_of(layers_.begin(), layers_.end(), [&](const std::weak_ptr<Layer>& w) {
        // Neither ordering before the other means the same owner, compared without locking.
        return !w.owner_before(self) && !self.owner_before(w);
    });
    if (!known)
        layers_.push_back(self);
    if (!ticking_)
        arm();
}

void Animator::tick() {
    if (ticking_)
        return;
    ticking_ = true;
    double now = mediaTime();
    struct Item {
        double end;
        std::uint64_t sequence;
        std::shared_ptr<Layer> layer;
    };
    // Everything due is collected before anything is finished, since stop callbacks may call track
    // and change layers_. Each item's shared pointer keeps its layer alive until its turn.
    std::vector<Item> due;
    std::vector<std::weak_ptr<Layer>> live;
    for (auto& w : layers_) {
        auto layer = w.lock();
        if (!layer || !layer->hasRunningAnimations())
            continue;
        live.push_back(w);
        for (auto d : layer->dueAnimations(now))
            due.push_back({d.end, d.sequence, layer});
    }
    // Replaced before the callbacks run, so that layers they add are not lost.
    layers_ = std::move(live);
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.end != b.end ? a.end < b.end : a.sequence < b.sequence;
    });
    for (auto& item : due)
        item.layer->finishAnimation(item.sequence);
    if (!due.empty() || !layers_.empty())
        Screen::main().setNeedsRedraw();
    ticking_ = false;
    arm();
}

void Animator::arm() {
    double now = mediaTime();
    std::optional<double> nextEnd;
    for (auto& w : layers_) {
        auto layer = w.lock();
        if (!layer)
            continue;
        if (auto e = layer->nextEnd(); e && (!nextEnd || *e < *nextEnd))
            nextEnd = e;
    }
    if (!nextEnd) {
        if (timer_)
            timer_->invalidate();
        timer_ = nullptr;
        return;
    }
    // At now = 10 an end at 10.005 is the deadline, an end at 12 gives the next frame, and one
    // already past gives 10, a zero delay.
    double deadline = std::min(now + frameInterval_, std::max(*nextEnd, now));
    // A pending timer that fires no later is enough, as its tick arms again.
    if (timer_ && timer_->isValid() && timerDeadline_ <= deadline + 1e-12)
        return;
    if (timer_)
        timer_->invalidate();
    timerDeadline_ = deadline;
    timer_ = Timer::scheduled(deadline - now, false, [this](Timer&) {
        timer_ = nullptr;
        tick();
    });
}

void Animator::reset() {
    if (timer_)
        timer_->invalidate();
    timer_ = nullptr;
    layers_.clear();
    ticking_ = false;
}

}  // namespace platform
