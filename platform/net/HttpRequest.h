#pragma once
// One HTTP request: what to send, who hears about it, and what came back.
//
// A request is made with requestWithUrl (always held by a shared_ptr), configured on the main
// thread, and started once: asynchronously on an HttpClient (the shared one by default), through
// a RequestQueue, or synchronously on the calling thread. It completes exactly once: finished
// (any HTTP status counts as an answer), failed (with an HttpError), or ended by a redirect it
// did not follow when someone takes redirects. Every callback runs on the main thread (for a
// synchronous request: on the calling thread, before startSynchronous returns). A request whose
// transfer has begun (so any the server has seen) reports its start first, also when a cancel
// comes before the main loop has passed the start on; one cancelled before that fails without.
//
// Each event goes to its `on...` function when one is set, else to the delegate. The named
// operations (setDidFinishOperation...) fill those functions with a call on a receiver that is
// held weakly. A receiver named with setReceiver guards every callback of the request: once it
// has gone, nothing is called. After clearDelegatesAndCancel nothing at all is called, not even
// an event already on its way to the main loop. The request's queue hears about each event
// after the request's own callbacks.
//
// Redirects are not followed unless the request asks (RedirectPolicy::Follow), then up to
// kMaxFollowedRedirects of them; only http and https addresses are loaded, also as redirect
// targets. A redirect that is not followed is
// reported to onRedirect / an HttpRedirectDelegate / the queue's onRequestRedirected and that
// ends the request; with none of them it finishes with the redirect's own answer.
//
// The time-out is an inactivity limit: the request fails when nothing has moved (connecting,
// sending or receiving) for that long. An overall time-out, when set, also ends a request that
// keeps moving but has not finished within it. Answers in gzip or deflate are inflated.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/net/HttpError.h"
#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpRequestDelegate.h"
#include "platform/net/HttpResponse.h"

namespace platform {

class HttpClient;
class RequestQueue;
namespace detail {
struct TransferSpec;
struct TransferOutcome;
struct RequestEvents;
}  // namespace detail

enum class RedirectPolicy { Report, Follow };

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
  protected:
    struct Passkey {
        explicit Passkey() = default;
    };

  public:
    using Callback = std::function<void(HttpRequest&)>;
    using RedirectCallback = std::function<void(HttpRequest&, const std::string& newUrl)>;
    using ProgressCallback =
        std::function<void(HttpRequest&, std::uint64_t contentLength, std::uint64_t bytesRead)>;
    using DataCallback = std::function<void(HttpRequest&, const Bytes& chunk)>;

    static constexpr double kDefaultTimeOutSeconds = 60;
    // More redirects than this in a row fail the request (HttpErrorCode::TooManyRedirects).
    static constexpr long kMaxFollowedRedirects = 10;

    static std::shared_ptr<HttpRequest> requestWithUrl(std::string url);
    HttpRequest(Passkey, std::string url);
    virtual ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // What to send (set before starting).
    const std::string& url() const { return url_; }
    const std::string& requestMethod() const { return method_; }
    void setRequestMethod(std::string method) { method_ = std::move(method); }
    // Sets a request header field, replacing one of the same name.
    void addRequestHeader(std::string name, std::string value);
    const HttpHeaders& requestHeaders() const { return requestHeaders_; }
    // The raw body; a GET with a body is sent as a POST.
    void setPostBody(Bytes body);
    void setPostBody(std::string_view body);
    void appendPostData(std::string_view data);
    const Bytes& postBody() const { return postBody_; }
    void setTimeOutSeconds(double seconds) { timeOutSeconds_ = seconds; }
    double timeOutSeconds() const { return timeOutSeconds_; }
    // A limit on the whole request, however steadily the answer arrives; 0 (the default): none.
    void setOverallTimeOutSeconds(double seconds) { overallTimeOutSeconds_ = seconds; }
    double overallTimeOutSeconds() const { return overallTimeOutSeconds_; }
    // Off: a new connection for this request, closed after it.
    void setShouldAttemptPersistentConnection(bool on) { persistent_ = on; }
    bool shouldAttemptPersistentConnection() const { return persistent_; }
    void setRedirectPolicy(RedirectPolicy policy) { redirectPolicy_ = policy; }
    RedirectPolicy redirectPolicy() const { return redirectPolicy_; }
    // On by default: ask for gzip or deflate answers and inflate them.
    void setAllowCompressedResponse(bool on) { allowCompressed_ = on; }
    bool allowCompressedResponse() const { return allowCompressed_; }

    // Carried with the request for its owner; the request never reads it.
    void setUserInfo(Dictionary info) { userInfo_ = std::move(info); }
    const Dictionary& userInfo() const { return userInfo_; }
    Dictionary& mutableUserInfo() { return userInfo_; }

