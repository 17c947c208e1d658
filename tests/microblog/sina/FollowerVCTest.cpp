// The follower list screens against the Sina stand-in: both lists asked for the first 50 at
// every appearance with the notice only until a list arrives, follow and unfollow results
// changing every row of their account (ids above 2^53), the same-last-name rule, the avatar
// index rules, the button and the row tap, a screen gone before its answers, and the account
// screen that keeps the one account it is told about.

#include <gtest/gtest.h>

#include "core/ui/widgets/KVNetDataCacheManager.h"
#include "microblog/sina/DNFriendCell.h"
#include "microblog/sina/FollowerVC.h"
#include "microblog/sina/ProfileVC.h"
#include "microblog/sina/SinaRequestType.h"
#include "microblog/sina/User.h"
#include "microblog/sina/WRVStatusBarAlertWindow.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "microblog/sina/tttttViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/microblog/sina/SinaScreenFixture.h"
#include "tests/support/ConsoleRecorder.h"

namespace {

using namespace platform;
using microblog::DNFriendCell;
using microblog::FollowerVC;
using microblog::User;
using testing_support::ConsoleRecorder;

constexpr const char* kFollowers = "/2/friendships/followers.json";
constexpr const char* kFriends = "/2/friendships/friends.json";
// Two ids a double cannot tell apart.
constexpr std::int64_t kEven = 9007199254740992;
// The second id is 2^53 + 1, which a double rounds down to 2^53. Code that carried ids as doubles
// would take the two accounts for one, and a result for one would change the other's row.
constexpr std::int64_t kOdd = 9007199254740993;

// The record goes through the JSON parser, so its id takes the same number parsing as a served
// one. The avatar address is built from the id: account 1 gets an address ending in /1.png, and
// two records with one id share an address. The name is pasted in unescaped, so it must hold no
// quote or backslash.
std::shared_ptr<User> account(std::int64_t id, const std::string& name, bool following = false) {
    return User::userWithJsonDictionary(
        parseJson(R"({"id": )" + std::to_string(id) + R"(, "screen_name": ")" + name +
                  R"(", "profile_image_url": "http://avatar.invalid/)" + std::to_string(id) +
                  R"(.png", "following": )" + (following ? "true" : "false") + "}")
            .value);
}

// The address is optional and is read without a check, so the record must have one; those built by
// account() do.
std::string avatarOf(const std::shared_ptr<User>& user) {
    return *user->profileImageUrl;
}

// Encodes a blank 4 by 4 image, so the receiver gets bytes that really decode and a refused avatar
// can't be blamed on its data.
Bytes pngBytes() {
    ImageContext context({4, 4});
    return *context.image()->pngRepresentation();
}

// Posts the cache's notification directly, with no download involved. The index is a Value rather
// than an int so that a test can also send an answer with no index at all.
void deliverAvatar(const std::string& url, const Value& index) {
    core::KVNetDataCacheManager::getInstance()->sendNotificationWithKey(url, Value(pngBytes()),
                                                                        index);
}

// The request that travels with an answer. The screen compares its uid with the account it shows,
// so a list posted under another uid is ignored. The uid, count and cursor are strings, while the
// type is an int.
Dictionary listRequest(microblog::SinaRequestType type, const std::string& uid) {
    Dictionary request;
    request.set("requestType", static_cast<int>(type));
    request.set("uid", uid);
    request.set("count", "50");
    request.set("cursor", "0");
    return request;
}

class FollowerTest : public SinaScreenTest {
  protected:
    // The login id is stored even for tests that never call signIn(). The screen needs it to know
    // whose list it shows; without it the lists posted by answerList() would not match.
    void SetUp() override {
        SinaScreenTest::SetUp();
        login = site().microblog().sina.login.key;
        UserDefaults::standardUserDefaults()->setString(login, microblog::kSinaUserIDKey);
    }

    // The flag is set before the push because the appearance itself sends the request: false asks
    // for the followers, true for the accounts being followed.
    std::shared_ptr<FollowerVC> open(bool following = false) {
        auto screen = std::make_shared<FollowerVC>();
        screen->setIsFollowingViewController(following);
        push(screen);
        return screen;
    }

