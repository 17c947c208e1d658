#include "microblog/sina/SettingVC.h"

#include <gtest/gtest.h>

#include "microblog/sina/AboutViewController.h"
#include "microblog/sina/OAuthWebView.h"
#include "microblog/sina/User.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarItem.h"
#include "tests/microblog/sina/SinaScreenFixture.h"

namespace {

using microblog::SettingVC;

class SettingScreenTest : public SinaScreenTest {
  protected:
    void SetUp() override {
        SinaScreenTest::SetUp();
        signIn();
        // The stored id is the sample login's key. It comes back as the `uid` of the screen's
        // request, and it is what a posted record's id has to match.
        account = site().microblog().sina.login.key;
        defaults()->setString(account, microblog::kSinaUserIDKey);
    }
    void TearDown() override {
        // Dropped before the base releases the navigation controller and the window; otherwise
        // this reference would keep the screen alive past the reset of the default stores.
        settings.reset();
        SinaScreenTest::TearDown();
    }
    static std::shared_ptr<platform::UserDefaults> defaults() {
        return platform::UserDefaults::standardUserDefaults();
    }
    void open() {
        settings = std::make_shared<SettingVC>();
        push(settings);
    }
    // A missing cell becomes the text "(no cell)", so a wrong index fails as a readable mismatch
    // instead of a null dereference.
    std::string rowText(int section, int row) {
        auto cell = settings->tableView()->cellForRowAtIndexPath({section, row});
        return cell ? cell->textLabel()->text() : "(no cell)";
    }
    // Calls the delegate method itself, with no touch or highlight, so the screen's reaction
    // starts before this returns.
    void select(int section, int row) {
        settings->tableViewDidSelectRowAtIndexPath(*settings->tableView(), {section, row});
    }
    // Stands in for the client's answer: the record is built from `fields` and sent as the
    // notification's object, so a test can choose which fields are there.
    static void postUser(const platform::Dictionary& fields) {
        platform::NotificationCenter::defaultCenter().post(
            microblog::kMMSinaGotUserInfo,
            std::static_pointer_cast<platform::Object>(
                std::make_shared<microblog::User>(platform::Value(fields))));
    }

