/*
 * Queued wake-ups, the timeout and direct calls all end in serviceShared, which runs passes of the
 * main run loop, arms the next timeout and calls afterPass. Each GLib source owns a shared_ptr to
 * the state, so an idle callback that fires after the object is gone finds alive false and does
 * nothing.
 */
#include "platform/host/GlibRunLoop.h"

#include <glib.h>

#include <atomic>
#include <cmath>

#include "platform/foundation/RunLoop.h"

namespace platform {

// Lives as long as a queued idle callback may still reach it.
struct GlibRunLoop::Shared {
    std::function<void()> afterPass;
    // Folds many posts into one idle source until that source runs.
    std::atomic<bool> wakeQueued{false};
    std::atomic<bool> alive{true};
    guint timeout = 0;  // main thread
    // Stops a nested GLib loop, started by work in a pass, from running passes inside it.
    bool servicing = false;
};

namespace {

constexpr int kMaxPassesPerWake = 64;

void serviceShared(const std::shared_ptr<GlibRunLoop::Shared>& shared);

gboolean onTimeout(gpointer data) {
    auto shared = *static_cast<std::shared_ptr<GlibRunLoop::Shared>*>(data);
    // Cleared first, so arm does not remove the source now running; the return value ends it.
    shared->timeout = 0;
    serviceShared(shared);
    return G_SOURCE_REMOVE;
}

void deleteHolder(gpointer data) {
    delete static_cast<std::shared_ptr<GlibRunLoop::Shared>*>(data);
}

void arm(const std::shared_ptr<GlibRunLoop::Shared>& shared) {
    if (shared->timeout) {
        g_source_remove(shared->timeout);
        shared->timeout = 0;
    }
    std::optional<double> delay = RunLoop::main().nextTimerDelay();
    if (!delay)
        return;
    // Rounded up so as not to fire early: 12.3 ms becomes 13. The cap is one day.
    auto ms = static_cast<guint>(std::min(std::ceil(*delay * 1000), 24.0 * 3600 * 1000));
    shared->timeout =
        g_timeout_add_full(G_PRIORITY_DEFAULT, ms, onTimeout,
                           new std::shared_ptr<GlibRunLoop::Shared>(shared), deleteHolder);
}

void serviceShared(const std::shared_ptr<GlibRunLoop::Shared>& shared) {
    if (!shared->alive || shared->servicing)
        return;
    shared->servicing = true;
    RunLoop& loop = RunLoop::main();
    // The limit hands control back to GLib even if work keeps posting more.
    for (int pass = 0; pass < kMaxPassesPerWake && loop.runOnce(); ++pass) {
    }
    shared->servicing = false;
    // Work in a pass may have destroyed the GlibRunLoop.
    if (!shared->alive)
        return;
    arm(shared);
    if (shared->afterPass)
        shared->afterPass();
}

gboolean onWakeService(gpointer data) {
    auto shared = *static_cast<std::shared_ptr<GlibRunLoop::Shared>*>(data);
    // Cleared before the passes, so a post made during them can queue another wake-up.
    shared->wakeQueued = false;
    serviceShared(shared);
    return G_SOURCE_REMOVE;
}

}  // namespace

GlibRunLoop::GlibRunLoop(std::function<void()> afterPass) : shared_(std::make_shared<Shared>()) {
    shared_->afterPass = std::move(afterPass);
    std::weak_ptr<Shared> weak = shared_;
    RunLoop::main().setWakeHandler([weak] {
        auto shared = weak.lock();
        if (!shared || shared->wakeQueued.exchange(true))
            return;
        // g_idle_add_full is safe from any thread; it wakes the default context.
        g_idle_add_full(G_PRIORITY_DEFAULT, onWakeService, new std::shared_ptr<Shared>(shared),
                        deleteHolder);
    });
    // Serves work posted before the handler was installed.
    g_idle_add_full(G_PRIORITY_DEFAULT, onWakeService, new std::shared_ptr<Shared>(shared_),
                    deleteHolder);
}

GlibRunLoop::~GlibRunLoop() {
    RunLoop::main().setWakeHandler({});
    shared_->alive = false;
    if (shared_->timeout)
        g_source_remove(shared_->timeout);
    shared_->timeout = 0;
}

void GlibRunLoop::service() {
    serviceShared(shared_);
}

}  // namespace platform