    // Flattens each logged request to uid/count/cursor, in log order, so one string comparison
    // covers the three parameters and back() is the latest request.
    std::vector<std::string> asked(const char* path) {
        std::vector<std::string> out;
        for (const auto& r : requestLog().entriesForPath(path))
            out.push_back(r.queryValue("uid") + "/" + r.queryValue("count") + "/" +
                          r.queryValue("cursor"));
        return out;
    }

    // A followers list as the facade posts it, for the signed-in account.
    void answerList(const std::vector<std::shared_ptr<User>>& users) {
        List list;
        // Pointers to the caller's own records are sent, not copies. Tests rely on this when they
        // compare the screen's list with theirs or look for an avatar on a record they made.
        for (const auto& u : users)
            list.push_back(Value(std::static_pointer_cast<Object>(u)));
        NotificationCenter::defaultCenter().post(
            microblog::kMMSinaGotFollowedUserList, Value(list),
            listRequest(microblog::SinaRequestType::FollowedUserList, login));
    }

    // Posts a follow or unfollow result. A result of 0 means the service did it, another value
    // means it did not. A nil uid is left out of the dictionary, and the uid may be a string or a
    // number.
    static void answerFollow(const char* name, const Value& uid, int result = 0) {
        Dictionary object;
        object.set("result", result);
        if (!uid.isNil())
            object.set("uid", uid);
        NotificationCenter::defaultCenter().post(name, Value(object));
    }

    // The cell the table shows for `row`.
    static std::shared_ptr<DNFriendCell> shown(FollowerVC& screen, int row) {
        // Asks the table for its cell instead of having the screen build a new one, so a test sees
        // whether the row on display was really updated. The result is null when the table has no
        // such cell.
        return std::dynamic_pointer_cast<DNFriendCell>(
            screen.tableView()->cellForRowAtIndexPath({0, row}));
    }
    static std::string title(FollowerVC& screen, int row) {
        auto cell = shown(screen, row);
        // The placeholder turns a row without a cell into a readable mismatch instead of a null
        // access.
        return cell ? cell->invitationBtn()->titleForState(ControlState::Normal) : "(none)";
    }

    std::string login;
};

TEST_F(FollowerTest, BothListsAskForTheFirstFiftyAtEveryAppearanceWithTheNoticeUntilOneArrives) {
    signIn();
    struct Case {
        bool following;
        const char* path;
        size_t rows;
        std::vector<std::string> titles;
    };
    // The button offers the opposite of the present state: 取消关注 on an account already followed, 关注
    // on one that is not. Half of the six served followers are followed back, while the three
    // friends are followed by definition.
    const Case cases[] = {
        {false, kFollowers, 6, {"取消关注", "取消关注", "取消关注", "关注", "关注", "关注"}},
        {true, kFriends, 3, {"取消关注", "取消关注", "取消关注"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto screen = open(c.following);
        EXPECT_TRUE(noticeDown());
        // The array is optional and stays without a value until a list arrives, so this wait tells
        // no answer yet from an answer with no accounts.
        ASSERT_TRUE(waitUntil([&] { return screen->list().userArr.has_value(); }));
        EXPECT_FALSE(noticeDown());
        ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), static_cast<int>(c.rows));
        for (size_t row = 0; row < c.rows; ++row) {
            const auto& user = (*screen->list().userArr)[row];
            // The served ids lie above the range a double holds exactly, so real answers exercise
            // the 64-bit ids as well as the hand-made ones do.
            EXPECT_GT(user->userId, kOdd);
            auto cell = shown(*screen, static_cast<int>(row));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->nameLabel()->text(), *user->screenName);
            EXPECT_EQ(title(*screen, static_cast<int>(row)), c.titles[row]) << row;
        }
        // Shown again: the same first 50 are asked for, and the notice stays away.
        nav->popToRootViewControllerAnimated(false);
        push(screen);
        EXPECT_FALSE(noticeDown());
        const std::string first = login + "/50/0";
        // The log is not cleared between the two cases. The count still starts from zero in each,
        // because each case has a path of its own.
        ASSERT_TRUE(waitUntil([&] { return asked(c.path).size() == 2; }));
        EXPECT_EQ(asked(c.path), (std::vector<std::string>{first, first}));
        // Leaves time for the second answer to arrive before this screen is popped and the next
        // case begins.
        settle(0.3);
        nav->popToRootViewControllerAnimated(false);
    }
    // The list of a given account asks with that account's id.
    auto screen = std::make_shared<FollowerVC>();
    screen->setUser(account(kOdd, "甲"));
    // This screen is never pushed, so the load is started by hand. It makes the third followers
    // request, after the two from the first case above. An id passed through a double would be
    // sent ending in 992 instead of 993.
    screen->loadData();
    ASSERT_TRUE(waitUntil([&] { return asked(kFollowers).size() == 3; }));
    EXPECT_EQ(asked(kFollowers).back(), std::to_string(kOdd) + "/50/0");
}

