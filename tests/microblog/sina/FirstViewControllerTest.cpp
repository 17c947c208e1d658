// The signed-in account's home timeline against the stand-in: the login first without a valid
// token (and nothing sent), the chain account id -> account record -> stored id and name, the
// home timeline, and on the virtual clock the unread check every 60 seconds with its notice for
// 10 seconds, stopped when the screen goes.

#include <gtest/gtest.h>

#include "microblog/sina/FirstViewController.h"
#include "microblog/sina/OAuthWebView.h"
#include "microblog/sina/SinaSession.h"
#include "microblog/sina/TwitterVC.h"
#include "microblog/sina/User.h"
#include "microblog/sina/WRVHelpler.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "tests/microblog/sina/SinaScreenFixture.h"

namespace {

using namespace platform;
using microblog::FirstViewController;

class FirstViewControllerTest : public SinaScreenTest {
  protected:
    void signInValid() {
        signIn();
        UserDefaults::standardUserDefaults()->setDate(Date::now().timeIntervalSince1970() + 3600,
                                                      microblog::kSinaExpirationDateKey);
    }
    std::size_t sent(const std::string& path) { return requestLog().entriesForPath(path).size(); }
    std::size_t apiRequests() {
        std::size_t count = 0;
        for (const auto& entry : requestLog().entries())
            count += entry.path.rfind("/2/", 0) == 0;
        return count;
    }
    std::string stored(const char* key) {
        return UserDefaults::standardUserDefaults()->stringForKey(key).value_or("");
    }
    // Opens the screen and waits for the whole chain: id, record, home timeline.
    std::shared_ptr<FirstViewController> openLoaded() {
        auto screen = std::make_shared<FirstViewController>();
        push(screen);
        EXPECT_TRUE(waitUntil([&] {
            return !screen->statuesArr().empty() && !stored(microblog::kSinaUserNameKey).empty();
        }));
        return screen;
    }
    std::string unreadText() const {
        return microblog::WRVStatusBarAlertWindow::getInstance().displayString();
    }
};

TEST_F(FirstViewControllerTest, WithoutAValidTokenTheLoginComesFirstAndNothingIsSent) {
    auto screen = std::make_shared<FirstViewController>();
    push(screen);
    auto login = std::dynamic_pointer_cast<NavigationController>(screen->modalViewController());
    ASSERT_TRUE(login);
    EXPECT_TRUE(std::dynamic_pointer_cast<microblog::OAuthWebView>(login->topViewController()));
    EXPECT_TRUE(screen->shouldLoad());
    screen->viewWillAppear(false);  // still no token
    settle(0.5);
    EXPECT_EQ(apiRequests(), 0u);
    // An expiry answer while the login page is up does not open a second one.
    NotificationCenter::defaultCenter().post(microblog::kNeedToReLogin);
    EXPECT_EQ(screen->modalViewController(), login);

    // A login finished: the next appearance loads.
    signInValid();
    NotificationCenter::defaultCenter().post(microblog::kDidGetTokenInWebView);
    screen->viewWillAppear(false);
    EXPECT_FALSE(screen->shouldLoad());
    ASSERT_TRUE(waitUntil([&] { return !screen->statuesArr().empty(); }));
    EXPECT_EQ(sent("/2/statuses/home_timeline.json"), 1u);
}

TEST_F(FirstViewControllerTest, TheAccountIdLeadsToItsRecordAndTheHomeTimeline) {
    signInValid();
    const auto& login = site().microblog().sina.login;
    const std::string name = site().microblog().sina.author(login.key)->nick;
    auto screen = openLoaded();
    EXPECT_EQ(screen->title(), "主页");
    ASSERT_TRUE(screen->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem()->title(), "发微博");
    // The id is above 2^53 and travels exactly.
    EXPECT_EQ(screen->userID(), login.key);
    EXPECT_EQ(stored(microblog::kSinaUserIDKey), login.key);
    ASSERT_TRUE(waitUntil([&] { return sent("/2/users/show.json") == 1; }));
    EXPECT_EQ(requestLog().entriesForPath("/2/users/show.json")[0].queryValue("uid"), login.key);
    EXPECT_EQ(stored(microblog::kSinaUserNameKey), name);
    ASSERT_TRUE(microblog::WRVHelpler::getInstance().user());
    EXPECT_EQ(microblog::WRVHelpler::getInstance().user()->screenName, name);
    // Only the token goes with the home timeline.
    auto home = requestLog().entriesForPath("/2/statuses/home_timeline.json");
    ASSERT_EQ(home.size(), 1u);
    EXPECT_EQ(home[0].query.size(), 1u);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0),
              static_cast<int>(screen->statuesArr().size()));
    settle(0.8);
    EXPECT_FALSE(noticeDown());
    ASSERT_TRUE(screen->timer());

    // Records of another account, or without an id, leave the name alone.
    auto post = [](const std::string& json) {
        auto user = microblog::User::userWithJsonDictionary(parseJson(json).value);
        NotificationCenter::defaultCenter().post(microblog::kMMSinaGotUserInfo,
                                                 Value(std::static_pointer_cast<Object>(user)));
    };
    post(R"({"id": 5, "screen_name": "别人"})");
    post(R"({"screen_name": "无号"})");
    EXPECT_EQ(stored(microblog::kSinaUserNameKey), name);

    // 发微博 opens the composer.
    screen->navigationItem()->rightBarButtonItem()->sendAction();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != screen; }));
    EXPECT_TRUE(std::dynamic_pointer_cast<microblog::TwitterVC>(nav->topViewController()));
}

