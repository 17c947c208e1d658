#pragma once
// A set of transfers on one libcurl multi handle, driven by one thread at a time: the client's
// worker thread, or the calling thread of a synchronous request. Only wakeup() may be called
// from another thread.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/net/detail/CurlTransfer.h"

namespace platform::detail {

class TransferEngine final {
  public:
    TransferEngine();
    ~TransferEngine();  // drops every transfer silently, keeping partial download files
    TransferEngine(const TransferEngine&) = delete;
    TransferEngine& operator=(const TransferEngine&) = delete;

    // Reports the start and begins; a transfer that cannot begin reports its end at once.
    void add(std::unique_ptr<CurlTransfer> transfer);
    // Drops a transfer without reporting anything more.
    void cancel(std::uint64_t id);
    // Moves every transfer on, reports the ones that ended and times out idle ones.
    void perform();
    // Sleeps until a socket is ready, wakeup() is called or `maxSeconds` pass.
    void wait(double maxSeconds);
    // Thread-safe: ends a wait() early.
    void wakeup();

    bool empty() const { return transfers_.empty(); }
    std::size_t size() const { return transfers_.size(); }

  private:
    void finish(std::uint64_t id, int code);
    void drop(std::uint64_t id);

    void* multi_;
    std::unordered_map<std::uint64_t, std::unique_ptr<CurlTransfer>> transfers_;
    std::unordered_map<void*, std::uint64_t> byHandle_;
};

}  // namespace platform::detail