TEST_F(FollowerTest, FollowResultsChangeEveryRowOfTheirAccountOnlyWhenTheServiceDidIt) {
    auto screen = open();
    // Row 0 has the neighbouring id, and rows 1 and 2 are separate records of one account. A
    // search that stopped at its first match would leave row 2 unchanged.
    answerList({account(kEven, "偶"), account(kOdd, "奇"), account(kOdd, "奇")});
    ASSERT_EQ(screen->list().count(), 3);
    // An account that is not listed, a result without an account, and a failed follow.
    answerFollow(microblog::kMMSinaFollowedByUserIDWithResult, Value("12345"));
    answerFollow(microblog::kMMSinaFollowedByUserIDWithResult, Value());
    answerFollow(microblog::kMMSinaFollowedByUserIDWithResult, Value(std::to_string(kOdd)), 1);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(title(*screen, row), "关注") << row;

    // The uid comes as a string here and as a number in the unfollow below; both forms must find
    // the same two rows.
    answerFollow(microblog::kMMSinaFollowedByUserIDWithResult, Value(std::to_string(kOdd)));
    // Row 0's id is only one less, so this title would change too if the ids were compared as
    // doubles.
    EXPECT_EQ(title(*screen, 0), "关注");
    EXPECT_EQ(title(*screen, 1), "取消关注");
    EXPECT_EQ(title(*screen, 2), "取消关注");
    answerFollow(microblog::kUnfollowedByUserIDWithResult, Value(kOdd));
    EXPECT_EQ(title(*screen, 1), "关注");
    EXPECT_EQ(title(*screen, 2), "关注");
    // The record is checked as well as the titles, since a cell built later takes its title from
    // the record.
    EXPECT_FALSE((*screen->list().userArr)[0]->following);
}

TEST_F(FollowerTest, ASecondListWithTheSameLastNameKeepsTheTableAndIgnoresAvatarsUntilTheNextLoad) {
    auto screen = open();
    const auto first = std::vector{account(1, "甲"), account(2, "乙")};
    answerList(first);
    // Another uid's list is not this screen's.
    NotificationCenter::defaultCenter().post(
        microblog::kMMSinaGotFollowedUserList,
        Value(List{Value(std::static_pointer_cast<Object>(account(3, "丙")))}),
        listRequest(microblog::SinaRequestType::FollowedUserList, "77"));
    // Compares pointers, so it proves that the very records of the first answer are still held.
    ASSERT_EQ(*screen->list().userArr, first);

    // Both ids differ from the first list's and only the last name, 乙, is the same. The rule goes
    // by that name alone, so the new list is dropped although its accounts are others.
    answerList({account(3, "丙"), account(4, "乙")});
    EXPECT_EQ(*screen->list().userArr, first);
    EXPECT_FALSE(screen->list().shouldReloadTable);
    EXPECT_EQ(shown(*screen, 0)->nameLabel()->text(), "甲");
    // The index and the address both fit row 0, which leaves the cleared reload flag as the one
    // reason to refuse this avatar.
    deliverAvatar(avatarOf(first[0]), 0);
    EXPECT_TRUE(screen->list().userAvatarDic.empty());
    EXPECT_FALSE(first[0]->avatarImage);

    // Starting a load sets the flag again at once, before an answer comes. The avatar refused
    // above is then accepted when it is delivered a second time.
    screen->loadData();
    EXPECT_TRUE(screen->list().shouldReloadTable);
    deliverAvatar(avatarOf(first[0]), 0);
    EXPECT_EQ(screen->list().userAvatarDic.count(0), 1u);
    EXPECT_TRUE(first[0]->avatarImage);
    EXPECT_TRUE(shown(*screen, 0)->headerView()->image());

    // A list with another last account replaces the shown one.
    answerList({account(5, "丁")});
    EXPECT_EQ(screen->list().count(), 1);
    EXPECT_EQ(shown(*screen, 0)->nameLabel()->text(), "丁");
    // Avatars are stored by row number, so 甲's picture from row 0 would appear beside 丁 if the old
    // entry were still used after the list changed.
    EXPECT_FALSE(shown(*screen, 0)->headerView()->image());
}