    // Who hears about it.
    void setDelegate(std::weak_ptr<HttpRequestDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<HttpRequestDelegate> delegate() const { return delegate_.lock(); }
    void setReceiver(std::weak_ptr<void> receiver);
    Callback onStarted;
    Callback onResponseHeaders;
    Callback onFinished;
    Callback onFailed;
    RedirectCallback onRedirect;
    ProgressCallback onProgress;
    // When set, the body is handed over in chunks as it arrives and is not kept.
    DataCallback onData;

    template <class T>
    void setDidStartOperation(const std::shared_ptr<T>& receiver,
                              void (T::*operation)(HttpRequest&)) {
        onStarted = bind(receiver, operation);
    }
    template <class T>
    void setDidFinishOperation(const std::shared_ptr<T>& receiver,
                               void (T::*operation)(HttpRequest&)) {
        onFinished = bind(receiver, operation);
    }
    template <class T>
    void setDidFailOperation(const std::shared_ptr<T>& receiver,
                             void (T::*operation)(HttpRequest&)) {
        onFailed = bind(receiver, operation);
    }

    // Running. A request runs once; starting it again, or after a cancel, does nothing.
    void startAsynchronous();
    void startAsynchronous(HttpClient& client);
    // Runs on the calling thread with its own connection and calls the callbacks there before
    // returning. Uses the shared client's TLS settings.
    void startSynchronous();
    // Stops the request; it fails with HttpErrorCode::Cancelled (reported on the main loop).
    // A partial download file stays.
    void cancel();
    // Drops every callback (delegate, functions, receiver, the queue's) and cancels: nothing
    // about this request is called any more.
    void clearDelegatesAndCancel();

    bool isExecuting() const { return state_ == State::Running; }
    bool isFinished() const { return state_ >= State::Finished; }
    bool isCancelled() const { return state_ == State::Cancelled; }

    // What came back.
    const HttpResponse& response() const { return response_; }
    int responseStatusCode() const { return response_.statusCode; }
    const std::string& responseStatusMessage() const { return response_.statusMessage; }
    const HttpHeaders& responseHeaders() const { return response_.headers; }
    // A response header field, the name compared without case; "" when absent.
    std::string responseHeader(std::string_view name) const {
        return response_.headers.value(name);
    }
    const Bytes& responseData() const { return response_.body; }
    std::string responseString() const { return response_.text(); }
    // The address that answered (after followed redirects).
    const std::string& responseUrl() const { return response_.url; }
    // The target of a redirect that was not followed.
    const std::string& redirectUrl() const { return redirectUrl_; }
    const std::optional<HttpError>& error() const { return error_; }
    // Progress as last reported (0 length: unknown).
    std::uint64_t contentLength() const { return contentLength_; }
    std::uint64_t totalBytesRead() const { return bytesRead_; }

  protected:
    // Fills what the transfer sends; subclasses add their body or download settings.
    virtual void prepareTransfer(detail::TransferSpec& spec) const;
    virtual bool isDownload() const { return false; }

  private:
    friend class RequestQueue;
    friend struct detail::RequestEvents;
    enum class State { Ready, Queued, Running, Finished, Failed, Cancelled };

    template <class T>
    static Callback bind(const std::shared_ptr<T>& receiver, void (T::*operation)(HttpRequest&)) {
        std::weak_ptr<T> weak = receiver;
        return [weak, operation](HttpRequest& request) {
            if (auto target = weak.lock())
                ((*target).*operation)(request);
        };
    }

    void begin(HttpClient& client);
    detail::TransferSpec makeSpec() const;

    // Transfer events (main thread, or the synchronous caller's thread).
    void transferStarted();
    void transferResponse(const HttpResponse& head);
    void transferData(const Bytes& chunk);
    void transferProgress(std::uint64_t contentLength, std::uint64_t bytesRead);
    void transferEnded(detail::TransferOutcome outcome);

    bool mayCall() const;
    bool hasRedirectHandler() const;
    void deliverStarted();
    void deliverFinished();
    void deliverFailed();
    void deliverRedirect();
    void leaveQueue(bool failed);
    void releaseCallbacks();

    std::string url_;
    std::string method_ = "GET";
    HttpHeaders requestHeaders_;
    Bytes postBody_;
    bool hasBody_ = false;
    double timeOutSeconds_ = kDefaultTimeOutSeconds;
    double overallTimeOutSeconds_ = 0;
    bool persistent_ = true;
    RedirectPolicy redirectPolicy_ = RedirectPolicy::Report;
    bool allowCompressed_ = true;
    Dictionary userInfo_;

    std::weak_ptr<HttpRequestDelegate> delegate_;
    std::weak_ptr<void> receiver_;
    bool hasReceiver_ = false;
    bool callbacksCleared_ = false;

    State state_ = State::Ready;
    bool synchronous_ = false;
    HttpClient* client_ = nullptr;
    std::weak_ptr<void> clientAlive_;
    std::uint64_t transferId_ = 0;
    std::weak_ptr<RequestQueue> queue_;

    HttpResponse response_;
    std::string redirectUrl_;
    std::optional<HttpError> error_;
    std::uint64_t contentLength_ = 0;
    std::uint64_t bytesRead_ = 0;
};

}  // namespace platform
