/*
 * Bridges the microblog client and the rest of the program: calls go in as plain methods, and
 * results come out as notifications. One shared object owns a WeiBoHttpManager and is also its
 * delegate. A request method hands its arguments straight to the client and returns nothing; the
 * answer arrives later in a didGet-style callback, which posts it to the default notification
 * center. Observers therefore match an answer to its request by the notification's name and user
 * information. Failed requests do not come through these callbacks, since the client posts its own
 * notification for them.
 */
#include "microblog/sina/WeiBoMessageManager.h"

#include <mutex>

#include "microblog/sina/SinaSession.h"
#include "microblog/sina/Status.h"
#include "microblog/sina/User.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

namespace microblog {

namespace {

// Every callback ends here, so all results have one shape: the parsed result is the notification's
// object and the request's parameters are its user information. The object is taken by value, so a
// callback can pass its const argument and the copy made for the call is then moved on.
void postResult(const char* name, platform::Value object, const platform::Dictionary& request) {
    platform::NotificationCenter::defaultCenter().post(name, std::move(object), request);
}

// Makes the upcast to platform::Object a step of its own. Going from a User or Status pointer
// directly to a Value would need two user-defined conversions in a row, which C++ does not do
// implicitly.
platform::Value objectOf(const std::shared_ptr<platform::Object>& record) {
    return record;
}

}  // namespace

// The static pointer keeps the object alive until the program ends. The lock covers only the check
// and the creation, so two first callers cannot build two objects; it does not protect later calls
// on the returned object.
std::shared_ptr<WeiBoMessageManager> WeiBoMessageManager::getInstance() {
    static std::mutex mutex;
    static std::shared_ptr<WeiBoMessageManager> instance;
    std::lock_guard lock(mutex);
    if (!instance) {
        instance = std::make_shared<WeiBoMessageManager>();
        // This needs an existing shared_ptr, because the client takes its delegate as a weak_ptr,
        // so it cannot move into the constructor. The weak link also avoids an ownership cycle:
        // this object owns the client, not the reverse.
        instance->httpManager_ = WeiBoHttpManager::initWithDelegate(instance);
        // The client comes with its queue made but not started, so it is started here, before any
        // caller can add a request.
        instance->httpManager_->start();
    }
    return instance;
}

// Only compares the stored expiry with the clock and starts no renewal. A missing date counts as
// expired, and so does the exact moment of expiry: with a stored value of 1000, a clock at 999
// gives false, while 1000 or 1001 gives true.
bool WeiBoMessageManager::isNeedToRefreshTheToken() {
    auto date = platform::UserDefaults::standardUserDefaults()->dateForKey(kSinaExpirationDateKey);
    return !date || !(*date > platform::Date::now().timeIntervalSince1970());
}

// This and the request methods below use httpManager_ without a check, so the object must come
// from getInstance(), which sets it.
void WeiBoMessageManager::getPublicTimelineWithCount(int count, int page) {
    httpManager_->getPublicTimelineWithCount(count, page);
}
void WeiBoMessageManager::getUserID() {
    httpManager_->getUserID();
}
void WeiBoMessageManager::getUserInfoWithUserID(std::int64_t uid) {
    httpManager_->getUserInfoWithUserID(uid);
}
void WeiBoMessageManager::getCommentListWithID(std::int64_t statusId) {
    httpManager_->getCommentListWithID(statusId);
}
void WeiBoMessageManager::getBilateralIdListAll(std::int64_t uid, int sort) {
    httpManager_->getBilateralIdListAll(uid, sort);
}
void WeiBoMessageManager::getBilateralIdList(std::int64_t uid, int count, int page, int sort) {
    httpManager_->getBilateralIdList(uid, count, page, sort);
}
void WeiBoMessageManager::getBilateralUserList(std::int64_t uid, int count, int page, int sort) {
    httpManager_->getBilateralUserList(uid, count, page, sort);
}
void WeiBoMessageManager::getBilateralUserListAll(std::int64_t uid, int sort) {
    httpManager_->getBilateralUserListAll(uid, sort);
}
void WeiBoMessageManager::getFollowingUserList(std::int64_t uid, int count, int cursor) {
    httpManager_->getFollowingUserList(uid, count, cursor);
}
void WeiBoMessageManager::getFollowedUserList(std::int64_t uid, int count, int cursor) {
    httpManager_->getFollowedUserList(uid, count, cursor);
}
void WeiBoMessageManager::followByUserID(std::int64_t uid) {
    httpManager_->followByUserID(uid);
}
void WeiBoMessageManager::followByUserName(const std::string& screenName) {
    httpManager_->followByUserName(screenName);
}
void WeiBoMessageManager::unfollowByUserID(std::int64_t uid) {
    httpManager_->unfollowByUserID(uid);
}
void WeiBoMessageManager::unfollowByUserName(const std::string& screenName) {
    httpManager_->unfollowByUserName(screenName);
}
void WeiBoMessageManager::getTrendStatues(const std::string& trendName) {
    httpManager_->getTrendStatues(trendName);
}
void WeiBoMessageManager::followTrend(const std::string& trendName) {
    httpManager_->followTrend(trendName);
}
// Unfollowing needs the numeric id, whereas followTrend() takes the name. That id is delivered as
// the object of kMMSinaGotTrendIDAfterFollowed, so a caller that wants to unfollow later should
// keep it.
void WeiBoMessageManager::unfollowTrend(std::int64_t trendId) {
    httpManager_->unfollowTrend(trendId);
}
void WeiBoMessageManager::postWithText(const std::string& text) {
    httpManager_->postWithText(text);
}
// The picture bytes are moved on, so passing through this layer adds no further copy of the image.
void WeiBoMessageManager::postWithText(const std::string& text, platform::Bytes pngData) {
    httpManager_->postWithText(text, std::move(pngData));
}
// Values pass through unchanged, including negative ones, which the client leaves out. With
// sinceID, maxID, baseApp and feature at -1, count 20 and page 1, only count and page limit the
// request.
void WeiBoMessageManager::getHomeLine(std::int64_t sinceID, std::int64_t maxID, int count, int page,
                                      int baseApp, int feature) {
    httpManager_->getHomeLine(sinceID, maxID, count, page, baseApp, feature);
}
// Despite the method's name, the user is chosen by screen name, not by numeric id.
void WeiBoMessageManager::getUserStatusUserID(const std::string& screenName, std::int64_t sinceID,
                                              std::int64_t maxID, int count, int page, int baseApp,
                                              int feature) {
    httpManager_->getUserStatusUserID(screenName, sinceID, maxID, count, page, baseApp, feature);
}
void WeiBoMessageManager::repost(const std::string& statusId, const std::string& content,
                                 int withComment) {
    httpManager_->repost(statusId, content, withComment);
}
void WeiBoMessageManager::getHotRepostDaily(int count) {
    httpManager_->getHotRepostDaily(count);
}
void WeiBoMessageManager::getHotCommnetDaily(int count) {
    httpManager_->getHotCommnetDaily(count);
}
void WeiBoMessageManager::getUnreadCount(const std::string& uid) {
    httpManager_->getUnreadCount(uid);
}

void WeiBoMessageManager::didGetPublicTimelineWithStatues(const platform::List& posts,
                                                          const Request& request) {
    postResult(kMMSinaGotPublicTimeLine, posts, request);
}
void WeiBoMessageManager::didGetUserID(const std::string& uid, const Request& request) {
    postResult(kMMSinaGotUserID, uid, request);
}
void WeiBoMessageManager::didGetUserInfo(const std::shared_ptr<User>& user,
                                         const Request& request) {
    postResult(kMMSinaGotUserInfo, objectOf(user), request);
}
void WeiBoMessageManager::didGetCommentList(const platform::Dictionary& result,
                                            const Request& request) {
    postResult(kMMSinaGotCommentList, result, request);
}
void WeiBoMessageManager::didGetBilateralIdList(const platform::Value& ids,
                                                const Request& request) {
    postResult(kMMSinaGotBilateralIdList, ids, request);
}
void WeiBoMessageManager::didGetBilateralUserList(const platform::List& users,
                                                  const Request& request) {
    postResult(kMMSinaGotBilateralUserList, users, request);
}
void WeiBoMessageManager::didGetFollowingUsersList(const platform::List& users,
                                                   const Request& request) {
    postResult(kMMSinaGotFollowingUserList, users, request);
}
void WeiBoMessageManager::didGetFollowedUsersList(const platform::List& users,
                                                  const Request& request) {
    postResult(kMMSinaGotFollowedUserList, users, request);
}
void WeiBoMessageManager::didGetTrendStatues(const platform::List& posts, const Request& request) {
    postResult(kMMSinaGotTrendStatues, posts, request);
}
void WeiBoMessageManager::didFollowByUserIDWithResult(const platform::Dictionary& result,
                                                      const Request& request) {
    postResult(kMMSinaFollowedByUserIDWithResult, result, request);
}
void WeiBoMessageManager::didUnfollowByUserIDWithResult(const platform::Dictionary& result,
                                                        const Request& request) {
    // This constant lacks the kMMSina prefix that the other result names here share, so a search
    // by that prefix misses it.
    postResult(kUnfollowedByUserIDWithResult, result, request);
}
void WeiBoMessageManager::didGetTrendIDAfterFollowed(std::int64_t topicId, const Request& request) {
    postResult(kMMSinaGotTrendIDAfterFollowed, topicId, request);
}
// A false result is posted under the same name as a true one, so observers must read the object
// and not take the notification itself as success.
void WeiBoMessageManager::didGetTrendResultAfterUnfollowed(bool result, const Request& request) {
    postResult(kMMSinaGotTrendResultAfterUnfollowed, result, request);
}
void WeiBoMessageManager::didGetPostResult(const std::shared_ptr<Status>& post,
                                           const Request& request) {
    postResult(kMMSinaGotPostResult, objectOf(post), request);
}
void WeiBoMessageManager::didGetHomeLine(const platform::List& posts, const Request& request) {
    // An empty list posts nothing, unlike the other list callbacks, which post empty lists too. An
    // observer of kMMSinaGotHomeLine can thus count on at least one post, but gets no signal from
    // this callback when there are none.
    if (!posts.empty())
        postResult(kMMSinaGotHomeLine, posts, request);
}
void WeiBoMessageManager::didGetUserStatus(const platform::List& posts, const Request& request) {
    postResult(kMMSinaGotUserStatus, posts, request);
}
void WeiBoMessageManager::didRepost(const std::shared_ptr<Status>& post, const Request& request) {
    postResult(kMMSinaGotRepost, objectOf(post), request);
}
void WeiBoMessageManager::didGetHotRepostDaily(const platform::List& posts,
                                               const Request& request) {
    postResult(kMMSinaGotHotRepostDaily, posts, request);
}
void WeiBoMessageManager::didGetHotCommentDaily(const platform::List& posts,
                                                const Request& request) {
    postResult(kMMSinaGotHotCommentDaily, posts, request);
}
void WeiBoMessageManager::didGetUnreadCount(const platform::Dictionary& answer,
                                            const Request& request) {
    postResult(kMMSinaGotUnreadCount, answer, request);
}

}  // namespace microblog
