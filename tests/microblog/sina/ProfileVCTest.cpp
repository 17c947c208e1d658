// The Sina account timeline against the stand-in: the login first without a valid token (and
// no request while there is none), five posts a page with the next page on a pull, answers for
// another account or an older request dropped, the row heights, the picture each row asks for
// and the viewer on a picture tap.

#include <gtest/gtest.h>

#include "core/ui/widgets/ImageBrowser.h"
#include "core/ui/widgets/KVNetDataCacheManager.h"
#include "microblog/sina/ProfileVC.h"
#include "microblog/sina/Status.h"
#include "microblog/sina/StatusCell.h"
#include "microblog/sina/User.h"
#include "microblog/sina/WRVHelpler.h"
#include "microblog/sina/WRVStatusBarAlertWindow.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawingPreparation.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/Window.h"
#include "tests/microblog/sina/SinaScreenFixture.h"

namespace {

using namespace platform;
using microblog::ProfileVC;
using microblog::Status;

class ProfileTest : public SinaScreenTest {
  protected:
    // The base set-up has to come first: it starts the site that the account name is read from.
    void SetUp() override {
        SinaScreenTest::SetUp();
        kAccount = site().microblog().sina.authors.front().nick;
    }
    // The fixture's own references go before the base lets go of the navigation controller and
    // window, so this list does not keep a screen alive past them.
    void TearDown() override {
        screens.clear();
        SinaScreenTest::TearDown();
    }
    // signIn() stores just the token. The expiry is a separate default, in seconds since 1970, set
    // here an hour ahead so that the login counts as valid.
    void signInValid() {
        signIn();
        UserDefaults::standardUserDefaults()->setDate(Date::now().timeIntervalSince1970() + 3600,
                                                      microblog::kSinaExpirationDateKey);
    }
    // The base has already made a navigation controller, so normally the screen is pushed onto it;
    // the first branch serves a test that has cleared `nav`. The run loop is not run here, which
    // leaves the caller free to act before the first answer.
    std::shared_ptr<ProfileVC> open() {
        auto screen = ProfileVC::initWithNickname(kAccount);
        screens.push_back(screen);
        if (!nav) {
            nav = std::make_shared<NavigationController>(screen);
            window->setRootViewController(nav);
        } else {
            nav->pushViewController(screen, false);
        }
        // Loaded now; the stand-in's answer comes only once the run loop runs.
        screen->view();
        return screen;
    }
    // The timeline requests the server logged, each as name/count/page, so a first page reads as
    // the account followed by "/5/1".
    std::vector<std::string> timelinePages() {
        std::vector<std::string> pages;
        for (const auto& r : requestLog().entriesForPath("/2/statuses/user_timeline.json"))
            pages.push_back(r.queryValue("screen_name") + "/" + r.queryValue("count") + "/" +
                            r.queryValue("page"));
        return pages;
    }
    // A timeline answer as the facade posts it.
    static void answer(const std::string& name, int page,
                       const std::vector<std::shared_ptr<Status>>& posts) {
        List list;
        for (const auto& p : posts)
            list.push_back(Value(std::static_pointer_cast<Object>(p)));
        // The request travels with the answer, and the screen compares its name and page with what
        // it is waiting for. The count and page are text here, while the request type is a number.
        Dictionary request;
        request.set("requestType", static_cast<int>(microblog::SinaRequestType::UserStatus));
        request.set("screen_name", name);
        request.set("count", "5");
        request.set("page", std::to_string(page));
        NotificationCenter::defaultCenter().post(microblog::kMMSinaGotUserStatus, Value(list),
                                                 request);
    }