    std::string account;
    std::shared_ptr<SettingVC> settings;
};

TEST_F(SettingScreenTest, RowsAndTheAccountLineFilledByTheAccountsRecord) {
    open();
    EXPECT_EQ(settings->title(), "更多...");
    auto table = settings->tableView();
    EXPECT_EQ(settings->numberOfSectionsInTableView(*table), 2);
    EXPECT_EQ(settings->tableViewNumberOfRowsInSection(*table, 0), 2);
    EXPECT_EQ(settings->tableViewNumberOfRowsInSection(*table, 1), 3);
    EXPECT_EQ(rowText(0, 0), "今日热门评论");
    EXPECT_EQ(rowText(0, 1), "今日热门转发");
    EXPECT_EQ(rowText(1, 1), "更换账号");
    EXPECT_EQ(rowText(1, 2), "关于");
    EXPECT_EQ(settings->tableView()->cellForRowAtIndexPath({1, 0})->accessoryType(),
              platform::TableViewCellAccessoryType::None);
    EXPECT_EQ(settings->tableView()->cellForRowAtIndexPath({1, 2})->accessoryType(),
              platform::TableViewCellAccessoryType::DisclosureIndicator);

    // The name is not known yet; the appearance asked for the account's record.
    const std::string nick = site().microblog().sina.author(account)->nick;
    // The in-memory defaults start without a name, so the key gaining a value shows that the
    // answer was received and stored.
    ASSERT_TRUE(waitUntil(
        [&] { return defaults()->stringForKey(microblog::kSinaUserNameKey).has_value(); }));
    EXPECT_EQ(requestLog().last()->path, "/2/users/show.json");
    EXPECT_EQ(requestLog().last()->queryValue("uid"), account);
    EXPECT_EQ(*defaults()->stringForKey(microblog::kSinaUserNameKey), nick);
    EXPECT_EQ(rowText(1, 0), "当前登陆账号：" + nick);
}

TEST_F(SettingScreenTest, WithoutAStoredNameTheLineShowsAnEmptyName) {
    // Set before open(), or the request made on appearing would bring the real name.
    sina().setError("service unavailable");
    open();
    // A failure leaves nothing to wait for, so the loop simply runs long enough for the answer to
    // arrive.
    settle(0.5);
    EXPECT_EQ(rowText(1, 0), "当前登陆账号：");
}

TEST_F(SettingScreenTest, OnlyThisAccountsRecordWithANameReplacesTheStoredName) {
    // Keeps the server's own record out, so that only the posted ones can change the name.
    sina().setError("service unavailable");
    defaults()->setString("老名字", microblog::kSinaUserNameKey);
    open();
    postUser({{"screen_name", "无编号"}});                  // no id
    postUser({{"id", 12345}, {"screen_name", "别人"}});     // another account
    postUser({{"id", platform::leadingInteger(account)}});  // no name
    // Had one of the three been accepted, the name would now be its screen name, or empty for the
    // last one.
    EXPECT_EQ(*defaults()->stringForKey(microblog::kSinaUserNameKey), "老名字");
    EXPECT_EQ(rowText(1, 0), "当前登陆账号：老名字");
    postUser({{"id", platform::leadingInteger(account)}, {"screen_name", "新名字"}});
    EXPECT_EQ(*defaults()->stringForKey(microblog::kSinaUserNameKey), "新名字");
    EXPECT_EQ(rowText(1, 0), "当前登陆账号：新名字");
}

TEST_F(SettingScreenTest, ChangingAccountAsksFirstAndCancelDoesNothing) {
    open();
    select(1, 1);
    auto alert = platform::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), "确定要更换账号吗？");
    EXPECT_EQ(platform::AlertView::shownAlerts().back().buttonTitles,
              (std::vector<std::string>{"取消", "更换"}));
    EXPECT_EQ(platform::AlertView::shownAlerts().back().cancelButtonIndex, 0);
    // Buttons count from 0 in the order listed above, so 0 is cancel here and 1 below is the
    // change. After a cancel no login may appear and the token must still be there.
    alert->tapButtonAtIndex(0);
    settle(0.3);
    EXPECT_FALSE(settings->modalViewController());
    EXPECT_TRUE(microblog::SinaSession::accessToken());

    select(1, 1);
    ASSERT_TRUE(waitUntil([] { return platform::AlertView::visibleAlert() != nullptr; }));
    platform::AlertView::visibleAlert()->tapButtonAtIndex(1);
    ASSERT_TRUE(waitUntil([&] { return settings->modalViewController() != nullptr; }));
    // The login page is presented inside a navigation controller of its own, so the page is looked
    // for at the top of that stack.
    auto login =
        std::dynamic_pointer_cast<platform::NavigationController>(settings->modalViewController());
    ASSERT_TRUE(login);
    EXPECT_TRUE(std::dynamic_pointer_cast<microblog::OAuthWebView>(login->topViewController()));
}

TEST_F(SettingScreenTest, AboutIsPushedWithoutTheBottomBarAndHotListsComeFromTheirFactory) {
    open();
    select(1, 2);
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != settings; }));
    auto about =
        std::dynamic_pointer_cast<microblog::AboutViewController>(nav->topViewController());
    ASSERT_TRUE(about);
    EXPECT_EQ(about->title(), "关于");
    EXPECT_EQ(about->nibName(), "AboutViewController");
    EXPECT_TRUE(about->hidesBottomBarWhenPushed());
    EXPECT_TRUE(
        about->shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation::Portrait));
    EXPECT_FALSE(about->shouldAutorotateToInterfaceOrientation(
        platform::InterfaceOrientation::LandscapeLeft));
    nav->popViewControllerAnimated(false);
    settle(0.2);

    std::vector<int> asked;
    // The factory is reached by reference and outlives the test. The installed one is put back
    // before the end because the replacement refers to the local `asked`.
    const SettingVC::HotListFactory installed = SettingVC::hotListFactory();
    SettingVC::hotListFactory() = [&](int type) {
        asked.push_back(type);
        return std::make_shared<platform::ViewController>();
    };
    select(0, 0);
    settle(0.2);
    nav->popViewControllerAnimated(false);
    settle(0.2);
    select(0, 1);
    settle(0.2);
    SettingVC::hotListFactory() = installed;
    // The list type is not the row number: row 0 (hot comments) asks for 2 and row 1 (hot reposts)
    // for 0.
    EXPECT_EQ(asked, (std::vector<int>{2, 0}));
}

}  // namespace