TEST_F(FollowerTest, AvatarAnswersFollowTheirIndex) {
    auto screen = open();
    std::vector<std::shared_ptr<User>> users;
    for (int i = 0; i < 6; ++i)
        users.push_back(account(100 + i, "用户" + std::to_string(i)));
    answerList(users);
    {
        // Captures the console for these two answers only. An index of -1 counts as no index and
        // writes the same line as nil.
        ConsoleRecorder console;
        deliverAvatar(avatarOf(users[0]), Value());  // no index
        deliverAvatar(avatarOf(users[0]), Value(-1));
        EXPECT_EQ(console.text(), "indexNumber = nil\nindexNumber = nil\n");
    }
    // Six accounts fill rows 0 to 5, so 6 is the first index past the end. The address is row 0's
    // own in this answer and the next, so the index alone must rule them out.
    deliverAvatar(avatarOf(users[0]), Value(6));      // past the last row
    deliverAvatar(avatarOf(users[0]), Value(-2));     // before the first
    deliverAvatar("http://avatar.invalid/x.png", 0);  // not this row's address
    EXPECT_TRUE(screen->list().userAvatarDic.empty());
    EXPECT_FALSE(users[0]->avatarImage);

    // Five avatars stored, for rows 1 to 5: row 5 shows none, row 4 its own.
    for (int row = 1; row <= 5; ++row)
        deliverAvatar(avatarOf(users[static_cast<size_t>(row)]), row);
    ASSERT_EQ(screen->list().userAvatarDic.size(), 5u);
    // Builds a fresh cell through the screen, because whether a picture is set depends on how many
    // avatars are stored at the moment of building.
    auto built = [&](int row) {
        return std::dynamic_pointer_cast<DNFriendCell>(
            screen->tableViewCellForRowAtIndexPath(*screen->tableView(), {0, row}));
    };
    // Row 5 has an entry of its own but still gets no picture while five are stored, so an entry
    // alone is not enough: the row must also be below the number stored. Row 4 passes that test
    // with 4 < 5.
    EXPECT_FALSE(built(5)->headerView()->image());
    EXPECT_EQ(built(4)->headerView()->image(), screen->list().userAvatarDic.at(4));
    // Row 0 is below the number stored but has no entry yet, the opposite case to row 5.
    EXPECT_FALSE(built(0)->headerView()->image());
    // Data that is no image is kept as none.
    core::KVNetDataCacheManager::getInstance()->sendNotificationWithKey(
        avatarOf(users[0]), Value(Bytes{'x'}), Value(0));
    // The key exists and its image is null, so finding the key does not mean there is a picture to
    // show.
    ASSERT_EQ(screen->list().userAvatarDic.count(0), 1u);
    EXPECT_FALSE(screen->list().userAvatarDic.at(0));
}

