/*
 * Takes one request from Ready, perhaps through Queued, to Running and then to Finished, Failed or
 * Cancelled. begin() and startSynchronous() turn the settings into a TransferSpec and start a
 * transfer, whose events come back through the transfer... methods. Those check the state, store
 * what arrived and call the request's own function or delegate before its queue. Handlers may
 * cancel the request or drop their reference to it, so the code checks the state again and holds a
 * shared pointer around such calls.
 */
#include "platform/net/HttpRequest.h"

#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/RequestQueue.h"
#include "platform/net/detail/RequestEvents.h"
#include "platform/net/detail/TransferEngine.h"

namespace platform {

namespace {

// Collects a synchronous transfer's events, to be delivered outside libcurl's callbacks.
struct SyncEvents {
    // Run in order of arrival. Each entry owns copies of its data, because it runs after the sink
    // call that made it has returned.
    std::vector<std::function<void(HttpRequest&)>> pending;
    // Kept apart from pending so that startSynchronous acts on the outcome only after the earlier
    // events have been delivered.
    std::optional<detail::TransferOutcome> ended;
};

class SyncSink final : public detail::TransferSink {
  public:
    explicit SyncSink(std::shared_ptr<SyncEvents> events) : events_(std::move(events)) {}
    void transferStarted() override {
        events_->pending.push_back([](HttpRequest& r) { detail::RequestEvents::started(r); });
    }
    void transferResponse(const HttpResponse& head) override {
        events_->pending.push_back(
            [head](HttpRequest& r) { detail::RequestEvents::response(r, head); });
    }
    void transferData(const std::uint8_t* data, std::size_t size) override {
        Bytes chunk(data, data + size);
        events_->pending.push_back(
            [chunk = std::move(chunk)](HttpRequest& r) { detail::RequestEvents::data(r, chunk); });
    }
    void transferProgress(std::uint64_t length, std::uint64_t read) override {
        events_->pending.push_back(
            [=](HttpRequest& r) { detail::RequestEvents::progress(r, length, read); });
    }
    void transferEnded(detail::TransferOutcome outcome) override {
        events_->ended = std::move(outcome);
    }

