// The Sina client and its facade against the stand-in: every request type's parameters, the
// escaping of values, the notifications with their request's parameters, the expiry answer,
// and the failures that must end loading states.

#include <functional>

#include <gtest/gtest.h>

#include "microblog/sina/Status.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PercentEscape.h"
#include "tests/microblog/sina/SinaTestFixture.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/RecordingObserver.h"

namespace {

using devserver::TextPairs;
using microblog::WeiBoMessageManager;

struct RequestCase {
    const char* name;
    std::function<void(WeiBoMessageManager&)> call;
    const char* method;
    const char* path;
    // Unescaped pairs, compared as an ordered list, so their order here must be the order in which
    // the client sends them.
    TextPairs fields;  // after access_token
};

// Joins the server fixture to the table, so each RequestCase runs as a test of its own with a
// fresh fixture.
class SinaRequests : public SinaTest, public ::testing::WithParamInterface<RequestCase> {};

// Makes the case's call and compares the logged request with the expected pairs. The values are
// compared after decoding: one escaped twice would still hold percent signs, and one not escaped
// at all would be cut at its & or have its + read as a space.
TEST_P(SinaRequests, SendTheirParametersOnceEscaped) {
    const RequestCase& c = GetParam();
    std::string token = signIn();
    c.call(*WeiBoMessageManager::getInstance());
    ASSERT_TRUE(requestLog().waitForSize(1, std::chrono::seconds(10)));
    auto request = requestLog().last();
    EXPECT_EQ(request->method, c.method);
    EXPECT_EQ(request->path, c.path);
    TextPairs expected{{"access_token", token}};
    expected.insert(expected.end(), c.fields.begin(), c.fields.end());
    // A GET carries its parameters in the query and a POST in the form body, so the method decides
    // which is compared. The std::string is needed because == on two char pointers would compare
    // addresses.
    EXPECT_EQ(std::string(c.method) == "GET" ? request->query : request->formFields(), expected);
    settle(0.2);
}

// Holds the characters that careless escaping breaks: multi-byte text, & and = which part the
// fields, + which form decoding turns into a space, and a real space.
const std::string kName = "云溪&高新+区 =";

// Test names come from RequestCase::name, so each must be unique and use only letters, digits and
// underscores. 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; an id
// passed through a double would go out ending in 992. Negative arguments are left out while zero
// is sent: getHomeLine(-1, 0, 5, -1, 1, -1) sends only max_id=0, count=5 and base_app=1 after the
// token. The last argument of repost picks the endpoint: 2 goes to comments/create.json, 1 to
// statuses/repost.json with is_comment=1.
INSTANTIATE_TEST_SUITE_P(
    Types, SinaRequests,
    ::testing::Values(
        RequestCase{"public_timeline",
                    [](auto& m) { m.getPublicTimelineWithCount(20, 2); },
                    "GET",
                    "/2/statuses/public_timeline.json",
                    {{"count", "20"}, {"page", "2"}}},
        RequestCase{
            "get_uid", [](auto& m) { m.getUserID(); }, "GET", "/2/account/get_uid.json", {}},
        RequestCase{"users_show",
                    [](auto& m) { m.getUserInfoWithUserID(9007199254740993); },
                    "GET",
                    "/2/users/show.json",
                    {{"uid", "9007199254740993"}}},
        RequestCase{"bilateral_ids",
                    [](auto& m) { m.getBilateralIdList(7, 50, 2, 1); },
                    "GET",
                    "/2/friendships/friends/bilateral/ids.json",
                    {{"uid", "7"}, {"count", "50"}, {"page", "2"}, {"sort", "1"}}},
        RequestCase{"bilateral_ids_all",
                    [](auto& m) { m.getBilateralIdListAll(7, 0); },
                    "GET",
                    "/2/friendships/friends/bilateral/ids.json",
                    {{"uid", "7"}, {"sort", "0"}}},
        RequestCase{"bilateral",
                    [](auto& m) { m.getBilateralUserList(7, 50, 2, 1); },
                    "GET",
                    "/2/friendships/friends/bilateral.json",
                    {{"uid", "7"}, {"count", "50"}, {"page", "2"}, {"sort", "1"}}},
        RequestCase{"bilateral_all",
                    [](auto& m) { m.getBilateralUserListAll(7, 0); },
                    "GET",
                    "/2/friendships/friends/bilateral.json",
                    {{"uid", "7"}, {"sort", "0"}}},
        RequestCase{"follow_id",
                    [](auto& m) { m.followByUserID(9007199254740993); },
                    "POST",
                    "/2/friendships/create.json",
                    {{"uid", "9007199254740993"}}},
        RequestCase{"follow_name",
                    [](auto& m) { m.followByUserName(kName); },
                    "POST",
                    "/2/friendships/create.json",
                    {{"screen_name", kName}}},
        RequestCase{"unfollow_id",
                    [](auto& m) { m.unfollowByUserID(5); },
                    "POST",
                    "/2/friendships/destroy.json",
                    {{"uid", "5"}}},
        RequestCase{"unfollow_name",
                    [](auto& m) { m.unfollowByUserName(kName); },
                    "POST",
                    "/2/friendships/destroy.json",
                    {{"screen_name", kName}}},
        RequestCase{"follow_trend",
                    [](auto& m) { m.followTrend("高新&区"); },
                    "POST",
                    "/2/trends/follow.json",
                    {{"trend_name", "高新&区"}}},
        RequestCase{"unfollow_trend",
                    [](auto& m) { m.unfollowTrend(9007199254740993); },
                    "POST",
                    "/2/trends/destroy.json",
                    {{"trend_id", "9007199254740993"}}},
        RequestCase{"update",
                    [](auto& m) { m.postWithText(kName); },
                    "POST",
                    "/2/statuses/update.json",
                    {{"status", kName}}},
        RequestCase{"home_timeline_leaves_out_negatives",
                    [](auto& m) { m.getHomeLine(-1, 0, 5, -1, 1, -1); },
                    "GET",
                    "/2/statuses/home_timeline.json",
                    {{"max_id", "0"}, {"count", "5"}, {"base_app", "1"}}},
        RequestCase{"comments_show",
                    [](auto& m) { m.getCommentListWithID(9007199254740993); },
                    "GET",
                    "/2/comments/show.json",
                    {{"id", "9007199254740993"}}},
        RequestCase{"user_timeline",
                    [](auto& m) { m.getUserStatusUserID(kName, -1, -1, 5, 1, -1, -1); },
                    "GET",
                    "/2/statuses/user_timeline.json",
                    {{"screen_name", kName}, {"count", "5"}, {"page", "1"}}},
        RequestCase{"user_timeline_since_zero",
                    [](auto& m) { m.getUserStatusUserID("a", 0, -1, 5, 2, -1, -1); },
                    "GET",
                    "/2/statuses/user_timeline.json",
                    {{"screen_name", "a"}, {"since_id", "0"}, {"count", "5"}, {"page", "2"}}},
        RequestCase{"comment",
                    [](auto& m) { m.repost("9007199254740993", kName, 2); },
                    "POST",
                    "/2/comments/create.json",
                    {{"comment", kName}, {"id", "9007199254740993"}}},
        RequestCase{"repost",
                    [](auto& m) { m.repost("9007199254740993", kName, 1); },
                    "POST",
                    "/2/statuses/repost.json",
                    {{"status", kName}, {"id", "9007199254740993"}, {"is_comment", "1"}}},
        RequestCase{"friends",
                    [](auto& m) { m.getFollowingUserList(7, 30, 0); },
                    "GET",
                    "/2/friendships/friends.json",
                    {{"uid", "7"}, {"count", "30"}, {"cursor", "0"}}},
        RequestCase{"followers",
                    [](auto& m) { m.getFollowedUserList(7, 30, 4); },
                    "GET",
                    "/2/friendships/followers.json",
                    {{"uid", "7"}, {"count", "30"}, {"cursor", "4"}}},
        RequestCase{"hot_repost",
                    [](auto& m) { m.getHotRepostDaily(20); },
                    "GET",
                    "/2/statuses/hot/repost_daily.json",
                    {{"count", "20"}}},
        RequestCase{"hot_comments",
                    [](auto& m) { m.getHotCommnetDaily(20); },
                    "GET",
                    "/2/statuses/hot/comments_daily.json",
                    {{"count", "20"}}},
        RequestCase{"unread",
                    [](auto& m) { m.getUnreadCount("12&3"); },
                    "GET",
                    "/2/remind/unread_count.json",
                    {{"uid", "12&3"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Kept out of the table because the cases there expect an access_token first. This request carries
// the app key as source instead, even while a login is stored.
TEST_F(SinaTest, TrendPostsGoToTheOlderApiWithTheAppKeyAndNoToken) {
    signIn();
    WeiBoMessageManager::getInstance()->getTrendStatues("高新 区&+");
    ASSERT_TRUE(requestLog().waitForSize(1, std::chrono::seconds(10)));
    auto request = requestLog().last();
    EXPECT_EQ(request->path, "/sina-old/trends/statuses.json");
    EXPECT_EQ(request->query,
              (TextPairs{{"source", options().sinaAppKey}, {"trend_name", "高新 区&+"}}));
}

TEST_F(SinaTest, AChineseScreenNameReachesTheServerAsItsOwnBytes) {
    signIn();
    WeiBoMessageManager::getInstance()->getUserStatusUserID(kName, -1, -1, 5, 1, -1, -1);
    ASSERT_TRUE(requestLog().waitForSize(1, std::chrono::seconds(10)));
    std::string target = requestLog().last()->target;
    // Reads the raw target, since decoded values cannot show which escaping was used. Each Chinese
    // character is three UTF-8 bytes, 云 being %E4%BA%91, while & becomes %26, + becomes %2B, the
    // space %20 and = %3D. A space sent as + could decode to the same value, yet fails here.
    EXPECT_NE(target.find("screen_name=%E4%BA%91%E6%BA%AA%26%E9%AB%98%E6%96%B0%2B%E5%8C%BA%20%3D"),
              std::string::npos)
        << target;
}

TEST_F(SinaTest, AnAccountTimelineArrivesAsPostsWithItsRequest) {
    signIn();
    RecordingObserver observer({microblog::kMMSinaGotUserStatus});
    // A name taken from the loaded sample data, so that the answer holds posts to read.
    const std::string name = site().microblog().sina.authors.front().nick;
    WeiBoMessageManager::getInstance()->getUserStatusUserID(name, -1, -1, 5, 2, -1, -1);
    ASSERT_TRUE(waitUntil([&] { return observer.count() == 1; }));
    auto n = *observer.last();
    ASSERT_EQ(n.object.count(), 5u);
    auto first = n.object.at(0).objectAs<microblog::Status>();
    ASSERT_TRUE(first);
    // 9007199254740992 is 2^53; above it a double no longer holds every whole number, so the id is
    // compared as a 64-bit integer.
    EXPECT_GT(first->statusId, 9007199254740992LL);
    EXPECT_EQ(first->user->screenName, name);
    // userInfo holds the request's parameters as text, page being "2" and not a number, which lets
    // an observer match an answer to its request. The token is left out of it.
    EXPECT_EQ(n.userInfo["screen_name"], platform::Value(name));
    EXPECT_EQ(n.userInfo["page"], platform::Value("2"));
    EXPECT_FALSE(n.userInfo.contains("access_token"));
}

TEST_F(SinaTest, NewestSamplePostsShowEveryTimeBucket) {
    signIn();
    RecordingObserver observer({microblog::kMMSinaGotUserStatus});
    const std::string name = site().microblog().sina.authors.front().nick;
    WeiBoMessageManager::getInstance()->getUserStatusUserID(name, -1, -1, 6, 1, -1, -1);
    ASSERT_TRUE(waitUntil([&] { return observer.count() == 1; }));
    const platform::List posts = observer.last()->object.list();
    ASSERT_EQ(posts.size(), 6u);
    // Five units for six posts, which run from newest to oldest: post 0 is seconds old, post 1
    // minutes, and so on to weeks. The sixth is old enough to be shown as a date with slashes.
    std::vector<std::string> units{"秒前", "分钟前", "小时前", "天前", "周前"};
    for (size_t i = 0; i < units.size(); ++i) {
        std::string shown = posts[i].objectAs<microblog::Status>()->timestamp();
        EXPECT_NE(shown.find(units[i]), std::string::npos) << i << ": " << shown;
    }
    EXPECT_NE(posts[5].objectAs<microblog::Status>()->timestamp().find("/"), std::string::npos);
}

TEST_F(SinaTest, AnExpiryAnswerRemovesTheTokenItCarried) {
    std::string token = signIn();
    auto defaults = platform::UserDefaults::standardUserDefaults();
    // A user id and an expiry one hour ahead are stored beside the token to show which of the
    // three the answer clears: the token and the user id go, the date stays.
    defaults->setString("123", microblog::kSinaUserIDKey);
    defaults->setDate(platform::Date::now().timeIntervalSince1970() + 3600,
                      microblog::kSinaExpirationDateKey);
    RecordingObserver observer({microblog::kNeedToReLogin, microblog::kMMSinaRequestFailed,
                                microblog::kMMSinaGotUserStatus});
    sina().setError("expired_token");
    WeiBoMessageManager::getInstance()->getUserStatusUserID("a", -1, -1, 5, 1, -1, -1);
    // The call to log in again must have been posted by the time the failure is seen, as its count
    // is read with no further wait.
    ASSERT_TRUE(waitUntil([&] { return observer.count(microblog::kMMSinaRequestFailed) == 1; }));
    EXPECT_EQ(observer.count(microblog::kNeedToReLogin), 1u);
    EXPECT_EQ(observer.count(microblog::kMMSinaGotUserStatus), 0u);
    EXPECT_FALSE(microblog::SinaSession::accessToken());
    EXPECT_FALSE(defaults->stringForKey(microblog::kSinaUserIDKey));
    EXPECT_TRUE(defaults->dateForKey(microblog::kSinaExpirationDateKey));
}

// The answer comes half a second late, after a second sign-in has replaced the token. The session
// may be cleared only while it still holds the token the request carried, so the newer login stays
// and nobody is asked to log in, though the request itself still ends in a failure.
TEST_F(SinaTest, AnExpiryAnswerToAnOlderTokenLeavesANewerLogin) {
    signIn();
    RecordingObserver observer({microblog::kNeedToReLogin, microblog::kMMSinaRequestFailed});
    sina().setError("expired_token");
    switches().set("/2/statuses/user_timeline.json", {.delaySeconds = 0.5});
    WeiBoMessageManager::getInstance()->getUserStatusUserID("a", -1, -1, 5, 1, -1, -1);
    // Makes sure the request has gone out with the older token before the newer one is stored.
    ASSERT_TRUE(requestLog().waitForSize(1, std::chrono::seconds(10)));
    std::string newer = signIn();
    ASSERT_TRUE(waitUntil([&] { return observer.count(microblog::kMMSinaRequestFailed) == 1; }));
    EXPECT_EQ(microblog::SinaSession::accessToken(), newer);
    EXPECT_EQ(observer.count(microblog::kNeedToReLogin), 0u);
}

TEST_F(SinaTest, ATokenPastItsLifetimeIsAnExpiryAnswer) {
    // A lifetime of -1 means the token has run out before it is used, so the server refuses it by
    // its own check and no setError is needed.
    microblog::SinaSession::setAccessToken(sina().issueToken(-1));
    RecordingObserver observer({microblog::kNeedToReLogin});
    WeiBoMessageManager::getInstance()->getUserStatusUserID("a", -1, -1, 5, 1, -1, -1);
    ASSERT_TRUE(waitUntil([&] { return observer.count() == 1; }));
    EXPECT_FALSE(microblog::SinaSession::accessToken());
}

// Declared ahead because FailureCase::arrange takes a reference to the fixture, while the
// fixture's own base is parameterised by FailureCase.
class SinaFailures;

struct FailureCase {
    const char* name;
    // Runs after the sign-in and before the call. It may do nothing when the call's own arguments
    // bring about the failure.
    std::function<void(SinaFailures&)> arrange;
    std::function<void(WeiBoMessageManager&)> call;
    const char* unexpected;  // a result that must not be posted
};

// The arrange lambdas are not members of the fixture, so they reach the server's controls through
// these two public methods.
class SinaFailures : public SinaTest, public ::testing::WithParamInterface<FailureCase> {
  public:
    devserver::SwitchBoard& board() { return switches(); }
    devserver::SinaService& service() { return sina(); }
};

// Whatever goes wrong, a request must end in one failure notification that names its type, and not
// in a result; a screen waiting on it could otherwise stay in its loading state.
TEST_P(SinaFailures, PostRequestFailedWithTheirRequest) {
    signIn();
    GetParam().arrange(*this);
    RecordingObserver observer({microblog::kMMSinaRequestFailed, GetParam().unexpected});
    GetParam().call(*WeiBoMessageManager::getInstance());
    ASSERT_TRUE(waitUntil([&] { return observer.count(microblog::kMMSinaRequestFailed) == 1; }));
    EXPECT_EQ(observer.count(GetParam().unexpected), 0u);
    EXPECT_TRUE(observer.last()->userInfo.contains("requestType"));
    // The wait above ends at the first notification, so a little more time is given for a second
    // to show itself. The total counts both observed names, which rules out a repeated failure as
    // well as a late result.
    settle(0.2);
    EXPECT_EQ(observer.count(), 1u);
}

// The first three cases spoil the answer or the connection. The last two arrange nothing and ask
// for a post and a user the server does not have, so its own error answer is the failure. Each
// `unexpected` is the notification that the same call would post on success.
INSTANTIATE_TEST_SUITE_P(
    Cases, SinaFailures,
    ::testing::Values(
        FailureCase{"not_json",
                    [](SinaFailures& t) {
                        t.board().set("/2/statuses/user_timeline.json", {.notJson = true});
                    },
                    [](auto& m) { m.getUserStatusUserID("a", -1, -1, 5, 1, -1, -1); },
                    microblog::kMMSinaGotUserStatus},
        FailureCase{"redirect",
                    [](SinaFailures& t) { t.service().setRedirect("http://127.0.0.1:9/"); },
                    [](auto& m) { m.getUserStatusUserID("a", -1, -1, 5, 1, -1, -1); },
                    microblog::kMMSinaGotUserStatus},
        FailureCase{"connection_reset",
                    [](SinaFailures& t) {
                        t.board().set("/2/comments/show.json", {.resetConnection = true});
                    },
                    [](auto& m) { m.getCommentListWithID(1); }, microblog::kMMSinaGotCommentList},
        FailureCase{"repost_of_a_missing_post", [](SinaFailures&) {},
                    [](auto& m) { m.repost("1", "转发", 0); }, microblog::kMMSinaGotRepost},
        FailureCase{"unknown_user", [](SinaFailures&) {},
                    [](auto& m) { m.getUserInfoWithUserID(1); }, microblog::kMMSinaGotUserInfo}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SinaTest, ARequestStillOpenAfterThirtySecondsFails) {
    signIn();
    // Only the main loop is put on the virtual clock. The server's delay of 4 seconds runs apart
    // from it, so thirty seconds can pass in the loop while the answer is still outstanding.
    auto clock = std::make_shared<platform::VirtualClock>();
    platform::RunLoop::main().setClock(clock);
    switches().set("/2/statuses/user_timeline.json", {.delaySeconds = 4});
    RecordingObserver observer({microblog::kMMSinaRequestFailed, microblog::kMMSinaGotUserStatus});
    const std::string name = site().microblog().sina.authors.front().nick;
    WeiBoMessageManager::getInstance()->getUserStatusUserID(name, -1, -1, 5, 1, -1, -1);
    // The clock is moved only once the server has the request, so what runs out of time is an open
    // request and not one still unsent.
    ASSERT_TRUE(waitUntil([&] { return requestLog().size() == 1; }));
    // At 29.9 seconds the request must still be open; 0.2 more makes 30.1, just past the limit.
    platform::RunLoop::main().advance(29.9);
    EXPECT_EQ(observer.count(), 0u);
    platform::RunLoop::main().advance(0.2);
    ASSERT_TRUE(waitUntil([&] { return observer.count() == 1; }, 1));
    EXPECT_EQ(observer.count(microblog::kMMSinaRequestFailed), 1u);
    settle(4.5);  // the late answer reaches nobody
    EXPECT_EQ(observer.count(), 1u);
}

TEST_F(SinaTest, FollowResultsCarryTheUserId) {
    signIn();
    RecordingObserver observer({microblog::kMMSinaFollowedByUserIDWithResult});
    const std::string key = site().microblog().sina.authors.front().key;
    // The sample data keeps the key as text and the call takes a number; the uid in the result is
    // text again.
    WeiBoMessageManager::getInstance()->followByUserID(std::stoll(key));
    ASSERT_TRUE(waitUntil([&] { return observer.count() == 1; }));
    EXPECT_EQ(observer.last()->object["result"], platform::Value(0));
    EXPECT_EQ(observer.last()->object["uid"], platform::Value(key));
    sina().setError("expired_token");
    WeiBoMessageManager::getInstance()->followByUserID(std::stoll(key));
    ASSERT_TRUE(waitUntil([&] { return observer.count() == 2; }));
    // A follow that fails posts the same notification with result 1 instead of 0, so an observer
    // of this one name learns of both outcomes.
    EXPECT_EQ(observer.last()->object["result"], platform::Value(1));
}

TEST_F(SinaTest, TheTokenNeverReachesTheConsole) {
    // Set up before the sign-in, so that output from the login is recorded too.
    testing_support::ConsoleRecorder console;
    std::string token = signIn();
    RecordingObserver observer({microblog::kMMSinaRequestFailed});
    // Failures are where text gets printed, so two different ones are provoked while the recorder
    // listens: a reset connection, then an expiry answer to the post.
    switches().set("/2/comments/show.json", {.resetConnection = true});
    WeiBoMessageManager::getInstance()->getCommentListWithID(1);
    sina().setError("expired_token");
    WeiBoMessageManager::getInstance()->postWithText("x");
    ASSERT_TRUE(waitUntil([&] { return observer.count() == 2; }));
    EXPECT_FALSE(console.contains(token));
    EXPECT_FALSE(console.contains(options().sinaAppKey));
    // Matched letter for letter, odd spelling included. It also proves that the recorder caught
    // output, without which the two checks above would pass on an empty record.
    EXPECT_TRUE(console.contains("detected auth faild!"));
}

TEST_F(SinaTest, TokenCheckAnswersYesUnlessTheExpiryLiesAhead) {
    auto defaults = platform::UserDefaults::standardUserDefaults();
    signIn();
    // Asked before this test has stored an expiry date: a missing date counts as one that has
    // passed.
    EXPECT_TRUE(WeiBoMessageManager::isNeedToRefreshTheToken());
    double now = platform::Date::now().timeIntervalSince1970();
    // The clock has reached or passed this value by the time the check runs, so the token counts
    // as expired. Five seconds ahead, as set next, leaves the check room to run before the date
    // passes.
    defaults->setDate(now, microblog::kSinaExpirationDateKey);
    EXPECT_TRUE(WeiBoMessageManager::isNeedToRefreshTheToken());
    defaults->setDate(now + 5, microblog::kSinaExpirationDateKey);
    EXPECT_FALSE(WeiBoMessageManager::isNeedToRefreshTheToken());
    EXPECT_EQ(WeiBoMessageManager::getInstance(), WeiBoMessageManager::getInstance());
    EXPECT_TRUE(WeiBoMessageManager::getInstance()->httpManager().isRunning());
}

TEST_F(SinaTest, TheLoginAddressAsksForTheImplicitGrantOnAPhonePage) {
    std::string address = WeiBoMessageManager::getInstance()->getOauthCodeUrl();
    // The order of the parameters is fixed by this comparison. The redirect address is escaped
    // because it is a whole URL placed inside another one's query.
    EXPECT_EQ(address, baseUrl() + "/oauth2/authorize?client_id=" + options().sinaAppKey +
                           "&response_type=token&redirect_uri=" +
                           platform::escapeQueryComponent(baseUrl() + "/sina/callback") +
                           "&display=mobile");
    // With no parameters the address comes back as given, even with its space, so a caller must
    // pass a base that is already fit to send.
    EXPECT_EQ(microblog::WeiBoHttpManager::generateURL("http://a/b c", nullptr), "http://a/b c");
    // The value is picked out from among the other pairs, a part without = such as x does no harm,
    // and an empty body gives no value instead of an empty one.
    EXPECT_EQ(microblog::WeiBoHttpManager::extractUsernameFromHTTPBody("a=1&user_id=5&x"), "5");
    EXPECT_FALSE(microblog::WeiBoHttpManager::extractUsernameFromHTTPBody(""));
}

}  // namespace
