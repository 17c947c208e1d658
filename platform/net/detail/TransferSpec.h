#pragma once
// What the transfer engine needs to run one request: a plain copy of the request's settings,
// taken on the main thread when it starts, so the engine's thread never touches the request.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/HttpError.h"
#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpResponse.h"

namespace platform::detail {

struct DownloadSpec {
    std::string destinationPath;
    std::string temporaryPath;
    bool allowResume = false;
};

struct TransferSpec {
    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    std::shared_ptr<const Bytes> body;  // null: no body
    double timeoutSeconds = 60;         // inactivity limit
    double overallSeconds = 0;          // limit on the whole transfer; 0: none
    bool reuseConnection = true;
    bool followRedirects = false;
    long maxRedirects = 10;
    bool acceptCompressed = true;
    bool streamBody = false;      // hand the body over in chunks instead of keeping it
    bool reportProgress = false;  // send byte-progress reports
    std::shared_ptr<const std::string> caBundle;  // PEM text replacing the default; null: default
    std::optional<DownloadSpec> download;
};

struct TransferOutcome {
    HttpResponse response;
    std::optional<HttpError> error;
    // A redirect that was not followed: the absolute address it points to.
    std::string redirectUrl;
};

// Receives one transfer's events on the engine's thread, in order; transferEnded comes last,
// exactly once, unless the transfer is abandoned (cancelled), after which nothing comes.
class TransferSink {
  public:
    virtual ~TransferSink() = default;
    virtual void transferStarted() {}
    // Status, headers and address of the final answer, before its body.
    virtual void transferResponse(const HttpResponse& head) { (void)head; }
    virtual void transferData(const std::uint8_t* data, std::size_t size) {
        (void)data;
        (void)size;
    }
    // contentLength 0: unknown.
    virtual void transferProgress(std::uint64_t contentLength, std::uint64_t bytesRead) {
        (void)contentLength;
        (void)bytesRead;
    }
    virtual void transferEnded(TransferOutcome outcome) = 0;
};

}  // namespace platform::detail