    std::string kAccount;
    // Strong references: a test that checks a screen is freed has to clear this list too.
    std::vector<std::shared_ptr<ProfileVC>> screens;
};

TEST_F(ProfileTest, WithoutAValidTokenTheLoginComesFirstAndNothingIsAsked) {
    auto screen = open();
    EXPECT_TRUE(screen->shouldLoad());
    ASSERT_TRUE(screen->modalViewController());
    // Half a second of run loop gives a wrongly sent request time to reach the server's log before
    // the log is checked.
    settle(0.5);
    // Appearing again still without a token asks nothing either.
    screen->viewWillAppear(false);
    settle(0.5);
    EXPECT_TRUE(timelinePages().empty());
}

// page() is the number of the next page to ask for: 2 once the first answer is in, 3 after the
// second.
TEST_F(ProfileTest, FivePostsAPageAndAPullAppendsTheNext) {
    signInValid();
    auto screen = open();
    EXPECT_TRUE(noticeDown());
    ASSERT_TRUE(waitUntil([&] { return screen->page() == 2; }));
    EXPECT_EQ(screen->statuesArr().size(), 5u);
    EXPECT_FALSE(screen->shouldLoad());
    const std::int64_t newest = screen->statuesArr()[0]->statusId;

    screen->refresh();
    ASSERT_TRUE(waitUntil([&] { return screen->page() == 3; }));
    EXPECT_EQ(screen->statuesArr().size(), 10u);
    EXPECT_EQ(screen->statuesArr()[0]->statusId, newest);
    // Index 5 is the first post of the second page; if page 1 had been fetched again, it would be
    // the newest post once more.
    EXPECT_NE(screen->statuesArr()[5]->statusId, newest);
    EXPECT_EQ(timelinePages(), (std::vector<std::string>{kAccount + "/5/1", kAccount + "/5/2"}));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 10);
}

TEST_F(ProfileTest, AnswersForAnotherAccountOrAnOlderRequestChangeNothing) {
    signInValid();
    auto screen = open();
    ASSERT_TRUE(waitUntil([&] { return screen->page() == 2; }));
    const auto firstPage = screen->statuesArr();
    // Page 2 is asked; before its answer comes, a late first page of another account's screen
    // and one of this screen's own earlier request arrive.
    screen->refresh();
    auto stranger =
        record(R"({"id": 1, "text": "别的账号", "user": {"id": 5, "screen_name": "x"}})");
    // The first answer has the awaited page but another name, the second the right name but page 1
    // while page 2 is awaited. Each differs in one respect, so both checks are exercised.
    answer("星河软件", 2, {stranger});
    answer(kAccount, 1, {stranger});
    EXPECT_EQ(screen->statuesArr(), firstPage);
    EXPECT_EQ(screen->page(), 2);

    ASSERT_TRUE(waitUntil([&] { return screen->page() == 3; }));
    ASSERT_EQ(screen->statuesArr().size(), 10u);
    EXPECT_TRUE(std::equal(firstPage.begin(), firstPage.end(), screen->statuesArr().begin()));
    // An answer nobody waits for changes nothing either.
    answer(kAccount, 3, {stranger});
    // Name and page both match what the screen would ask for next, so it is the lack of an open
    // request that keeps this post out.
    EXPECT_EQ(screen->statuesArr().size(), 10u);
}

