#include "platform/ui/LabelPreparation.h"

#include <deque>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {

struct Queue {
    std::deque<LabelPreparation::Labels> steps;
    std::weak_ptr<Timer> next;  // the firing that prepares the front label
    int busyRetries = 0;        // since a step last met a still screen
};

Queue& queue() {
    static Queue q;
    return q;
}

bool scheduled() {
    auto timer = queue().next.lock();
    return timer && timer->isValid();
}

void schedule(double delaySeconds) {
    Queue& q = queue();
    if (scheduled())
        return;
    q.next = Timer::scheduled(delaySeconds, false, [](Timer&) {
        Queue& q = queue();
        if (q.steps.empty())
            return;
        if (Screen::main().needsRedraw() && q.busyRetries < LabelPreparation::kMostBusyRetries) {
            ++q.busyRetries;
            q.next.reset();
            schedule(LabelPreparation::kBusyRetrySeconds);
            return;
        }
        if (!Screen::main().needsRedraw())
            q.busyRetries = 0;
        LabelPreparation::Labels step = std::move(q.steps.front());
        q.steps.pop_front();
        {
            Screen::QuietChanges quiet;  // the labels are of no window
            for (const auto& label : step()) {
                if (label)
                    label->prepareTextForDrawing();
            }
        }
        if (!q.steps.empty()) {
            q.next.reset();
            schedule(LabelPreparation::kSpacingSeconds);
        }
    });
}

}  // namespace

void LabelPreparation::prepareLater(Labels makeLabels) {
    if (!makeLabels)
        return;
    Queue& q = queue();
    // Steps wait only while a firing is scheduled: those of a loop that was reset (between
    // tests) are dropped with it.
    if (!scheduled())
        q.steps.clear();
    q.steps.push_back(std::move(makeLabels));
    schedule(kFirstDelaySeconds);
}

std::size_t LabelPreparation::pending() {
    return queue().steps.size();
}

}  // namespace platform
