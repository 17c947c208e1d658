#pragma once
// One worker thread that runs jobs in the order they were queued, for work that must stay off
// the main thread (reading and writing cache files, decoding pictures). A job reports back by
// posting to the main run loop itself.
//
// stop() and the destructor let the running job end, drop the jobs still waiting and join the
// thread; a stopped queue takes no more jobs. add() may be called from any thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class BackgroundQueue final {
  public:
    BackgroundQueue();
    ~BackgroundQueue();
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    void add(std::function<void()> job);
    // Blocks until every job queued so far has run (tests and shutdown paths).
    void waitUntilIdle();
    // Ends the worker (idempotent). Not from a job of this queue.
    void stop();

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
