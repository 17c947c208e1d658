#pragma once
// Why a web view load failed, as its delegate hears it.

#include <string>

namespace platform {

enum class WebViewErrorCode {
    Cancelled,             // stopped, or replaced by another load
    FrameLoadInterrupted,  // the delegate refused a redirect of the load
    ConnectionFailed,      // no connection, connection lost, time-out, TLS failure
    BadUrl,                // not a loadable address (only http, https and file are)
    HttpStatus,            // the server answered the document with a 4xx or 5xx status
    FileNotFound,          // a file address that does not read
    Unknown,
};

struct WebViewError {
    WebViewErrorCode code = WebViewErrorCode::Unknown;
    // The HTTP status for HttpStatus, else 0.
    int statusCode = 0;
    // One line for the console; holds no address (addresses may carry tokens).
    std::string description;
};

}  // namespace platform
