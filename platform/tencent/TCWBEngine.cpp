/*
 * Drives the login and the service calls from the main loop. A login request joins loginWaiters_;
 * the first one brings up the screen, loginAnswered checks what comes back against loginState_,
 * and loginEnded gives everyone waiting the same outcome. A call gets the common fields, is
 * entered in pending_ by start, and is taken out by ended or timedOut, whichever comes first, so
 * the other finds nothing to answer. composeAndPost joins the two: login, compose screen, then
 * postTweet. Timers, requests and screens reach the engine through weak_from_this, so it has to be
 * owned by a shared_ptr.
 */
#include "platform/tencent/TCWBEngine.h"

#include <cmath>

#include <utility>

#include "platform/foundation/Console.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UrlBuilder.h"
#include "platform/net/FormRequest.h"
#include "platform/tencent/TCWBAnswer.h"
#include "platform/tencent/TCWBComposeViewController.h"
#include "platform/tencent/TCWBDeviceAddress.h"
#include "platform/tencent/TCWBLoginViewController.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

namespace platform {

namespace {

// credentials() returns a reference, so having no usable login needs an object that outlives the
// call. Its empty token is what isLoggedIn tests.
const TCWBCredentials kNoLogin;

// Makes 32 hex digits of 4 bits each, 128 bits in all. The index has to stay within 0 to 15, the
// length of the digit table.
std::string randomState() {
    static const char* hex = "0123456789abcdef";
    std::string state;
    for (int i = 0; i < 32; ++i)
        state += hex[randomUniform(16)];
    return state;
}

double now() {
    return Date::now().timeIntervalSince1970();
}

}  // namespace

TCWBEngine::TCWBEngine(std::string appKey, std::string appSecret, std::string redirectUri,
                       std::string apiBaseUrl, std::shared_ptr<SecretStore> store)
    : appKey_(std::move(appKey)),
      appSecret_(std::move(appSecret)),
      redirectUri_(std::move(redirectUri)),
      apiBaseUrl_(std::move(apiBaseUrl)),
      ip_(tcwbDeviceAddress()),
      store_(std::move(store)) {}

// Detaches requests and timers that others may still hold. The callbacks of calls still pending
// are dropped without being run.
TCWBEngine::~TCWBEngine() {
    for (auto& [id, call] : pending_) {
        call.request->clearDelegatesAndCancel();
        if (call.limit)
            call.limit->invalidate();
    }
}

void TCWBEngine::setRootViewController(const std::shared_ptr<ViewController>& controller) {
    root_ = controller;
}

// Reads the store on first use and answers from memory afterwards. The expiry is tested on each
// call, so a login lapses while the program runs without anything clearing it: with expiresAt 1000
// it is usable at 999 and gone at 1000.
const TCWBCredentials& TCWBEngine::credentials() const {
    if (!credentials_) {
        SecretStore* store = store_ ? store_.get() : SecretStore::shared().get();
        credentials_ = store ? TCWBCredentials::load(*store) : std::nullopt;
        // An engaged but empty value means that the store was asked and had no login; left
        // disengaged, each accessor would read the store again.
        if (!credentials_)
            credentials_ = TCWBCredentials{};
    }
    if (credentials_->accessToken.empty() || credentials_->isExpired(now()))
        return kNoLogin;
    return *credentials_;
}

const std::string& TCWBEngine::accessToken() const {
    return credentials().accessToken;
}
const std::string& TCWBEngine::openId() const {
    return credentials().openId;
}
const std::string& TCWBEngine::openKey() const {
    return credentials().openKey;
}
const std::string& TCWBEngine::name() const {
    return credentials().name;
}
const std::string& TCWBEngine::nick() const {
    return credentials().nick;
}
double TCWBEngine::expireTime() const {
    return credentials().expiresAt;
}

void TCWBEngine::logOut() {
    // Set to an empty login instead of reset: a disengaged value would make credentials() load
    // from the store again, and bring the login back if the removal below failed.
    credentials_ = TCWBCredentials{};
    SecretStore* store = store_ ? store_.get() : SecretStore::shared().get();
    if (store)
        TCWBCredentials::remove(*store);
}

void TCWBEngine::forgetTokenIfCurrent(const std::string& token) {
    // Compares with the token the failed call carried, because the answer may be late. If a call
    // went out with token A and the user has since logged in with token B, the refusal of A must
    // not sign B out.
    if (!token.empty() && credentials_ && credentials_->accessToken == token) {
        console("Tencent login refused by the service; signing out");
        logOut();
    }
}

void TCWBEngine::later(std::function<void(TCWBEngine&)> work) {
    std::weak_ptr<TCWBEngine> weak = weak_from_this();
    RunLoop::main().post([weak, work = std::move(work)] {
        if (auto self = weak.lock())
            work(*self);
    });
}

std::shared_ptr<ViewController> TCWBEngine::topmostScreen() const {
    auto screen = root_.lock();
    // The login screen is going away by the time anything is shown after it.
    while (screen && screen->modalViewController() &&
           !std::dynamic_pointer_cast<TCWBLoginViewController>(screen->modalViewController()))
        screen = screen->modalViewController();
    return screen;
}

// --- login -------------------------------------------------------------------------------

void TCWBEngine::logIn(TCWBLoginCallbacks callbacks) {
    if (isLoggedIn()) {
        // Posted, not called here, so the caller's own code after logIn runs before its success
        // callback.
        later([callbacks = std::move(callbacks)](TCWBEngine&) {
            if (callbacks.success)
                callbacks.success();
        });
        return;
    }
    loginWaiters_.push_back(std::move(callbacks));
    // One waiter means that no login was under way. Later ones find the list filled and share the
    // outcome of the screen already asked for.
    if (loginWaiters_.size() == 1)
        showLogin();
}

void TCWBEngine::showLogin() {
    auto root = topmostScreen();
    if (!root) {
        // Ends through loginEnded so that the waiter list is emptied. A list left filled would
        // keep every later logIn from showing a screen. Logins asked for before the loop gets here
        // fail along with this one.
        later([](TCWBEngine& self) {
            self.loginEnded(TCWBError{kTCWBLoginErrorDomain, kTCWBErrorNoPresentingScreen,
                                      "no screen to show the login over"});
        });
        return;
    }
    // Made afresh for each screen and sent along as "state"; loginAnswered accepts only an answer
    // that brings the same value back.
    loginState_ = randomState();
    std::string address = UrlBuilder(apiBaseUrl_, "/cgi-bin/oauth2/authorize")
                              .addQuery("client_id", appKey_)
                              .addQuery("response_type", "token")
                              .addQuery("redirect_uri", redirectUri_)
                              .addQuery("state", loginState_)
                              .text();
    std::weak_ptr<TCWBEngine> weak = weak_from_this();
    auto screen = std::make_shared<TCWBLoginViewController>(
        address, redirectUri_,
        [weak](const std::map<std::string, std::string>& values) {
            if (auto self = weak.lock())
                self->loginAnswered(values);
        },
        [weak] {
            // Also from the screen's destructor: the outcome goes out from the main loop.
            if (auto self = weak.lock()) {
                self->later([](TCWBEngine& engine) {
                    engine.loginEnded(TCWBError{kTCWBLoginErrorDomain, kTCWBErrorLoginCancelled,
                                                "login cancelled"});
                });
            }
        });
    // Held weakly, so the engine does not keep the screen alive; loginEnded checks whether it
    // still exists before dismissing it.
    loginScreen_ = screen;
    root->presentModalViewController(screen, true);
}

// Turns the values of the redirect into a login or an error. The state is compared before anything
// else is read, so an answer to another login can neither store a token nor choose the error text.
void TCWBEngine::loginAnswered(const std::map<std::string, std::string>& values) {
    // An absent key reads as empty, so the tests below treat missing and empty values alike.
    auto value = [&](const char* key) {
        auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    };
    std::optional<TCWBError> error;
    if (value("state") != loginState_) {
        error = TCWBError{kTCWBLoginErrorDomain, kTCWBErrorLoginStateMismatch,
                          "the login answer is not for this login"};
    } else if (value("access_token").empty() || value("openid").empty()) {
        // "errorCode" goes before "error"; with neither, a fixed text becomes the message.
        std::string code = value("errorCode").empty() ? value("error") : value("errorCode");
        error = TCWBError{kTCWBLoginErrorDomain, kTCWBErrorLoginRefused,
                          code.empty() ? "no token in the login answer" : code};
    } else {
        TCWBCredentials made;
        made.accessToken = value("access_token");
        made.openId = value("openid");
        made.openKey = value("openkey");
        made.name = value("name");
        made.nick = value("nick");
        double lifetime = 0;
        try {
            // stod throws on empty text, on text that does not start with a number and on a number
            // out of range. All of these count as a lifetime of 0.
            lifetime = std::stod(value("expires_in"));
        } catch (...) {
            lifetime = 0;
        }
        // "nan" and "inf" read as numbers too: a lifetime that is none ends the login at once.
        if (!std::isfinite(lifetime))
            lifetime = 0;
        // The service gives a duration, while the stored value is a point in time: "3600" answered
        // at 1000 gives 4600. A lifetime of 0 gives 1000, which isExpired already takes as past.
        made.expiresAt = now() + lifetime;
        // A fresh login does not pass through TCWBCredentials::load, which registers these two for
        // a stored one, so it is done here as well.
        addConsoleSecret(made.accessToken);
        addConsoleSecret(made.openKey);
        SecretStore* store = store_ ? store_.get() : SecretStore::shared().get();
        // The result is not looked at: a login that could not be stored still works from memory.
        if (store)
            made.save(*store);
        credentials_ = std::move(made);
        // Asks through credentials(), which applies the expiry test, so a login with no lifetime
        // left is reported as a failure and not as a success whose token reads as empty.
        if (!isLoggedIn()) {
            error = TCWBError{kTCWBLoginErrorDomain, kTCWBErrorLoginRefused,
                              "the login has already expired"};
        }
    }
    loginState_.clear();
    // Posted so that the login screen's callback has returned before loginEnded dismisses that
    // screen.
    later([error](TCWBEngine& self) { self.loginEnded(error); });
}

// Closes the login screen and then answers the waiters; no error means success.
void TCWBEngine::loginEnded(std::optional<TCWBError> error) {
    // The screen can report a cancel after its login has been settled, for instance from its
    // destructor. With nobody waiting, that late report changes nothing.
    if (loginWaiters_.empty())
        return;
    // A screen that is no longer presented is left alone, since there is nothing to dismiss.
    if (auto screen = loginScreen_.lock(); screen && screen->presentingViewController())
        screen->dismissModalViewControllerAnimated(true);
    loginScreen_.reset();
    loginState_.clear();
    // The list is taken out before any callback runs. A callback that calls logIn again then finds
    // an empty list and starts a new login, instead of growing the vector this loop walks.
    std::vector<TCWBLoginCallbacks> waiters = std::move(loginWaiters_);
    loginWaiters_.clear();
    for (auto& waiter : waiters) {
        if (error && waiter.failure)
            waiter.failure(*error);
        else if (!error && waiter.success)
            waiter.success();
    }
}

// --- calls -------------------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> TCWBEngine::commonFields(
    const std::string& format) const {
    // The login is read at the moment the fields are built. When there is none, or it has expired,
    // "access_token" and "openid" go out empty.
    return {{"format", format},
            {"oauth_consumer_key", appKey_},
            {"access_token", accessToken()},
            {"openid", openId()},
            {"clientip", ip_},
            {"oauth_version", "2.a"},
            {"scope", "all"}};
}