TEST_F(ProfileTest, RowHeightsFollowTheTextTheRepostAndThePicture) {
    const std::string hundred(100, 'a');
    const std::string user = R"("user": {"id": 1, "screen_name": "甲"})";
    // Text heights come from ProfileVC itself, so the cases check how a row is put together and do
    // not depend on font measurements.
    auto T = [](const std::string& text, double width) {
        return ProfileVC::cellHeight(text, width);
    };
    struct Case {
        const char* name;
        std::string json;
        double height;
    };
    // Every row adds 51. A text of 100 units adds 5 and one of 99 does not; a picture adds 85, but
    // an empty picture address counts as none. A repost narrows the post's own text from 304 to
    // 296 and measures the reposted text at 300 with its author's name and a colon in front.
    const Case cases[] = {
        {"100 units, nothing else", R"({"id": 1, "text": ")" + hundred + "\", " + user + "}",
         T(hundred, 304) + 5 + 51},
        {"99 units with a picture",
         R"({"id": 1, "text": ")" + hundred.substr(1) +
             R"(", "thumbnail_pic": "http://p/a.jpg", )" + user + "}",
         T(hundred.substr(1), 304) + 85 + 51},
        {"empty picture text", R"({"id": 1, "text": "短", "thumbnail_pic": "", )" + user + "}",
         T("短", 304) + 51},
        {"repost with a picture",
         R"({"id": 1, "text": "转", )" + user + R"(, "retweeted_status": {"id": 2, "text": ")" +
             hundred +
             R"(", "thumbnail_pic": "http://p/r.jpg", "user": {"id": 3, "screen_name": "乙"}}})",
         T("转", 296) + T("乙:" + hundred, 300) + 5 + 85 + 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto status = record(c.json);
        ASSERT_TRUE(status);
        EXPECT_DOUBLE_EQ(ProfileVC::rowHeight(*status), c.height);
    }
    EXPECT_DOUBLE_EQ(T("", 304), 44);
}

TEST_F(ProfileTest, ARowAsksOnlyForThePictureItShowsAndATapOpensTheViewer) {
    signInValid();
    auto screen = open();
    // Answered before the stand-in's own answer arrives (which then finds nothing asked).
    auto repost = record(R"({"id": 1, "text": "转", "thumbnail_pic": "http://own.invalid/a.jpg",
        "original_pic": "http://own.invalid/a-big.jpg", "user": {"id": 1, "screen_name": "甲"},
        "retweeted_status": {"id": 2, "text": "原", "thumbnail_pic": "http://repost.invalid/b.jpg",
        "original_pic": "http://repost.invalid/b-big.jpg"}})");
    auto plain = record(R"({"id": 3, "text": "无图", "user": {"id": 1, "screen_name": "甲"}})");
    answer(kAccount, 1, {repost, plain});
    ASSERT_EQ(screen->statuesArr().size(), 2u);
    // A row without a picture gets a null entry at once, while a row still waiting for its picture
    // has no entry at all.
    EXPECT_TRUE(screen->imageDictionary().at(1).isNull());
    EXPECT_EQ(screen->imageDictionary().count(0), 0u);

    // A real encoded PNG, since the cell has to make an image from these bytes further down.
    ImageContext context({4, 4});
    const Bytes png = *context.image()->pngRepresentation();
    // Stands for a finished download: the address is the notification's key and the index is the
    // row that asked.
    auto deliver = [&](const std::string& url, int index) {
        core::KVNetDataCacheManager::getInstance()->sendNotificationWithKey(url, Value(png), index);
    };
    deliver("http://own.invalid/a.jpg", 0);  // the post's own picture is not shown
    EXPECT_EQ(screen->imageDictionary().count(0), 0u);
    deliver("http://repost.invalid/b.jpg", 7);  // no such row
    deliver("http://repost.invalid/b.jpg", 0);
    ASSERT_EQ(screen->imageDictionary().count(0), 1u);
    EXPECT_TRUE(screen->imageDictionary().at(0).isBytes());

    // The cell is requested from the data source directly, after the bytes are stored, so it
    // should carry the picture from the start.
    auto cell = std::dynamic_pointer_cast<microblog::StatusCell>(
        screen->tableViewCellForRowAtIndexPath(*screen->tableView(), {0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->retwitterContentImage()->isHidden());
    ASSERT_TRUE(cell->retwitterContentImage()->image());
    EXPECT_EQ(cell->retwitterContentImage()->image()->sourceName(), "http://repost.invalid/b.jpg");

    // Row 5 is past the two posts, so the tap must be ignored without opening a viewer.
    cell->setCellIndexPath({0, 5});
    screen->cellImageDidTaped(*cell, cell->retwitterContentImage()->image());
    EXPECT_FALSE(screen->browserView());
    cell->setCellIndexPath({0, 0});
    screen->cellImageDidTaped(*cell, cell->retwitterContentImage()->image());
    ASSERT_TRUE(screen->browserView());
    // The viewer gets the repost's original_pic, matching the thumbnail shown, and not the post's
    // own large picture.
    EXPECT_EQ(screen->browserView()->bigImageURL(), "http://repost.invalid/b-big.jpg");
    EXPECT_TRUE(screen->browserView()->superview());
    screen->browserView()->dismiss();
}

TEST_F(ProfileTest, OnlyItsOwnAccountsRecordIsTaken) {
    auto screen = open();
    // The signed-in id is 9, the same as in the first record below, so a screen that matched by
    // the signed-in id and not by its nickname would wrongly take it.
    UserDefaults::standardUserDefaults()->setString("9", microblog::kSinaUserIDKey);
    UserDefaults::standardUserDefaults()->setString("登录者", microblog::kSinaUserNameKey);
    auto post = [](const std::string& json) {
        auto user = microblog::User::userWithJsonDictionary(parseJson(json).value);
        NotificationCenter::defaultCenter().post(microblog::kMMSinaGotUserInfo,
                                                 Value(std::static_pointer_cast<Object>(user)));
    };
    // The signed-in account's record, asked for by another screen, is not this timeline's.
    post(R"({"id": 9, "screen_name": "别人"})");
    EXPECT_FALSE(screen->user());
    post(R"({"id": 7, "screen_name": ")" + kAccount + R"("})");
    ASSERT_TRUE(screen->user());
    EXPECT_EQ(screen->user()->userId, 7);
    // Nor is this account the signed-in one, whose stored name stays.
    EXPECT_EQ(UserDefaults::standardUserDefaults()->stringForKey(microblog::kSinaUserNameKey),
              "登录者");
}

TEST_F(ProfileTest, LeavingWithTheBackButtonHidesTheNotice) {
    signInValid();
    auto root = std::make_shared<ViewController>();
    // Replaces the base's controller before open(), which then pushes the screen above a root this
    // test can compare with.
    nav = std::make_shared<NavigationController>(root);
    window->setRootViewController(nav);
    auto screen = open();
    ASSERT_TRUE(noticeDown());
    screen->backToFaController();
    settle(0.8);
    EXPECT_FALSE(noticeDown());
    EXPECT_EQ(nav->topViewController(), root);
}

}  // namespace

