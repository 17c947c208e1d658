#pragma once
// What the Sina web API client hands its delegate: one operation per kind of result, each
// optional (the defaults do nothing). `request` is the request's parameters (the access token
// left out) and its "requestType", so a receiver can tell whose answer it is.

#include <cstdint>
#include <memory>

#include "platform/foundation/Value.h"

namespace microblog {

class Status;
class User;

class WeiBoHttpDelegate {
  public:
    using Request = platform::Dictionary;

    virtual ~WeiBoHttpDelegate() = default;

    virtual void didGetPublicTimelineWithStatues(const platform::List&, const Request&) {}
    virtual void didGetUserID(const std::string&, const Request&) {}
    virtual void didGetUserInfo(const std::shared_ptr<User>&, const Request&) {}
    // {"commentArrary": comment records, "count": the answer's "total_number"}
    virtual void didGetCommentList(const platform::Dictionary&, const Request&) {}
    virtual void didGetBilateralIdList(const platform::Value&, const Request&) {}
    virtual void didGetBilateralUserList(const platform::List&, const Request&) {}
    virtual void didGetFollowingUsersList(const platform::List&, const Request&) {}
    virtual void didGetFollowedUsersList(const platform::List&, const Request&) {}
    virtual void didGetTrendStatues(const platform::List&, const Request&) {}
    // {"result": 0 done or 1 refused, "uid": the user id text when the request had one}
    virtual void didFollowByUserIDWithResult(const platform::Dictionary&, const Request&) {}
    virtual void didUnfollowByUserIDWithResult(const platform::Dictionary&, const Request&) {}
    virtual void didGetTrendIDAfterFollowed(std::int64_t, const Request&) {}
    virtual void didGetTrendResultAfterUnfollowed(bool, const Request&) {}
    virtual void didGetPostResult(const std::shared_ptr<Status>&, const Request&) {}
    virtual void didGetHomeLine(const platform::List&, const Request&) {}
    virtual void didGetUserStatus(const platform::List&, const Request&) {}
    virtual void didRepost(const std::shared_ptr<Status>&, const Request&) {}
    virtual void didGetHotRepostDaily(const platform::List&, const Request&) {}
    virtual void didGetHotCommentDaily(const platform::List&, const Request&) {}
    virtual void didGetUnreadCount(const platform::Dictionary&, const Request&) {}
};

}  // namespace microblog
