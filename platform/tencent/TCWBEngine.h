#pragma once
// The engine of the Tencent microblog client library: one per application, made at launch
// from the application's key, secret, registered redirect address and the open API's address.
//
// Login is the OAuth 2 implicit grant in a web view presented modally over the presenting
// screen (TCWBLoginViewController); a stored, unexpired login is used without asking. The
// login values (token, open id, open key, expiry, name, nick) live only in the secret store
// (TCWBCredentials); an answer that refuses the token removes them, so the next visit logs in
// again.
//
// Every call carries the common fields ("oauth_consumer_key", "access_token", "openid",
// "clientip", "oauth_version" "2.a", "scope" "all") and completes exactly once on the main
// thread, never inside the call that started it: success with the answer's dictionary, or
// failure with a TCWBError. Receivers are held weakly: one that has gone hears nothing. A call
// has an overall limit of kCallTimeOutSeconds. No address, token or key reaches the console.
// Main thread only. The secret is kept for the library's own requests and is never written
// anywhere.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/tencent/TCWBCredentials.h"
#include "platform/tencent/TCWBError.h"

namespace platform {

class FormRequest;
class HttpRequest;
class Image;
class SecretStore;
class Timer;
class ViewController;

// What a call answers to.
struct TCWBCallbacks {
    std::function<void(const Dictionary&)> success;
    std::function<void(const TCWBError&)> failure;

    // Both actions on `receiver`, held weakly.
    template <class T>
    static TCWBCallbacks of(const std::shared_ptr<T>& receiver,
                            void (T::*onSuccess)(const Dictionary&),
                            void (T::*onFailure)(const TCWBError&)) {
        std::weak_ptr<T> weak = receiver;
        return {[weak, onSuccess](const Dictionary& answer) {
                    if (auto target = weak.lock())
                        ((*target).*onSuccess)(answer);
                },
                [weak, onFailure](const TCWBError& error) {
                    if (auto target = weak.lock())
                        ((*target).*onFailure)(error);
                }};
    }
};

// What a login answers to: exactly one of the two.
struct TCWBLoginCallbacks {
    std::function<void()> success;
    std::function<void(const TCWBError&)> failure;

    template <class T>
    static TCWBLoginCallbacks of(const std::shared_ptr<T>& receiver, void (T::*onSuccess)(),
                                 void (T::*onFailure)(const TCWBError&)) {
        std::weak_ptr<T> weak = receiver;
        return {[weak, onSuccess] {
                    if (auto target = weak.lock())
                        ((*target).*onSuccess)();
                },
                [weak, onFailure](const TCWBError& error) {
                    if (auto target = weak.lock())
                        ((*target).*onFailure)(error);
                }};
    }
};

// An account's timeline ("statuses/user_timeline"): by open id (`fopenid`) or by account name.
struct TCWBTimelineQuery {
    std::string format = "json";
    int pageFlag = 0;
    std::string pageTime;  // empty: "0"
    int reqNum = 30;
    std::string lastId = "0";
    std::string fopenid;
    std::string name;
    int type = 0;
    int contentType = 0;
};

// A tweet's relays and comments ("t/re_list"); flag 1 asks for both.
struct TCWBReListQuery {
    std::string format = "json";
    int flag = 1;
    std::string rootId;
    int pageFlag = 0;
    std::string pageTime = "0";
    int reqNum = 10;
    std::string twitterId = "0";
};

class TCWBEngine final : public std::enable_shared_from_this<TCWBEngine> {
  public:
    static constexpr double kCallTimeOutSeconds = 30;
    static constexpr int kMaxTweetUnits = 140;  // UTF-16 code units of a tweet's text

    // `store` null: the process's shared secret store.
    TCWBEngine(std::string appKey, std::string appSecret, std::string redirectUri,
               std::string apiBaseUrl = {}, std::shared_ptr<SecretStore> store = nullptr);
    ~TCWBEngine();
    TCWBEngine(const TCWBEngine&) = delete;
    TCWBEngine& operator=(const TCWBEngine&) = delete;

    const std::string& appKey() const { return appKey_; }
    const std::string& appSecret() const { return appSecret_; }
    const std::string& redirectUri() const { return redirectUri_; }
    const std::string& apiBaseUrl() const { return apiBaseUrl_; }
    // The device address sent as "clientip".
    const std::string& ip() const { return ip_; }

    // The screen the login and compose screens are presented over (held weakly).
    void setRootViewController(const std::shared_ptr<ViewController>& controller);
    std::shared_ptr<ViewController> rootViewController() const { return root_.lock(); }

