#pragma once
// Every request the devserver received, in arrival order, recorded before any delay or fault
// switch acts, and how long the server took over each answer. Thread-safe: the server appends
// from its connection threads while a test reads.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/Request.h"

namespace devserver {

// The server's own time for one answer: from the request's arrival to its answer being made
// (delay switches included), on the steady clock, in seconds.
struct HandlingTime {
    std::string path;
    double arrival = 0;
    double seconds = 0;
};

class RequestLog final {
  public:
    void append(Request request);
    void clear();

    std::vector<Request> entries() const;
    // The entries whose path is `path`, in arrival order.
    std::vector<Request> entriesForPath(std::string_view path) const;
    std::optional<Request> last() const;
    size_t size() const;

    // Answers made, in the order they were finished; cleared with the requests.
    void appendHandlingTime(HandlingTime time);
    std::vector<HandlingTime> handlingTimes() const;

    // Waits until at least `count` requests were recorded; false on time-out.
    bool waitForSize(size_t count, std::chrono::milliseconds timeout) const;

  private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Request> entries_;
    std::vector<HandlingTime> handlingTimes_;
};

}  // namespace devserver
