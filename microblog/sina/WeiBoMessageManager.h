#pragma once
// The Sina screens' one entry into the web API client: a process-wide instance that owns one
// client, forwards every request to it and posts every result as a notification on the
// default centre, with the result as the object and the request's parameters (and its
// "requestType") as the user information, so a screen can drop answers that are not for it.
// It also answers whether the stored token must be renewed. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "microblog/sina/WeiBoHttpDelegate.h"
#include "microblog/sina/WeiBoHttpManager.h"

namespace microblog {

// The facade's notifications, in the order of the client's delegate operations.
inline constexpr const char* kMMSinaGotPublicTimeLine = "MMSinaGotPublicTimeLine";
inline constexpr const char* kMMSinaGotUserID = "MMSinaGotUserID";
inline constexpr const char* kMMSinaGotUserInfo = "MMSinaGotUserInfo";
inline constexpr const char* kMMSinaGotCommentList = "MMSinaGotCommentList";
inline constexpr const char* kMMSinaGotBilateralIdList = "MMSinaGotBilateralIdList";
inline constexpr const char* kMMSinaGotBilateralUserList = "MMSinaGotBilateralUserList";
inline constexpr const char* kMMSinaGotFollowingUserList = "MMSinaGotFollowingUserList";
inline constexpr const char* kMMSinaGotFollowedUserList = "MMSinaGotFollowedUserList";
inline constexpr const char* kMMSinaGotTrendStatues = "MMSinaGotTrendStatues";
inline constexpr const char* kMMSinaFollowedByUserIDWithResult = "MMSinaFollowedByUserIDWithResult";
inline constexpr const char* kUnfollowedByUserIDWithResult = "UnfollowedByUserIDWithResult";
inline constexpr const char* kMMSinaGotTrendIDAfterFollowed = "MMSinaGotTrendIDAfterFollowed";
inline constexpr const char* kMMSinaGotTrendResultAfterUnfollowed =
    "MMSinaGotTrendResultAfterUnfollowed";
inline constexpr const char* kMMSinaGotPostResult = "MMSinaGotPostResult";
inline constexpr const char* kMMSinaGotHomeLine = "MMSinaGotHomeLine";
inline constexpr const char* kMMSinaGotUserStatus = "MMSinaGotUserStatus";
inline constexpr const char* kMMSinaGotRepost = "MMSinaGotRepost";
inline constexpr const char* kMMSinaGotHotRepostDaily = "MMSinaGotHotRepostDaily";
inline constexpr const char* kMMSinaGotHotCommentDaily = "MMSinaGotHotCommentDaily";
inline constexpr const char* kMMSinaGotUnreadCount = "MMSinaGotUnreadCount";

class WeiBoMessageManager final : public WeiBoHttpDelegate,
                                  public std::enable_shared_from_this<WeiBoMessageManager> {
  public:
    // The shared instance, made (and its client started) on first use.
    static std::shared_ptr<WeiBoMessageManager> getInstance();

    // True unless "SinaExpirationDate" holds a time later than now (equal counts as expired).
    static bool isNeedToRefreshTheToken();

    WeiBoHttpManager& httpManager() { return *httpManager_; }

    std::string getOauthCodeUrl() const { return httpManager_->getOauthCodeUrl(); }
    void getPublicTimelineWithCount(int count, int page);
    void getUserID();
    void getUserInfoWithUserID(std::int64_t uid);
    void getCommentListWithID(std::int64_t statusId);
    void getBilateralIdListAll(std::int64_t uid, int sort);
    void getBilateralIdList(std::int64_t uid, int count, int page, int sort);
    void getBilateralUserList(std::int64_t uid, int count, int page, int sort);
    void getBilateralUserListAll(std::int64_t uid, int sort);
    void getFollowingUserList(std::int64_t uid, int count, int cursor);
    void getFollowedUserList(std::int64_t uid, int count, int cursor);
    void followByUserID(std::int64_t uid);
    void followByUserName(const std::string& screenName);
    void unfollowByUserID(std::int64_t uid);
    void unfollowByUserName(const std::string& screenName);
    void getTrendStatues(const std::string& trendName);
    void followTrend(const std::string& trendName);
    void unfollowTrend(std::int64_t trendId);
    void postWithText(const std::string& text);
    void postWithText(const std::string& text, platform::Bytes pngData);
    void getHomeLine(std::int64_t sinceID, std::int64_t maxID, int count, int page, int baseApp,
                     int feature);
    void getUserStatusUserID(const std::string& screenName, std::int64_t sinceID,
                             std::int64_t maxID, int count, int page, int baseApp, int feature);
    void repost(const std::string& statusId, const std::string& content, int withComment);
    void getHotRepostDaily(int count);
    void getHotCommnetDaily(int count);
    void getUnreadCount(const std::string& uid);

    // --- WeiBoHttpDelegate: each result posted under its name ------------------------------
    void didGetPublicTimelineWithStatues(const platform::List&, const Request&) override;
    void didGetUserID(const std::string&, const Request&) override;
    void didGetUserInfo(const std::shared_ptr<User>&, const Request&) override;
    void didGetCommentList(const platform::Dictionary&, const Request&) override;
    void didGetBilateralIdList(const platform::Value&, const Request&) override;
    void didGetBilateralUserList(const platform::List&, const Request&) override;
    void didGetFollowingUsersList(const platform::List&, const Request&) override;
    void didGetFollowedUsersList(const platform::List&, const Request&) override;
    void didGetTrendStatues(const platform::List&, const Request&) override;
    void didFollowByUserIDWithResult(const platform::Dictionary&, const Request&) override;
    void didUnfollowByUserIDWithResult(const platform::Dictionary&, const Request&) override;
    void didGetTrendIDAfterFollowed(std::int64_t, const Request&) override;
    void didGetTrendResultAfterUnfollowed(bool, const Request&) override;
    void didGetPostResult(const std::shared_ptr<Status>&, const Request&) override;
    // Posted only when the list holds at least one post.
    void didGetHomeLine(const platform::List&, const Request&) override;
    // Posted also when the list is empty.
    void didGetUserStatus(const platform::List&, const Request&) override;
    void didRepost(const std::shared_ptr<Status>&, const Request&) override;
    void didGetHotRepostDaily(const platform::List&, const Request&) override;
    void didGetHotCommentDaily(const platform::List&, const Request&) override;
    void didGetUnreadCount(const platform::Dictionary&, const Request&) override;

    WeiBoMessageManager() = default;

  private:
    std::shared_ptr<WeiBoHttpManager> httpManager_;
};

}  // namespace microblog