// A path is given without a leading slash: "t/add" becomes "/api/t/add" under the base address.
std::string TCWBEngine::apiAddress(const std::string& path) const {
    return UrlBuilder(apiBaseUrl_, "/api/" + path).text();
}

// Sends the fields in the query of the address, where postTweet puts them in the request's body.
void TCWBEngine::get(const std::string& path,
                     std::vector<std::pair<std::string, std::string>> fields,
                     TCWBCallbacks callbacks) {
    UrlBuilder address(apiBaseUrl_, "/api/" + path);
    for (const auto& [key, value] : fields)
        address.addQuery(key, value);
    start(HttpRequest::requestWithUrl(address.text()), std::move(callbacks));
}

// Registers the call under a new id and sends it. The handlers carry the id and not the request,
// so a request does not keep itself alive through its own handlers.
void TCWBEngine::start(std::shared_ptr<HttpRequest> request, TCWBCallbacks callbacks) {
    std::uint64_t id = nextCall_++;
    request->setTimeOutSeconds(kCallTimeOutSeconds);
    std::weak_ptr<TCWBEngine> weak = weak_from_this();
    // Finishing and failing share one handler, because ended() lets readTCWBAnswer tell them apart
    // from the request itself.
    auto done = [weak, id](HttpRequest&) {
        if (auto self = weak.lock())
            self->ended(id);
    };
    request->onFinished = done;
    request->onFailed = done;
    PendingCall& call = pending_[id];
    call.request = request;
    call.callbacks = std::move(callbacks);
    // Kept with the call because the current login may have changed by the time the answer
    // arrives; see forgetTokenIfCurrent.
    call.token = accessToken();
    // Bounds the call as a whole, beside the time-out set on the request itself.
    call.limit = Timer::scheduled(kCallTimeOutSeconds, false, [weak, id](Timer&) {
        if (auto self = weak.lock())
            self->timedOut(id);
    });
    // Comes last, so the entry, its callbacks and its timer are in place before an answer can look
    // for them.
    request->startAsynchronous();
}

