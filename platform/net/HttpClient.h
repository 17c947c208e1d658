#pragma once
// The HTTP client: the one worker thread that runs every asynchronous transfer.
//
// All transfers of a client share one libcurl multi handle on one worker thread, so
// connections are reused across requests (unless a request asks not to) and no request blocks
// the main thread. The worker never touches a request object: a request hands it a copy of its
// settings when it starts, and every event the worker sees (start, answer head, body chunks,
// progress, end) is posted to the main run loop, where it is delivered only if the request is
// still running on this client. So a cancelled request hears nothing more, even about events
// already queued, and nothing is delivered once the client has been destroyed. Progress reports
// and body chunks are merged while one is waiting on the main loop.
//
// The worker thread starts with the first request and is stopped and joined by the
// destructor; transfers still running then are dropped (partial download files stay). The
// shared client lives until the program exits. Main-thread only, except where stated.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Result.h"

namespace platform {

class HttpRequest;
namespace detail {
struct TransferSpec;
}

class HttpClient final {
  public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static HttpClient& shared();

    // Trusts the certificates in `path` (PEM) besides the system's own for requests started
    // from now on; TLS verification always stays on. Fails when the file does not read.
    Status setExtraCaFile(const std::string& path);

    // Requests started on this client that have not ended.
    std::size_t runningRequestCount() const;

  private:
    friend class HttpRequest;
    struct Core;
    class Worker;
    class PostingSink;

    std::uint64_t startTransfer(std::shared_ptr<HttpRequest> request, detail::TransferSpec spec);
    void cancelTransfer(std::uint64_t id);
    // Any thread: the PEM text replacing libcurl's default bundle, or null.
    std::shared_ptr<const std::string> caBundle() const;
    std::weak_ptr<void> aliveToken() const;

    std::shared_ptr<Core> core_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace platform
