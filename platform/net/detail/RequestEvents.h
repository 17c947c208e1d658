#pragma once
// The transfer side's way into a request's event handlers, for the client's delivery code.

#include <cstdint>

#include "platform/net/HttpRequest.h"
#include "platform/net/detail/TransferSpec.h"

namespace platform::detail {

struct RequestEvents {
    static void started(HttpRequest& r) { r.transferStarted(); }
    static void response(HttpRequest& r, const HttpResponse& head) { r.transferResponse(head); }
    static void data(HttpRequest& r, const Bytes& chunk) { r.transferData(chunk); }
    static void progress(HttpRequest& r, std::uint64_t length, std::uint64_t read) {
        r.transferProgress(length, read);
    }
    static void ended(HttpRequest& r, TransferOutcome outcome) {
        r.transferEnded(std::move(outcome));
    }
};

}  // namespace platform::detail
