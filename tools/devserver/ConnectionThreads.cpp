/*
 * Runs each piece of work on a thread of its own and keeps the thread until it is joined. A flag
 * set after the work returns tells run which threads it can join almost without waiting.
 */
#include "tools/devserver/ConnectionThreads.h"

namespace devserver {

void ConnectionThreads::run(std::function<void()> work) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(mutex_);
    joinFinishedLocked();
    workers_.push_back({std::thread([work = std::move(work), done] {
                            work();
                            done->store(true);
                        }),
                        done});
}

void ConnectionThreads::joinAll() {
    for (;;) {
        // Joining outside the lock lets a worker call run meanwhile without a deadlock; the loop
        // then collects the threads added.
        std::list<Worker> workers;
        {
            std::lock_guard lock(mutex_);
            workers.swap(workers_);
        }
        if (workers.empty())
            return;
        for (auto& worker : workers)
            worker.thread.join();
    }
}

void ConnectionThreads::joinFinishedLocked() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace devserver
