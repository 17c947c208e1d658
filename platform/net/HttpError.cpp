/*
 * Pairs a failure code with a detail text for callers to print. The constructor looks up the
 * code's fixed sentence once and stores it, so description() only joins two strings.
 */
#include "platform/net/HttpError.h"

#include <utility>

namespace platform {

const char* describe(HttpErrorCode code) {
    switch (code) {
        case HttpErrorCode::ConnectionFailed:
            return "A connection failure occurred";
        case HttpErrorCode::TimedOut:
            return "The request timed out";
        case HttpErrorCode::SecureConnectionFailed:
            return "A secure connection could not be made";
        case HttpErrorCode::Cancelled:
            return "The request was cancelled";
        case HttpErrorCode::BadUrl:
            return "The address cannot be loaded";
        case HttpErrorCode::TooManyRedirects:
            return "The request was redirected too many times";
        case HttpErrorCode::FileError:
            return "The download file could not be written";
        case HttpErrorCode::Truncated:
            return "The answer ended before it was complete";
        case HttpErrorCode::BadResponse:
            return "The answer cannot be used";
        case HttpErrorCode::InvalidRequest:
            return "The request is malformed";
    }
    // Reached only by a value outside the enumerators; with no default label, compilers that check
    // switches can report a code that has no text.
    return "The request failed";
}

HttpError::HttpError(HttpErrorCode code, std::string failureReason)
    : code_(code), description_(describe(code)), failureReason_(std::move(failureReason)) {}

std::string HttpError::description() const {
    // TimedOut with the reason "no answer" gives "The request timed out (no answer)"; an empty
    // reason leaves the brackets out.
    if (failureReason_.empty())
        return description_;
    return description_ + " (" + failureReason_ + ")";
}

}  // namespace platform