TEST_F(ProfileTest, APagesPostsAreReadiedForDrawingAndTheStepsHoldNoScreen) {
    signInValid();
    auto screen = open();
    ASSERT_TRUE(waitUntil([&] { return screen->page() == 2; }));
    // Opens a request for page 2; without it the answer posted below would be dropped.
    screen->refresh();
    auto plain =
        record(R"({"id": 11, "text": "园区今日开放日", "user": {"id": 5, "screen_name": "甲"}})");
    auto repost = record(R"({"id": 12, "text": "转发", "user": {"id": 5, "screen_name": "甲"},
        "retweeted_status": {"id": 13, "text": "原文", "user": {"id": 6, "screen_name": "乙"}}})");
    // Steps from the first page may still be waiting, so the new ones are counted as a difference:
    // two posts, two steps, with the repost and its inner post sharing one.
    const std::size_t before = DrawingPreparation::pending();
    answer(kAccount, 2, {plain, repost});
    ASSERT_EQ(screen->statuesArr().size(), 7u);
    EXPECT_EQ(DrawingPreparation::pending(), before + 2);

    // The screen goes before the steps run: they hold only the posts.
    std::weak_ptr<ProfileVC> gone = screen;
    // The window, the navigation controller, the fixture's list and the local pointer all have to
    // let go. The loop does not run in between, so the expiry check happens while the steps are
    // still queued.
    window->setRootViewController(nullptr);
    nav.reset();
    screens.clear();
    screen.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(waitUntil([] { return DrawingPreparation::pending() == 0; }, 5));
}
