/*
 * Sets up a request, runs it to its end on the calling thread, and hands back the response and
 * error as one value.
 */
#include "platform/net/SyncFetch.h"

#include "platform/net/FormRequest.h"

namespace platform {

namespace {
// The same number bounds the idle wait and the whole fetch, so steady progress does not extend the
// limit.
void limit(HttpRequest& request, double seconds) {
    request.setTimeOutSeconds(seconds);
    request.setOverallTimeOutSeconds(seconds);
}

// Response and error are read after startSynchronous has returned. Both are taken, so a failure
// keeps what had arrived.
FetchResult run(HttpRequest& request) {
    request.startSynchronous();
    FetchResult result;
    result.response = request.response();
    result.error = request.error();
    return result;
}
}  // namespace

FetchResult SyncFetch::get(const std::string& url, double timeOutSeconds,
                           RedirectPolicy redirects) {
    auto request = HttpRequest::requestWithUrl(url);
    limit(*request, timeOutSeconds);
    request->setRedirectPolicy(redirects);
    return run(*request);
}

FetchResult SyncFetch::postForm(const std::string& url,
                                const std::vector<std::pair<std::string, std::string>>& fields,
                                double timeOutSeconds) {
    auto request = FormRequest::requestWithUrl(url);
    limit(*request, timeOutSeconds);
    for (const auto& [name, value] : fields)
        request->addPostValue(name, value);
    return run(*request);
}

}  // namespace platform