  private:
    std::shared_ptr<SyncEvents> events_;
};

}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::requestWithUrl(std::string url) {
    return std::make_shared<HttpRequest>(Passkey{}, std::move(url));
}

HttpRequest::HttpRequest(Passkey, std::string url) : url_(std::move(url)) {}

HttpRequest::~HttpRequest() = default;

void HttpRequest::addRequestHeader(std::string name, std::string value) {
    requestHeaders_.set(std::move(name), std::move(value));
}

void HttpRequest::setPostBody(Bytes body) {
    postBody_ = std::move(body);
    // A flag of its own lets an empty body count as a body: setPostBody("") on a GET still sends a
    // POST.
    hasBody_ = true;
}

void HttpRequest::setPostBody(std::string_view body) {
    setPostBody(Bytes(body.begin(), body.end()));
}

void HttpRequest::appendPostData(std::string_view data) {
    postBody_.insert(postBody_.end(), data.begin(), data.end());
    hasBody_ = true;
}

void HttpRequest::setReceiver(std::weak_ptr<void> receiver) {
    receiver_ = std::move(receiver);
    // A weak pointer that was never set also reads as expired; this flag lets mayCall tell "no
    // receiver" from "receiver gone".
    hasReceiver_ = true;
}

void HttpRequest::prepareTransfer(detail::TransferSpec& spec) const {
    spec.url = url_;
    spec.method = method_;
    // Only the exact text "GET" is replaced, so a PUT with a body stays a PUT. method_ itself is
    // unchanged, and requestMethod() still answers "GET".
    if (hasBody_ && method_ == "GET")
        spec.method = "POST";
    spec.headers = requestHeaders_;
    // The transfer gets its own copy, so a later appendPostData cannot change a body that is being
    // sent.
    if (hasBody_)
        spec.body = std::make_shared<const Bytes>(postBody_);
    spec.timeoutSeconds = timeOutSeconds_;
    spec.overallSeconds = overallTimeOutSeconds_;
    spec.reuseConnection = persistent_;
    spec.followRedirects = redirectPolicy_ == RedirectPolicy::Follow;
    spec.maxRedirects = kMaxFollowedRedirects;
    spec.acceptCompressed = allowCompressed_;
    // Read once at the start; an onData set later does not change this choice.
    spec.streamBody = static_cast<bool>(onData);
    spec.reportProgress = true;
}

detail::TransferSpec HttpRequest::makeSpec() const {
    detail::TransferSpec spec;
    prepareTransfer(spec);
    return spec;
}

void HttpRequest::startAsynchronous() {
    startAsynchronous(HttpClient::shared());
}

void HttpRequest::startAsynchronous(HttpClient& client) {
    // A request waiting in a queue is Queued, not Ready, so starting it by hand has no effect.
    if (state_ == State::Ready)
        begin(client);
}

// Does not check the state itself; the caller must. shared_from_this throws when no shared pointer
// owns the request, and it comes first so that the state is then still untouched.
void HttpRequest::begin(HttpClient& client) {
    std::shared_ptr<HttpRequest> self = shared_from_this();
    detail::TransferSpec spec = makeSpec();
    spec.caBundle = client.caBundle();
    // Set before startTransfer, because the transfer... methods drop events, apart from a start
    // after a cancel, unless the state is Running.
    state_ = State::Running;
    client_ = &client;
    clientAlive_ = client.aliveToken();
    transferId_ = client.startTransfer(std::move(self), std::move(spec));
}

void HttpRequest::startSynchronous() {
    if (state_ != State::Ready)
        return;
    // Keeps the request alive to the end of this call, even if a handler drops the owner's last
    // reference.
    std::shared_ptr<HttpRequest> self = shared_from_this();
    detail::TransferSpec spec = makeSpec();
    spec.caBundle = HttpClient::shared().caBundle();
    state_ = State::Running;
    synchronous_ = true;

    auto events = std::make_shared<SyncEvents>();
    auto engine = std::make_unique<detail::TransferEngine>();
    engine->add(std::make_unique<detail::CurlTransfer>(1, std::move(spec),
                                                       std::make_unique<SyncSink>(events)));
    auto flush = [&] {
        // Handlers may cancel the request; its state is checked by each event.
        while (!events->pending.empty()) {
            auto batch = std::move(events->pending);
            // A moved-from vector is valid but not guaranteed to be empty; clearing it makes sure
            // that no event runs twice.
            events->pending.clear();
            for (auto& event : batch)
                event(*this);
        }
    };
    // The state is tested after both flushes, so a cancel from a handler stops the loop before the
    // next perform or wait. When the transfer ends, the flush ahead of the test has already
    // delivered its last data.
    for (;;) {
        flush();
        if (state_ != State::Running || events->ended)
            break;
        engine->perform();
        flush();
        if (state_ != State::Running || events->ended)
            break;
        engine->wait(0.25);
    }
    // The engine is gone before the final callback runs; the outcome survives in events, which
    // this function also owns.
    engine.reset();
    synchronous_ = false;
    // cancel() leaves the reporting to this place for a synchronous request, and transferEnded
    // would ignore a state other than Running.
    if (state_ == State::Cancelled) {
        deliverFailed();
        if (callbacksCleared_)
            releaseCallbacks();
        return;
    }
    if (events->ended)
        transferEnded(std::move(*events->ended));
}

void HttpRequest::cancel() {
    switch (state_) {
        case State::Ready:
            // No transfer exists yet, so only the state and the error are recorded and no failure
            // callback is made.
            state_ = State::Cancelled;
            error_.emplace(HttpErrorCode::Cancelled, "cancelled before it started");
            return;
        case State::Queued:
        case State::Running: {
            // Remembered before state_ is overwritten: a request that was only Queued has no
            // transfer to cancel.
            bool wasRunning = state_ == State::Running;
            state_ = State::Cancelled;
            error_.emplace(HttpErrorCode::Cancelled, "cancelled");
            if (synchronous_)
                return;  // startSynchronous reports it when its loop ends
            // client_ is a raw pointer, so it is used only while the client's alive token has not
            // expired.
            if (wasRunning && client_ && !clientAlive_.expired())
                client_->cancelTransfer(transferId_);
            // Unlike shared_from_this, this gives null instead of throwing when no shared pointer
            // owns the request any more; the failure is then not posted.
            std::shared_ptr<HttpRequest> self = weak_from_this().lock();
            leaveQueue(false);
            if (self) {
                // Posted rather than called, so onFailed does not run inside the caller's
                // cancel(). The captured pointer keeps the request alive until then.
                RunLoop::main().post([self] {
                    self->deliverFailed();
                    if (self->callbacksCleared_)
                        self->releaseCallbacks();
                });
            }
            return;
        }
        case State::Finished:
        case State::Failed:
        case State::Cancelled:
            return;
    }
}

void HttpRequest::clearDelegatesAndCancel() {
    // Set before cancel(), so that the failure it posts reaches neither the callbacks nor the
    // queue.
    callbacksCleared_ = true;
    delegate_.reset();
    State before = state_;
    cancel();
    // Functions that may be running right now are released later, on the main loop.
    if (before == State::Ready) {
        // Nothing has started, so no event can be running one of these functions and they can go
        // at once.
        releaseCallbacks();
    } else if (before != State::Queued && before != State::Running) {
        // For a request that had already ended. Queued and Running ones release theirs in the step
        // cancel() posts, or at the end of startSynchronous.
        if (std::shared_ptr<HttpRequest> self = weak_from_this().lock())
            RunLoop::main().post([self] { self->releaseCallbacks(); });
    }
}

// Also frees what the functions captured, which breaks a cycle when one of them holds a shared
// pointer to this request.
void HttpRequest::releaseCallbacks() {
    onStarted = nullptr;
    onResponseHeaders = nullptr;
    onFinished = nullptr;
    onFailed = nullptr;
    onRedirect = nullptr;
    onProgress = nullptr;
    onData = nullptr;
    receiver_.reset();
}

bool HttpRequest::mayCall() const {
    return !callbacksCleared_ && !(hasReceiver_ && receiver_.expired());
}

// HttpRedirectDelegate is not derived from HttpRequestDelegate, so the cast succeeds only when the
// delegate's object implements both.
bool HttpRequest::hasRedirectHandler() const {
    if (onRedirect || std::dynamic_pointer_cast<HttpRedirectDelegate>(delegate_.lock()))
        return true;
    std::shared_ptr<RequestQueue> queue = queue_.lock();
    return queue && queue->onRequestRedirected;
}

void HttpRequest::transferStarted() {
    // Cancelled: the client passes on only a start posted before the cancel, so it still
    // comes before the failure.
    if (state_ == State::Running || state_ == State::Cancelled)
        deliverStarted();
}

void HttpRequest::transferResponse(const HttpResponse& head) {
    if (state_ != State::Running)
        return;
    // Copied field by field so that the body is left alone; transferEnded later replaces the whole
    // response.
    response_.statusCode = head.statusCode;
    response_.statusMessage = head.statusMessage;
    response_.headers = head.headers;
    response_.url = head.url;
    if (!mayCall())
        return;
    if (onResponseHeaders)
        onResponseHeaders(*this);
    else if (auto d = delegate_.lock())
        d->requestReceivedResponseHeaders(*this);
}

void HttpRequest::transferData(const Bytes& chunk) {
    if (state_ == State::Running && mayCall() && onData)
        onData(*this, chunk);
}

void HttpRequest::transferProgress(std::uint64_t contentLength, std::uint64_t bytesRead) {
    if (state_ != State::Running)
        return;
    // Stored before the callbacks, so a handler that asks contentLength() or totalBytesRead() gets
    // the new numbers.
    contentLength_ = contentLength;
    bytesRead_ = bytesRead;
    std::shared_ptr<HttpRequest> keep = weak_from_this().lock();
    if (mayCall()) {
        if (onProgress)
            onProgress(*this, contentLength, bytesRead);
        else if (auto d = delegate_.lock())
            d->requestProgress(*this, contentLength, bytesRead);
    }
    // Tested again because the handler above may have called clearDelegatesAndCancel.
    if (!callbacksCleared_) {
        if (auto queue = queue_.lock())
            queue->requestProgressed(*this);
    }
}

void HttpRequest::transferEnded(detail::TransferOutcome outcome) {
    // An outcome that arrives after a cancel is dropped here, so the request does not complete a
    // second time.
    if (state_ != State::Running)
        return;
    std::shared_ptr<HttpRequest> keep = weak_from_this().lock();
    // Stored ahead of the branches, so a failed request also shows whatever answer the outcome
    // carries.
    response_ = std::move(outcome.response);
    bool failed = false;
    if (outcome.error) {
        error_ = std::move(outcome.error);
        state_ = State::Failed;
        failed = true;
        deliverFailed();
    } else if (!outcome.redirectUrl.empty()) {
        redirectUrl_ = std::move(outcome.redirectUrl);
        // For a redirect to /b that nobody takes, a plain request finishes with the redirect's own
        // answer, while a download fails with "redirected to /b". Each branch sets the state
        // before delivering, so handlers already see isFinished().
        if (hasRedirectHandler()) {
            state_ = State::Finished;
            deliverRedirect();
        } else if (isDownload()) {
            error_.emplace(HttpErrorCode::BadResponse, "redirected to " + redirectUrl_);
            state_ = State::Failed;
            failed = true;
            deliverFailed();
        } else {
            state_ = State::Finished;
            deliverFinished();
        }
    } else {
        state_ = State::Finished;
        deliverFinished();
    }
    // Comes last so that the queue hears of the finish, failure or redirect before requestEnded.
    leaveQueue(failed);
}

void HttpRequest::deliverStarted() {
    // Needed because transferStarted holds no pointer and queue_ is read after the handler. The
    // other deliver... methods rely on their callers to keep the request alive.
    std::shared_ptr<HttpRequest> keep = weak_from_this().lock();
    if (mayCall()) {
        if (onStarted)
            onStarted(*this);
        else if (auto d = delegate_.lock())
            d->requestStarted(*this);
    }
    if (!callbacksCleared_) {
        if (auto queue = queue_.lock())
            queue->requestStarted(*this);
    }
}

void HttpRequest::deliverFinished() {
    if (mayCall()) {
        if (onFinished)
            onFinished(*this);
        else if (auto d = delegate_.lock())
            d->requestFinished(*this);
    }
    if (!callbacksCleared_) {
        if (auto queue = queue_.lock())
            queue->requestFinished(*this);
    }
}

void HttpRequest::deliverFailed() {
    if (mayCall()) {
        if (onFailed)
            onFailed(*this);
        else if (auto d = delegate_.lock())
            d->requestFailed(*this);
    }
    if (!callbacksCleared_) {
        if (auto queue = queue_.lock())
            queue->requestFailed(*this);
    }
}

void HttpRequest::deliverRedirect() {
    if (mayCall()) {
        if (onRedirect) {
            onRedirect(*this, redirectUrl_);
        } else if (auto d = std::dynamic_pointer_cast<HttpRedirectDelegate>(delegate_.lock())) {
            d->requestWillRedirect(*this, redirectUrl_);
        }
    }
    if (!callbacksCleared_) {
        if (auto queue = queue_.lock())
            queue->requestRedirected(*this);
    }
}

// Does not look at callbacksCleared_: the queue must learn that the request ended even when its
// callbacks are silenced.
void HttpRequest::leaveQueue(bool failed) {
    if (auto queue = queue_.lock())
        queue->requestEnded(*this, failed);
}

}  // namespace platform