// Answers a call whose request has finished or failed. An id that is not found belongs to a call
// that timedOut has already answered.
void TCWBEngine::ended(std::uint64_t id) {
    auto found = pending_.find(id);
    if (found == pending_.end())
        return;
    // Moved out and erased before any callback runs, so a callback can start further calls and
    // pendingCallCount no longer counts this one.
    PendingCall call = std::move(found->second);
    pending_.erase(found);
    if (call.limit)
        call.limit->invalidate();
    TCWBAnswer answer = readTCWBAnswer(*call.request);
    if (auto* error = std::get_if<TCWBError>(&answer)) {
        console("Tencent call failed: " + error->domain + " " + std::to_string(error->code));
        // The login is dropped before the failure callback, so a callback that calls logIn gets
        // the login page and not the refused token.
        if (error->isAuthorisationError())
            forgetTokenIfCurrent(call.token);
        if (call.callbacks.failure)
            call.callbacks.failure(*error);
    } else if (call.callbacks.success) {
        call.callbacks.success(std::get<Dictionary>(answer));
    }
}

void TCWBEngine::timedOut(std::uint64_t id) {
    auto found = pending_.find(id);
    if (found == pending_.end())
        return;
    PendingCall call = std::move(found->second);
    pending_.erase(found);
    // The entry is already gone from pending_, and the handlers are cleared as well, so cancelling
    // cannot lead to a second answer.
    call.request->clearDelegatesAndCancel();
    if (call.callbacks.failure) {
        call.callbacks.failure(
            TCWBError{kTCWBNetworkErrorDomain, kTCWBErrorTimedOut, "the request timed out"});
    }
}

