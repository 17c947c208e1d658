#pragma once
// Blocking fetches for callers that wait for the answer on their own thread (the main thread
// included): each runs its own connection on the calling thread and returns when the answer
// has arrived, the request has failed, or the time-out has passed: it limits both the wait
// for anything to move and the whole fetch, so a server that drips its answer cannot hold
// the caller longer than that.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpError.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform {

struct FetchResult {
    HttpResponse response;  // whatever arrived, also on failure
    std::optional<HttpError> error;
    bool ok() const { return !error; }
};

class SyncFetch final {
  public:
    static constexpr double kDefaultTimeOutSeconds = 60;

    static FetchResult get(const std::string& url, double timeOutSeconds = kDefaultTimeOutSeconds,
                           RedirectPolicy redirects = RedirectPolicy::Report);
    // A URL-encoded form POST of `fields`, in order.
    static FetchResult postForm(const std::string& url,
                                const std::vector<std::pair<std::string, std::string>>& fields,
                                double timeOutSeconds = kDefaultTimeOutSeconds);
};

}  // namespace platform
