/*
 * Sends its callers' requests as JSON POSTs and reports the outcome to a delegate. doAction brings
 * the call to the main thread, send builds and starts the request, and requestFinished or
 * requestFailed takes over when it ends. The delegate travels inside the request's user
 * information, so the shared instance keeps no state per request. Success and failure alike close
 * in onError, which gives the delegate its end report.
 */
#include "core/net/XUNetWork.h"

#include <utility>

#include "core/net/AnswerEnvelope.h"
#include "core/net/CurrentSettings.h"
#include "core/net/ErrorSink.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpRequest.h"

namespace core {
namespace {

constexpr const char* kDelegateKey = "delegate";

// Carries the delegate in the request's user information for the life of the request.
struct DelegateHolder final : platform::Object {
    explicit DelegateHolder(std::shared_ptr<NetResponsDelegate> d) : delegate(std::move(d)) {}
    std::shared_ptr<NetResponsDelegate> delegate;
};

// Null when the request carries no holder or was sent without a delegate, so callers check before
// using it.
std::shared_ptr<NetResponsDelegate> delegateOf(const platform::HttpRequest& request) {
    auto holder = request.userInfo()[kDelegateKey].objectAs<DelegateHolder>();
    return holder ? holder->delegate : nullptr;
}

int commandTagOf(const platform::HttpRequest& request) {
    return request.userInfo()["commandTag"].intValue();
}

}  // namespace

std::shared_ptr<XUNetWork> XUNetWork::instance() {
    // It has to be owned by a shared_ptr, because doAction, send and reportLater call
    // shared_from_this().
    static const std::shared_ptr<XUNetWork> shared = std::make_shared<XUNetWork>();
    return shared;
}

std::shared_ptr<platform::HttpRequest> XUNetWork::doAction(
    int tag, const platform::Value& /*action*/, const platform::Value& parameter,
    const std::string& url, std::shared_ptr<NetResponsDelegate> delegate) {
    platform::RunLoop& loop = platform::RunLoop::main();
    if (!loop.isMainThread()) {
        // The lambda holds copies of the parameter, the URL and the delegate, since the caller's
        // references may be gone by the time the main loop runs it.
        loop.post([self = shared_from_this(), tag, parameter, url, delegate] {
            self->send(tag, parameter, url, delegate);
        });
        // The request does not exist yet, so a caller off the main thread gets no handle to cancel
        // it with.
        return nullptr;
    }
    return send(tag, parameter, url, delegate);
}

std::shared_ptr<platform::HttpRequest> XUNetWork::send(
    int tag, const platform::Value& parameter, const std::string& url,
    const std::shared_ptr<NetResponsDelegate>& delegate) {
    if (url.empty()) {
        // Posted rather than called directly, so the delegate hears of the failure only after
        // doAction has returned, and with the caller's own tag.
        reportLater("the request has no URL", tag, delegate);
        return nullptr;
    }
    std::string escaped = platform::escapeWholeUrl(url);

    // A parameter {"type": "1"} is sent as {"parameters": {"type": "1"}}; a nil one leaves the
    // body an empty object, which is still posted.
    platform::Dictionary body;
    if (!parameter.isNil())
        body.set("parameters", parameter);
    std::optional<std::string> bodyText = platform::writeJson(platform::Value(std::move(body)));
    if (!bodyText) {
        // A parameter the JSON writer cannot write is not sent half-way as an empty POST.
        reportLater("the request's parameters cannot be written as JSON", tag, delegate);
        return nullptr;
    }

    auto request = platform::HttpRequest::requestWithUrl(escaped);
    request->setRequestMethod("POST");
    request->addRequestHeader("Content-Type", "application/json");
    request->addRequestHeader("te_method", "doAction");
    request->addRequestHeader("te_version", "1.0");
    request->setPostBody(*bodyText);
    platform::console("serverUrl:" + escaped + ", asynchRequest:" + *bodyText);

    platform::Dictionary userInfo;
    // The holder keeps a strong reference, so the delegate stays alive as long as the request
    // keeps its user information.
    userInfo.set(kDelegateKey, platform::Value(std::shared_ptr<platform::Object>(
                                   std::make_shared<DelegateHolder>(delegate))));
    request->setUserInfo(std::move(userInfo));
    auto self = shared_from_this();
    request->setDidFinishOperation(self, &XUNetWork::requestFinished);
    request->setDidFailOperation(self, &XUNetWork::requestFailed);
    // The time-out bounds the whole request too, not only a pause in it.
    request->setTimeOutSeconds(kTimeOutSeconds);
    request->setOverallTimeOutSeconds(kTimeOutSeconds);
    request->setShouldAttemptPersistentConnection(false);
    request->setRedirectPolicy(platform::RedirectPolicy::Follow);
    request->startAsynchronous();
    return request;
}

// Takes the message and the delegate by value because they must outlive the call; the captured
// self keeps this object alive until the posted report has run.
void XUNetWork::reportLater(std::string message, int tag,
                            std::shared_ptr<NetResponsDelegate> delegate) {
    platform::RunLoop::main().post([self = shared_from_this(), message = std::move(message), tag,
                                    delegate] { self->onError(message, tag, delegate); });
}

void XUNetWork::requestFinished(platform::HttpRequest& request) {
    std::shared_ptr<NetResponsDelegate> delegate = delegateOf(request);
    // A request can finish and still carry an error; it then gets only the end report with tag -2,
    // and the body is neither parsed nor passed on.
    if (request.error()) {
        onError(request.error()->localizedDescription(), -2, delegate);
        return;
    }
    std::string text = request.responseString();
    platform::console("--------Response data=" + text + "--------");
    platform::JsonParseResult parsed = platform::parseJson(text);
    // This number comes from the response header and is separate from the "error" field in the
    // body; the delegate receives the header's number.
    int code = AnswerEnvelope::codeValue(request.responseHeader("code"));
    // An answer {"error": "3", "errormsg": "full"} shows "full" to the user, but the delegate
    // still gets the whole answer below and then an end report with tag 0 and the same text.
    if (AnswerEnvelope::errorValue(parsed.value) != 0)
        reportError(AnswerEnvelope::errorMessage(parsed.value));
    // The data goes out before the end report, so a delegate has already handled the answer when
    // netResponsFailed arrives. An answer that was not JSON is delivered here too, before the
    // report with tag -3.
    if (delegate)
        delegate->netResponsSuccess(code, parsed.value);
    if (!parsed.ok())
        onError(parsed.error, -3, delegate);
    else
        onError(AnswerEnvelope::errorMessage(parsed.value), 0, delegate);
}

void XUNetWork::requestFailed(platform::HttpRequest& request) {
    std::shared_ptr<NetResponsDelegate> delegate = delegateOf(request);
    int tag = commandTagOf(request);
    // The wait cursor is stopped before the end report; netResponsSuccess is not called on this
    // path.
    stopWaitCursor(delegate);
    std::string message = request.error() ? request.error()->localizedDescription() : "";
    onError(message, tag, delegate);
}

void XUNetWork::onError(const std::string& message, int tag,
                        const std::shared_ptr<NetResponsDelegate>& delegate) {
    // Without a delegate the outcome is dropped here; a server error has by then already gone to
    // reportError.
    if (!delegate)
        return;
    delegate->netResponsFailed(tag, message);
    // RefreshFinishedReceiver is not a base of the delegate interface, so the cast finds out at
    // run time whether this delegate implements both.
    if (auto* receiver = dynamic_cast<RefreshFinishedReceiver*>(delegate.get()))
        receiver->refreshFinished("0");
}

void XUNetWork::startWaitCursor(const std::shared_ptr<NetResponsDelegate>& delegate) {
    if (delegate)
        delegate->startWaitCursor();
}

void XUNetWork::stopWaitCursor(const std::shared_ptr<NetResponsDelegate>& delegate) {
    if (delegate)
        delegate->stopWaitCursor();
}

std::string XUNetWork::serverUrl() {
    constexpr const char* kKey = "current_ServerUrl";
    auto defaults = platform::UserDefaults::standardUserDefaults();
    platform::Value stored = defaults->objectForKey(kKey);
    if (stored.isText() && !stored.text().empty())
        return stored.text() + "/ServiceServlet";
    // An empty default is stored as well, but the check above treats empty text as missing, so the
    // next call reads the settings again.
    std::string fallback = currentSettings().dev_server_default;
    defaults->setString(fallback, kKey);
    return fallback + "/ServiceServlet";
}

}  // namespace core
