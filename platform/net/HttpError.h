#pragma once
// Why a request did not complete, as callbacks and synchronous fetches report it.

#include <string>

namespace platform {

enum class HttpErrorCode {
    ConnectionFailed,        // no connection, connection lost, nothing answered
    TimedOut,                // nothing moved for the request's time-out
    SecureConnectionFailed,  // TLS handshake or certificate verification failed
    Cancelled,               // cancelled by its owner or by its queue
    BadUrl,            // malformed address, or a scheme other than http/https (also redirects)
    TooManyRedirects,  // a followed redirect chain longer than the limit
    FileError,         // a download file could not be written or moved into place
    Truncated,         // the answer ended before its announced length
    BadResponse,     // an answer that cannot be used: a download status or range that does not fit
    InvalidRequest,  // the request itself is malformed (line breaks in a header)
};

class HttpError final {
  public:
    HttpError(HttpErrorCode code, std::string failureReason);

    HttpErrorCode code() const { return code_; }
    // One line saying what went wrong ("The request timed out").
    const std::string& localizedDescription() const { return description_; }
    // Why it went wrong, in more detail (the transport's own message where there is one).
    const std::string& localizedFailureReason() const { return failureReason_; }
    // Both texts on one line, for console lines that print "the error's description".
    std::string description() const;

  private:
    HttpErrorCode code_;
    std::string description_;
    std::string failureReason_;
};

// The fixed description of each code.
const char* describe(HttpErrorCode code);

}  // namespace platform
