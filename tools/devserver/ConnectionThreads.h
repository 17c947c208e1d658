#pragma once
// One thread per accepted connection, so delayed or kept-alive connections never hold up
// others. Finished threads are joined as new ones start; joinAll waits for the rest.

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace devserver {

class ConnectionThreads final {
  public:
    ConnectionThreads() = default;
    ConnectionThreads(const ConnectionThreads&) = delete;
    ConnectionThreads& operator=(const ConnectionThreads&) = delete;
    ~ConnectionThreads() { joinAll(); }

    void run(std::function<void()> work);
    void joinAll();

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void joinFinishedLocked();

    std::mutex mutex_;
    std::list<Worker> workers_;
};

}  // namespace devserver
