#pragma once
// The delegate interfaces of a request. Every operation is optional (empty by default) and
// runs on the main thread.

#include <cstdint>
#include <string>

namespace platform {

class HttpRequest;

class HttpRequestDelegate {
  public:
    virtual ~HttpRequestDelegate() = default;
    virtual void requestStarted(HttpRequest&) {}
    // The final answer's status and header fields have arrived; its body follows.
    virtual void requestReceivedResponseHeaders(HttpRequest&) {}
    virtual void requestFinished(HttpRequest&) {}
    virtual void requestFailed(HttpRequest&) {}
    // Bytes read so far of the answer's content length (0: unknown). For a resumed download
    // both count the partial file too: the length is the whole file's.
    virtual void requestProgress(HttpRequest&, std::uint64_t /*contentLength*/,
                                 std::uint64_t /*bytesRead*/) {}
};

// A delegate that takes redirects. A redirect that the request does not follow then ends the
// request with this call, instead of a finish with the redirect's answer.
class HttpRedirectDelegate {
  public:
    virtual ~HttpRedirectDelegate() = default;
    virtual void requestWillRedirect(HttpRequest& request, const std::string& newUrl) = 0;
};

}  // namespace platform
