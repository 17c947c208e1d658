#pragma once
// The delegate of a URL connection. Every operation is optional and runs on the main thread.

#include "platform/foundation/Value.h"
#include "platform/net/HttpError.h"
#include "platform/net/HttpResponse.h"

namespace platform {

class UrlConnection;

class UrlConnectionDelegate {
  public:
    virtual ~UrlConnectionDelegate() = default;
    // The answer's status and header fields (no body).
    virtual void connectionDidReceiveResponse(UrlConnection&, const HttpResponse&) {}
    // The next piece of the body, in order.
    virtual void connectionDidReceiveData(UrlConnection&, const Bytes&) {}
    virtual void connectionDidFinishLoading(UrlConnection&) {}
    virtual void connectionDidFailWithError(UrlConnection&, const HttpError&) {}
};

}  // namespace platform
