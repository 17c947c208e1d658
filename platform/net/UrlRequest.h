#pragma once
// A plain description of a request for a URL connection.

#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/HttpHeaders.h"

namespace platform {

// Kept for callers that name one; nothing is cached locally, so every policy loads from the
// network.
enum class UrlCachePolicy { UseProtocolCachePolicy, ReloadIgnoringLocalCacheData };

struct UrlRequest {
    std::string url;
    std::string httpMethod = "GET";
    HttpHeaders headers;
    Bytes httpBody;
    double timeoutInterval = 60;  // seconds without progress
    UrlCachePolicy cachePolicy = UrlCachePolicy::UseProtocolCachePolicy;

    static UrlRequest requestWithUrl(std::string url) {
        UrlRequest r;
        r.url = std::move(url);
        return r;
    }
};

}  // namespace platform