TEST_F(FirstViewControllerTest, EverySixtySecondsItAsksForNewPostsAndShowsThemForTenSeconds) {
    signInValid();
    auto clock = std::make_shared<VirtualClock>();
    RunLoop::main().setClock(clock);
    sina().setUnreadCount(0);
    auto screen = openLoaded();
    const std::string unread = "/2/remind/unread_count.json";
    ASSERT_TRUE(screen->timer());
    RunLoop::main().advance(59.9);
    settle(0.3);
    EXPECT_EQ(sent(unread), 0u);

    // None new: nothing shows.
    RunLoop::main().advance(0.2);
    ASSERT_TRUE(waitUntil([&] { return sent(unread) == 1; }));
    EXPECT_EQ(requestLog().entriesForPath(unread)[0].queryValue("uid"),
              site().microblog().sina.login.key);
    settle(0.3);
    EXPECT_FALSE(noticeDown());

    // Three new: "有3条新微博" for ten seconds.
    sina().setUnreadCount(3);
    RunLoop::main().advance(60);
    ASSERT_TRUE(waitUntil([&] { return sent(unread) == 2 && noticeDown(); }));
    EXPECT_EQ(unreadText(), "有3条新微博");
    RunLoop::main().advance(9.9);
    EXPECT_TRUE(noticeDown());
    RunLoop::main().advance(0.2);
    RunLoop::main().advance(1);  // the notice slides up
    EXPECT_FALSE(noticeDown());
}

TEST_F(FirstViewControllerTest, TheTimerStopsWhenTheScreenGoes) {
    signInValid();
    auto clock = std::make_shared<VirtualClock>();
    RunLoop::main().setClock(clock);
    auto screen = openLoaded();
    auto timer = screen->timer();
    ASSERT_TRUE(timer && timer->isValid());
    nav->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));
    std::weak_ptr<FirstViewController> weak = screen;
    screen.reset();
    settle(0.2);
    RunLoop::main().advance(1);
    ASSERT_TRUE(weak.expired());
    EXPECT_FALSE(timer->isValid());
    RunLoop::main().advance(180);
    settle(0.3);
    EXPECT_EQ(sent("/2/remind/unread_count.json"), 0u);
    // Late answers reach nobody.
    NotificationCenter::defaultCenter().post(microblog::kNeedToReLogin);
    microblog::WeiBoMessageManager::getInstance()->getHomeLine(-1, -1, -1, -1, -1, -1);
    settle(0.5);
}

}  // namespace
