#pragma once
// How a call or a login of the Tencent microblog client library failed: a domain text that a
// screen may show as an alert's title, an integer code and, where the service gave one, its
// message. The domains are the texts below.

#include <cstdint>
#include <string>

namespace platform {

struct TCWBError {
    std::string domain;
    std::int64_t code = 0;
    std::string message;
    std::int64_t ret = 0;  // an error answer's "ret"

    // The service refused the token the request carried ("ret" 3).
    bool isAuthorisationError() const;
};

// The transfer did not complete (no connection, time-out, cancelled); the code is the HTTP
// client's error code, or the HTTP status of an answer that is not 2xx.
inline constexpr const char* kTCWBNetworkErrorDomain = "腾讯微博网络错误";
// The service answered with an error; the code is its "errcode" (its "ret" when that is 0).
inline constexpr const char* kTCWBApiErrorDomain = "腾讯微博返回错误";
// The answer was not a JSON object with integer "ret" and "errcode".
inline constexpr const char* kTCWBDataErrorDomain = "腾讯微博数据错误";
// The login did not end with a token (cancelled, refused by the service, a wrong state).
inline constexpr const char* kTCWBLoginErrorDomain = "腾讯微博登录失败";

enum TCWBErrorCode : std::int64_t {
    kTCWBErrorTimedOut = -1001,
    kTCWBErrorBadAnswer = -1,
    kTCWBErrorMissingAccount = -2,
    kTCWBErrorNoPresentingScreen = -3,
    kTCWBErrorLoginCancelled = -4,
    kTCWBErrorLoginRefused = -5,
    kTCWBErrorLoginStateMismatch = -6,
};

inline constexpr std::int64_t kTCWBAuthorisationRet = 3;

inline bool TCWBError::isAuthorisationError() const {
    return domain == kTCWBApiErrorDomain && ret == kTCWBAuthorisationRet;
}

}  // namespace platform