void TCWBEngine::getUserTimeline(const TCWBTimelineQuery& query, TCWBCallbacks callbacks) {
    if (query.fopenid.empty() && query.name.empty()) {
        later([callbacks = std::move(callbacks)](TCWBEngine&) {
            if (callbacks.failure)
                callbacks.failure(
                    TCWBError{kTCWBApiErrorDomain, kTCWBErrorMissingAccount, "no account"});
        });
        return;
    }
    auto fields = commonFields(query.format);
    fields.emplace_back("pageflag", std::to_string(query.pageFlag));
    // An empty page time or last id is sent as "0", so a default query asks with pageflag 0,
    // pagetime 0, reqnum 30 and lastid 0.
    fields.emplace_back("pagetime", query.pageTime.empty() ? "0" : query.pageTime);
    fields.emplace_back("reqnum", std::to_string(query.reqNum));
    fields.emplace_back("lastid", query.lastId.empty() ? "0" : query.lastId);
    // Exactly one of the two names the account; the open id wins when both are set.
    if (!query.fopenid.empty())
        fields.emplace_back("fopenid", query.fopenid);
    else
        fields.emplace_back("name", query.name);
    fields.emplace_back("type", std::to_string(query.type));
    fields.emplace_back("contenttype", std::to_string(query.contentType));
    get("statuses/user_timeline", std::move(fields), std::move(callbacks));
}

