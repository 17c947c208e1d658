/*
 * Runs one HttpRequest and turns its callbacks into delegate calls. The callbacks hold the
 * connection weakly, while the connection holds itself through self_ from start to end. Finishing,
 * failing and cancelling all pass through end(), which gives up that hold.
 */
#include "platform/net/UrlConnection.h"

#include "platform/foundation/RunLoop.h"

namespace platform {

std::shared_ptr<UrlConnection> UrlConnection::connectionWithRequest(
    UrlRequest request, std::weak_ptr<UrlConnectionDelegate> delegate) {
    auto connection =
        std::make_shared<UrlConnection>(Passkey{}, std::move(request), std::move(delegate));
    // Not done in the constructor, because weak_from_this and shared_from_this need the owning
    // shared pointer to exist first.
    connection->start();
    return connection;
}

UrlConnection::UrlConnection(Passkey, UrlRequest request,
                             std::weak_ptr<UrlConnectionDelegate> delegate)
    : original_(std::move(request)), delegate_(std::move(delegate)) {}

UrlConnection::~UrlConnection() {
    if (request_)
        request_->clearDelegatesAndCancel();
}

void UrlConnection::start() {
    request_ = HttpRequest::requestWithUrl(original_.url);
    request_->setRequestMethod(original_.httpMethod);
    for (const auto& [name, value] : original_.headers)
        request_->addRequestHeader(name, value);
    // A POST sets its body even when that is empty; other methods set one if there are bytes to
    // send.
    if (!original_.httpBody.empty() || original_.httpMethod == "POST")
        request_->setPostBody(original_.httpBody);
    request_->setTimeOutSeconds(original_.timeoutInterval);

    std::weak_ptr<UrlConnection> weak = weak_from_this();
    request_->onResponseHeaders = [weak](HttpRequest& r) {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto d = self->delegate_.lock())
            d->connectionDidReceiveResponse(*self, r.response());
    };
    request_->onData = [weak](HttpRequest&, const Bytes& chunk) {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto d = self->delegate_.lock())
            d->connectionDidReceiveData(*self, chunk);
    };
    request_->onFinished = [weak](HttpRequest&) {
        auto self = weak.lock();
        if (!self)
            return;
        // The delegate may call cancel() in here. The local self keeps the connection valid, and
        // the end() that follows then finds nothing left to release.
        if (auto d = self->delegate_.lock())
            d->connectionDidFinishLoading(*self);
        self->end();
    };
    request_->onFailed = [weak](HttpRequest& r) {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto d = self->delegate_.lock())
            d->connectionDidFailWithError(*self, *r.error());
        self->end();
    };
    // Taken before the request starts, so a creator that drops its pointer does not end the load.
    self_ = shared_from_this();
    request_->startAsynchronous();
}

void UrlConnection::cancel() {
    if (request_)
        request_->clearDelegatesAndCancel();
    end();
}

// Moving self_ out makes isLoading() false at once, though the object itself may live until the
// posted task is gone. A second call does nothing.
void UrlConnection::end() {
    // Let go of itself after the current callback has returned.
    if (self_)
        RunLoop::main().post([keep = std::move(self_)] {});
}

}  // namespace platform
