#pragma once
// The client of the Sina microblog web API (version 2, HTTPS, JSON answers).
//
// Each request operation reads the access token afresh from the secret store, builds its
// request (query values escaped once, as query components), and adds it to the client's one
// request queue; the answer is parsed, turned into records (Status, User, Comment) and handed
// to the delegate with the request's parameters. Any number of requests may be in flight; each
// carries its kind and parameters in its user information, and nothing else links an answer to
// its request.
//
// Failures: a request that fails on its way (no connection, the 30-second overall limit, a
// redirect) or whose answer is not JSON, lacks what its kind expects or is the service's error
// object in place of a record posts "MMSinaRequestFailed" with the request's parameters as user
// information, so loading states end. An expiry answer ("auth faild!", "expired_token",
// "invalid_access_token") posts "NeedToReLogin" and removes the stored token and account id,
// only while the stored token is the one that request carried.
//
// Neither request addresses nor form bodies are logged: they carry the token and the app key.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "microblog/sina/SinaRequestType.h"
#include "microblog/sina/WeiBoHttpDelegate.h"
#include "platform/foundation/Value.h"

namespace platform {
class HttpRequest;
class RequestQueue;
}  // namespace platform

namespace microblog {

inline constexpr const char* kMMSinaRequestFailed = "MMSinaRequestFailed";
inline constexpr const char* kNeedToReLogin = "NeedToReLogin";

using SinaParameters = std::vector<std::pair<std::string, std::string>>;

class WeiBoHttpManager final : public std::enable_shared_from_this<WeiBoHttpManager> {
    struct Passkey {
        explicit Passkey() = default;
    };

  public:
    static constexpr double kTimeOutSeconds = 30;

    // A client whose queue is made but not started; `delegate` is held weakly.
    static std::shared_ptr<WeiBoHttpManager> initWithDelegate(
        std::weak_ptr<WeiBoHttpDelegate> delegate);
    explicit WeiBoHttpManager(Passkey);
    ~WeiBoHttpManager();
    WeiBoHttpManager(const WeiBoHttpManager&) = delete;
    WeiBoHttpManager& operator=(const WeiBoHttpManager&) = delete;

    void start();
    void pause();
    void resume();
    void cancel();
    bool isRunning() const;

    std::shared_ptr<WeiBoHttpDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WeiBoHttpDelegate> delegate) { delegate_ = std::move(delegate); }
    // The signed-in account's id, as the last "get_uid" answer or the defaults gave it.
    const std::string& userId() const { return userId_; }

    // `base` alone without parameters; otherwise base "?" and the pairs in order, each key and
    // value escaped once as a query component.
    static std::string generateURL(std::string_view base, const SinaParameters* params);
    // The OAuth 2 implicit-grant login page for phones.
    std::string getOauthCodeUrl() const;
    // The "screen_name" or "user_id" value of a form body.
    static std::optional<std::string> extractUsernameFromHTTPBody(std::string_view body);

    // --- requests (the kinds of SinaRequestType) ------------------------------------------
    void getPublicTimelineWithCount(int count, int page);
    void getUserID();
    void getUserInfoWithUserID(std::int64_t uid);
    void getBilateralIdList(std::int64_t uid, int count, int page, int sort);
    void getBilateralIdListAll(std::int64_t uid, int sort);
    void getBilateralUserList(std::int64_t uid, int count, int page, int sort);
    void getBilateralUserListAll(std::int64_t uid, int sort);
    void followByUserID(std::int64_t uid);
    void followByUserName(const std::string& screenName);
    void unfollowByUserID(std::int64_t uid);
    void unfollowByUserName(const std::string& screenName);
    void getTrendStatues(const std::string& trendName);
    void followTrend(const std::string& trendName);
    void unfollowTrend(std::int64_t trendId);
    void postWithText(const std::string& text);
    // `pngData`: the picture as PNG, sent as the file field "pic".
    void postWithText(const std::string& text, platform::Bytes pngData);
    // Negative values are left out of the request.
    void getHomeLine(std::int64_t sinceID, std::int64_t maxID, int count, int page, int baseApp,
                     int feature);
    void getCommentListWithID(std::int64_t statusId);
    void getUserStatusUserID(const std::string& screenName, std::int64_t sinceID,
                             std::int64_t maxID, int count, int page, int baseApp, int feature);
    // Flag 2 comments on the post; 0 and 1 repost it (1 also comments).
    void repost(const std::string& statusId, const std::string& content, int withComment);
    void getFollowingUserList(std::int64_t uid, int count, int cursor);
    void getFollowedUserList(std::int64_t uid, int count, int cursor);
    void getHotRepostDaily(int count);
    void getHotCommnetDaily(int count);
    void getUnreadCount(const std::string& uid);

    // The requests in flight (tests).
    std::size_t requestsCount() const;

  private:
    enum class Api { Current, Older };
    struct Sent {
        SinaRequestType type;
        SinaParameters parameters;  // without the token
        std::string token;
    };

    std::string readToken();
    void refreshUserId();
    void get(SinaRequestType type, std::string_view path, SinaParameters params,
             Api api = Api::Current, bool withToken = true);
    void post(SinaRequestType type, std::string_view path, SinaParameters fields,
              std::optional<platform::Bytes> picture = std::nullopt);
    void enqueue(const std::shared_ptr<platform::HttpRequest>& request, Sent sent);

    void requestFinished(platform::HttpRequest& request);
    void requestFailed(platform::HttpRequest& request);
    void requestRedirected(platform::HttpRequest& request);
    std::optional<Sent> takeSent(platform::HttpRequest& request);
    void dispatch(const Sent& sent, const platform::Value& answer);
    void fail(const Sent& sent, std::string_view reason);

    std::shared_ptr<platform::RequestQueue> requestQueue_;
    std::weak_ptr<WeiBoHttpDelegate> delegate_;
    std::string authToken_;
    std::string userId_;
    std::unordered_map<const platform::HttpRequest*, Sent> sent_;
};

// The request's parameters as the delegate and the notifications carry them.
platform::Dictionary requestDescription(SinaRequestType type, const SinaParameters& parameters);

}  // namespace microblog
