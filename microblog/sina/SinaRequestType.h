#pragma once
// The kinds of Sina web API request; each request carries its kind in its user information,
// and the answer is read by it.

namespace microblog {

enum class SinaRequestType : int {
    PublicTimeline = 3,
    UserID = 4,
    UserInfo = 5,
    BilateralIdList = 6,
    BilateralIdListAll = 7,
    BilateralUserList = 8,
    BilateralUserListAll = 9,
    FollowByUserID = 10,
    FollowByUserName = 11,
    UnfollowByUserID = 12,
    UnfollowByUserName = 13,
    TrendStatues = 14,
    FollowTrend = 15,
    UnfollowTrend = 16,
    PostText = 17,
    PostTextAndImage = 18,
    HomeLine = 19,
    CommentList = 20,
    UserStatus = 21,
    Repost = 22,
    FollowingUserList = 23,
    FollowedUserList = 24,
    HotRepostDaily = 25,
    HotCommentDaily = 26,
    UnreadCount = 27,
};

}  // namespace microblog
