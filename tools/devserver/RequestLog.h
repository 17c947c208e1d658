#pragma once
// Every request the devserver received, in arrival order, recorded before any delay or fault
// switch acts. Thread-safe: the server appends from its connection threads while a test reads.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/devserver/Request.h"

namespace devserver {

class RequestLog final {
  public:
    void append(Request request);
    void clear();

    std::vector<Request> entries() const;
    // The entries whose path is `path`, in arrival order.
    std::vector<Request> entriesForPath(std::string_view path) const;
    std::optional<Request> last() const;
    size_t size() const;

    // Waits until at least `count` requests were recorded; false on time-out.
    bool waitForSize(size_t count, std::chrono::milliseconds timeout) const;

  private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Request> entries_;
};

}  // namespace devserver
