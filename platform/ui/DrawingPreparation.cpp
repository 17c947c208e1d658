#include "platform/ui/DrawingPreparation.h"

#include <deque>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

// The view's text and those of the shown views inside it.
void prepareTree(const View& view) {
    view.prepareTextForDrawing();
    for (const auto& subview : view.subviews()) {
        if (subview && !subview->isHidden())
            prepareTree(*subview);
    }
}

struct Queue {
    std::deque<DrawingPreparation::Views> steps;
    std::weak_ptr<Timer> next;  // the firing that prepares the front step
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
        if (Screen::main().needsRedraw() && q.busyRetries < DrawingPreparation::kMostBusyRetries) {
            ++q.busyRetries;
            q.next.reset();
            schedule(DrawingPreparation::kBusyRetrySeconds);
            return;
        }
        if (!Screen::main().needsRedraw())
            q.busyRetries = 0;
        DrawingPreparation::Views step = std::move(q.steps.front());
        q.steps.pop_front();
        {
            Screen::QuietChanges quiet;  // the labels are of no window
            for (const auto& view : step()) {
                if (view)
                    prepareTree(*view);
            }
        }
        if (!q.steps.empty()) {
            q.next.reset();
            schedule(DrawingPreparation::kSpacingSeconds);
        }
    });
}

}  // namespace

void DrawingPreparation::prepareLater(Views makeViews) {
    if (!makeViews)
        return;
    Queue& q = queue();
    // Steps wait only while a firing is scheduled: those of a loop that was reset (between
    // tests) are dropped with it.
    if (!scheduled())
        q.steps.clear();
    q.steps.push_back(std::move(makeViews));
    schedule(kFirstDelaySeconds);
}

std::size_t DrawingPreparation::pending() {
    return queue().steps.size();
}

}  // namespace platform