TEST_F(FollowerTest, TheButtonAsksTheServiceAndTheTitleChangesOnlyWithItsResult) {
    signIn();
    auto screen = open();
    ASSERT_TRUE(waitUntil([&] { return screen->list().count() == 6; }));
    // Rows 0 and 3 are picked because the served followers begin with three followed accounts,
    // then three that are not. One button unfollows, the other follows.
    const auto followed = (*screen->list().userArr)[0];
    const auto other = (*screen->list().userArr)[3];
    ASSERT_TRUE(followed->following);
    // The delay opens a gap between request and answer in which the title can be seen unchanged.
    switches().set("/2/friendships/destroy.json", {.delaySeconds = 0.5});

    // Reads the uid from the form body, where these two requests carry it, and keeps duplicates,
    // so a request sent twice would show in the size.
    auto sent = [&](const char* path) {
        std::vector<std::string> uids;
        for (const auto& r : requestLog().entriesForPath(path))
            for (const auto& [key, value] : r.formFields())
                if (key == "uid")
                    uids.push_back(value);
        return uids;
    };
    shown(*screen, 0)->invitationBtn()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    ASSERT_TRUE(waitUntil([&] { return sent("/2/friendships/destroy.json").size() == 1; }));
    EXPECT_EQ(sent("/2/friendships/destroy.json").front(), std::to_string(followed->userId));
    // Must stay shorter than the half-second delay above: at about 0.2 seconds the answer is still
    // out and the old title has to stand.
    settle(0.2);
    EXPECT_EQ(title(*screen, 0), "取消关注");
    ASSERT_TRUE(waitUntil([&] { return title(*screen, 0) == "关注"; }));

    shown(*screen, 3)->invitationBtn()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    ASSERT_TRUE(waitUntil([&] { return title(*screen, 3) == "取消关注"; }));
    // Comparing the whole vector proves there was exactly one follow request, and that it was for
    // row 3's account.
    EXPECT_EQ(sent("/2/friendships/create.json"),
              std::vector<std::string>{std::to_string(other->userId)});
    EXPECT_TRUE(other->following);

    // A button whose row is past the list sends nothing.
    auto stray = DNFriendCell::fromLayout();
    // This cell never belonged to the table. The delegate and index path are set by hand, so its
    // tap reaches the screen with row 6 of a list that ends at row 5.
    stray->setDelegate(screen);
    stray->setDnCellIndexPath({0, 6});
    stray->invitationBtn()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    // Gives a wrongly sent request time to reach the log; the count would otherwise pass simply by
    // being read too early.
    settle(0.3);
    EXPECT_EQ(sent("/2/friendships/create.json").size(), 1u);
}

TEST_F(FollowerTest, ARowOpensThatAccountsTimeline) {
    auto screen = open();
    const auto users = std::vector{account(kEven, "偶"), account(kOdd, "奇")};
    answerList(users);
    // Two accounts fill rows 0 and 1, so a tap on row 2 must leave the navigation stack as it is.
    screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), {0, 2});
    EXPECT_EQ(nav->topViewController(), screen);

    screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), {0, 1});
    auto profile = std::dynamic_pointer_cast<microblog::ProfileVC>(nav->topViewController());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->checkname(), "奇");
    // The id is handed over as text with its last digit intact; a trip through a double would end
    // in 992.
    EXPECT_EQ(profile->userID(), "9007199254740993");
    EXPECT_EQ(profile->user(), users[1]);
    EXPECT_TRUE(profile->hidesBottomBarWhenPushed());
}

TEST_F(FollowerTest, AScreenGoneBeforeItsAnswersIsNeverCalledBack) {
    signIn();
    // Holds the list back long enough for each screen below to be popped before its answer.
    switches().set(kFollowers, {.delaySeconds = 0.5});
    // A screen that goes before its list arrives takes its notice with it.
    open();
    ASSERT_TRUE(noticeDown());
    nav->popToRootViewControllerAnimated(false);
    settle(0.1);
    EXPECT_FALSE(noticeDown());

    auto screen = open();
    // Watches the screen's lifetime without prolonging it.
    std::weak_ptr<FollowerVC> weak = screen;
    // A row made before the screen goes outlives it.
    answerList({account(kOdd, "奇")});
    // The test keeps this cell alive, and with it the cell's link to its delegate, so it can be
    // tapped after the screen has been destroyed.
    auto cell = shown(*screen, 0);
    ASSERT_TRUE(cell);
    nav->popToRootViewControllerAnimated(false);
    // The stack let go of the screen at the pop; this is the other strong reference, and the weak
    // pointer can't expire while it lasts.
    screen.reset();
    settle(0.1);
    ASSERT_TRUE(weak.expired());

    // The list, an avatar, a follow result and a failure reach nobody.
    ASSERT_TRUE(waitUntil([&] { return requestLog().entriesForPath(kFollowers).size() == 2; }));
    // Longer than the half-second delay, so the held-back list lands while no screen exists to
    // take it.
    settle(0.8);
    answerList({account(kEven, "偶")});
    deliverAvatar("http://avatar.invalid/9007199254740993.png", 0);
    answerFollow(microblog::kMMSinaFollowedByUserIDWithResult, Value(std::to_string(kOdd)));
    NotificationCenter::defaultCenter().post(
        microblog::kMMSinaRequestFailed, {},
        listRequest(microblog::SinaRequestType::FollowedUserList, login));
    // The tap finds no delegate, so the request log must stay empty for the follow path.
    cell->invitationBtn()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    settle(0.3);
    EXPECT_TRUE(requestLog().entriesForPath("/2/friendships/create.json").empty());
}