    // The stored login's values; empty when nobody is logged in or the login has expired.
    const std::string& accessToken() const;
    const std::string& openId() const;
    const std::string& openKey() const;
    const std::string& name() const;
    const std::string& nick() const;
    double expireTime() const;
    bool isLoggedIn() const { return !accessToken().empty(); }
    // Forgets the login (memory and secret store).
    void logOut();

    // A stored, unexpired login succeeds without a screen; else the login page comes up over
    // the presenting screen. While one is up, a second login waits for its outcome.
    void logIn(TCWBLoginCallbacks callbacks);
    template <class T>
    void logInWithDelegate(const std::shared_ptr<T>& receiver, void (T::*onSuccess)(),
                           void (T::*onFailure)(const TCWBError&)) {
        logIn(TCWBLoginCallbacks::of(receiver, onSuccess, onFailure));
    }

    // The calls. An empty account (neither open id nor name) or tweet id sends nothing and
    // fails.
    void getUserTimeline(const TCWBTimelineQuery& query, TCWBCallbacks callbacks);
    void getReList(const TCWBReListQuery& query, TCWBCallbacks callbacks);
    // "t/add_pic" (multipart, the picture as JPEG) or, without a picture, "t/add".
    void postTweet(const std::string& text, const std::shared_ptr<const Image>& picture,
                   TCWBCallbacks callbacks);

    // The library's compose screen over the presenting screen (logging in first when needed):
    // the text prefilled, the picture previewed, 发送 / 取消, at most kMaxTweetUnits. 发送
    // calls `onStart`, closes the screen and posts; 取消 closes it and calls nothing. A login
    // that fails, or no presenting screen, is a failure.
    void composeAndPost(const std::string& text, const std::shared_ptr<const Image>& picture,
                        std::function<void()> onStart, TCWBCallbacks callbacks);
    template <class T>
    void UIPostTweetWithContent(const std::string& text,
                                const std::shared_ptr<const Image>& picture,
                                const std::shared_ptr<T>& receiver, void (T::*onStart)(),
                                void (T::*onSuccess)(const Dictionary&),
                                void (T::*onFailure)(const TCWBError&)) {
        std::weak_ptr<T> weak = receiver;
        composeAndPost(
            text, picture,
            [weak, onStart] {
                if (auto target = weak.lock())
                    ((*target).*onStart)();
            },
            TCWBCallbacks::of(receiver, onSuccess, onFailure));
    }

    // Calls still waiting for their answer.
    std::size_t pendingCallCount() const { return pending_.size(); }

  private:
    struct PendingCall {
        std::shared_ptr<HttpRequest> request;
        std::shared_ptr<Timer> limit;
        TCWBCallbacks callbacks;
        std::string token;  // the token the request carried
    };

    const TCWBCredentials& credentials() const;
    std::vector<std::pair<std::string, std::string>> commonFields(const std::string& format) const;
    std::string apiAddress(const std::string& path) const;
    void get(const std::string& path, std::vector<std::pair<std::string, std::string>> fields,
             TCWBCallbacks callbacks);
    void start(std::shared_ptr<HttpRequest> request, TCWBCallbacks callbacks);
    void ended(std::uint64_t id);
    void timedOut(std::uint64_t id);
    void forgetTokenIfCurrent(const std::string& token);
    // Posts `work` to the main loop unless the engine has gone by then.
    void later(std::function<void(TCWBEngine&)> work);

    // The presenting screen, or the screen it presents modally (and so on), short of a login
    // screen.
    std::shared_ptr<ViewController> topmostScreen() const;
    void showLogin();
    void loginAnswered(const std::map<std::string, std::string>& values);
    void loginEnded(std::optional<TCWBError> error);
    void presentCompose(const std::string& text, const std::shared_ptr<const Image>& picture,
                        std::function<void()> onStart, TCWBCallbacks callbacks);

    std::string appKey_;
    std::string appSecret_;
    std::string redirectUri_;
    std::string apiBaseUrl_;
    std::string ip_;
    std::shared_ptr<SecretStore> store_;
    mutable std::optional<TCWBCredentials> credentials_;
    std::weak_ptr<ViewController> root_;
    std::map<std::uint64_t, PendingCall> pending_;
    std::uint64_t nextCall_ = 1;
    std::vector<TCWBLoginCallbacks> loginWaiters_;
    std::weak_ptr<ViewController> loginScreen_;
    std::string loginState_;
};

}  // namespace platform
