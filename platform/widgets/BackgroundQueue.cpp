/*
 * Feeds a single worker thread from a queue guarded by one mutex. wake_ tells the worker of a new
 * job or a stop, and idle_ tells waiters that nothing is queued or running.
 */
#include "platform/widgets/BackgroundQueue.h"

namespace platform {

BackgroundQueue::BackgroundQueue() : thread_([this] { run(); }) {}

BackgroundQueue::~BackgroundQueue() {
    stop();
}

void BackgroundQueue::stop() {
    {
        std::lock_guard guard(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void BackgroundQueue::add(std::function<void()> job) {
    {
        std::lock_guard guard(mutex_);
        if (stopping_)
            return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void BackgroundQueue::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    // A stop also ends the wait, even while the last job is still running.
    idle_.wait(lock, [this] { return stopping_ || (jobs_.empty() && !busy_); });
}

void BackgroundQueue::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_)
            break;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Jobs run unlocked, so they can call add() themselves; busy_, set before the unlock,
        // keeps the queue from looking idle meanwhile.
        lock.unlock();
        job();
        job = nullptr;  // whatever the job holds goes before the queue counts as idle
        lock.lock();
        busy_ = false;
        if (jobs_.empty())
            idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace platform