TEST_F(FollowerTest, TheAccountScreenKeepsTheOneAccountItIsToldAbout) {
    signIn();
    auto screen = std::make_shared<microblog::tttttViewController>();
    EXPECT_EQ(screen->title(), "ttttt");
    push(screen);
    // Unlike the follower screens, its root view is not a table.
    EXPECT_FALSE(std::dynamic_pointer_cast<TableView>(screen->view()));
    EXPECT_TRUE(noticeDown());
    ASSERT_TRUE(waitUntil([&] { return screen->list().count() == 1; }));
    EXPECT_FALSE(noticeDown());
    const auto me = screen->list().account(0);
    EXPECT_EQ(std::to_string(me->userId), login);
    EXPECT_EQ(requestLog().entriesForPath("/2/users/show.json").front().queryValue("uid"), login);

    // Another account's information, and the list answers, are not this screen's.
    Dictionary request;
    request.set("requestType", static_cast<int>(microblog::SinaRequestType::UserInfo));
    request.set("uid", "12345");
    NotificationCenter::defaultCenter().post(
        microblog::kMMSinaGotUserInfo,
        Value(std::static_pointer_cast<Object>(account(12345, "别人"))), request);
    answerList({account(kOdd, "奇")});
    // The uid is the shown account's own, yet nothing may change: this screen does not listen for
    // follow results. The direct call to its handler below does set the flag, which shows that the
    // notification never reached it.
    answerFollow(microblog::kMMSinaFollowedByUserIDWithResult, Value(login));
    EXPECT_EQ(screen->list().account(0), me);
    EXPECT_FALSE(me->following);

    // Its handlers, called directly: following set, an avatar only for its address.
    Dictionary follow;
    follow.set("result", 0);
    follow.set("uid", login);
    screen->gotFollowResult({microblog::kMMSinaFollowedByUserIDWithResult, Value(follow), {}});
    EXPECT_TRUE(me->following);
    Dictionary avatar;
    // The index is valid and the bytes decode, so only the address, which is not this account's,
    // can keep the avatar out.
    avatar.set(core::kKVNetDataCacheURLKey, "http://avatar.invalid/x.png");
    avatar.set(core::kKVNetDataCacheData, Value(pngBytes()));
    avatar.set(core::kKVNetDataCacheIndex, 0);
    screen->gotAvatar({core::kKVNetDataCacheNotification, Value(avatar), {}});
    EXPECT_TRUE(screen->list().userAvatarDic.empty());
    {
        ConsoleRecorder console;
        screen->mmRequestFailed({microblog::kMMSinaRequestFailed, {}, {}});
        // No account in row 2: nothing opens.
        screen->loadSingleController({"loadSingleController", Value("x"), {}});
        // Both lines are matched letter by letter, including the spelling "objet".
        EXPECT_EQ(console.text(), "Failed\nsender.objet = x\n");
    }
    EXPECT_EQ(nav->topViewController(), screen);

    // Shown again: asked again, no notice.
    nav->popToRootViewControllerAnimated(false);
    push(screen);
    // An account is already held from the first appearance, so asking again needs no notice.
    EXPECT_FALSE(noticeDown());
    ASSERT_TRUE(
        waitUntil([&] { return requestLog().entriesForPath("/2/users/show.json").size() == 2; }));
}

}  // namespace