void TCWBEngine::getReList(const TCWBReListQuery& query, TCWBCallbacks callbacks) {
    if (query.rootId.empty()) {
        later([callbacks = std::move(callbacks)](TCWBEngine&) {
            // Shares its code with the missing account of getUserTimeline; the message is what
            // tells them apart.
            if (callbacks.failure)
                callbacks.failure(
                    TCWBError{kTCWBApiErrorDomain, kTCWBErrorMissingAccount, "no tweet"});
        });
        return;
    }
    auto fields = commonFields(query.format);
    fields.emplace_back("flag", std::to_string(query.flag));
    fields.emplace_back("rootid", query.rootId);
    fields.emplace_back("pageflag", std::to_string(query.pageFlag));
    fields.emplace_back("pagetime", query.pageTime.empty() ? "0" : query.pageTime);
    fields.emplace_back("reqnum", std::to_string(query.reqNum));
    fields.emplace_back("twitterid", query.twitterId.empty() ? "0" : query.twitterId);
    get("t/re_list", std::move(fields), std::move(callbacks));
}

void TCWBEngine::postTweet(const std::string& text, const std::shared_ptr<const Image>& picture,
                           TCWBCallbacks callbacks) {
    std::optional<Bytes> jpeg;
    if (picture)
        jpeg = picture->jpegRepresentation(0.8);
    // The path and the file part below both depend on `jpeg`, so "t/add_pic" is not called without
    // its "pic" part.
    auto request = FormRequest::requestWithUrl(apiAddress(jpeg ? "t/add_pic" : "t/add"));
    for (auto& [key, value] : commonFields("json"))
        request->addPostValue(key, value);
    request->addPostValue("content", text);
    if (jpeg)
        request->addData(std::move(*jpeg), "picture.jpg", "image/jpeg", "pic");
    start(request, std::move(callbacks));
}

void TCWBEngine::composeAndPost(const std::string& text,
                                const std::shared_ptr<const Image>& picture,
                                std::function<void()> onStart, TCWBCallbacks callbacks) {
    std::weak_ptr<TCWBEngine> weak = weak_from_this();
    // Both login callbacks need the same callbacks and only one of them will run, so they share
    // one copy.
    auto shared = std::make_shared<TCWBCallbacks>(std::move(callbacks));
    logIn({[weak, text, picture, onStart, shared] {
               if (auto self = weak.lock())
                   self->presentCompose(text, picture, onStart, *shared);
           },
           [shared](const TCWBError& error) {
               if (shared->failure)
                   shared->failure(error);
           }});
}

// Runs once the login has succeeded, and looks the presenter up at that point, since the screens
// may have changed while the login page was up.
void TCWBEngine::presentCompose(const std::string& text,
                                const std::shared_ptr<const Image>& picture,
                                std::function<void()> onStart, TCWBCallbacks callbacks) {
    auto root = topmostScreen();
    if (!root) {
        if (callbacks.failure) {
            // Called directly and not through later(): this already runs from a login callback
            // posted to the main loop, so composeAndPost has returned.
            callbacks.failure(TCWBError{kTCWBLoginErrorDomain, kTCWBErrorNoPresentingScreen,
                                        "no screen to show the compose screen over"});
        }
        return;
    }
    std::weak_ptr<TCWBEngine> weak = weak_from_this();
    std::weak_ptr<ViewController> presenter = root;
    // Serves both buttons. It is the whole of the cancel action, which is why cancelling reaches
    // neither callback.
    auto close = [presenter] {
        if (auto shown = presenter.lock())
            shown->dismissModalViewControllerAnimated(true);
    };
    auto screen = std::make_shared<TCWBComposeViewController>(
        text, picture,
        [weak, picture, onStart, callbacks, close](const std::string& content) {
            // The dismissal starts first, then onStart runs, then the tweet is posted, so onStart
            // comes before either outcome.
            close();
            if (onStart)
                onStart();
            if (auto self = weak.lock())
                self->postTweet(content, picture, callbacks);
        },
        close);
    root->presentModalViewController(screen, true);
}

}  // namespace platform
