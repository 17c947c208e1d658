// Today's hot lists against the stand-in: each type asks for its own list of 50 once, a refresh
// asks for that list again and ends loading, another type asks for nothing, and the settings
// screen's hot-list rows open them.

#include <gtest/gtest.h>

#include "microblog/sina/SettingVC.h"
#include "microblog/sina/WRVHotRepostViewController.h"
#include "tests/microblog/sina/SinaScreenFixture.h"

namespace {

using microblog::WRVHotRepostViewController;

class HotListTest : public SinaScreenTest {
  protected:
    std::size_t sent(const std::string& path) { return requestLog().entriesForPath(path).size(); }
};

TEST_F(HotListTest, EachTypeAsksForItsListOnceAndARefreshAsksAgain) {
    signIn();
    struct Case {
        int type;
        const char* title;
        const char* path;
        const char* other;
    };
    // The two rows name each other's path as `other`, so a type tied to the wrong list fails both
    // the count on its own path and the zero on the other.
    const Case cases[] = {
        {2, "今日热门评论", "/2/statuses/hot/comments_daily.json",
         "/2/statuses/hot/repost_daily.json"},
        {0, "今日热门转发", "/2/statuses/hot/repost_daily.json",
         "/2/statuses/hot/comments_daily.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The log is emptied for each case because type 2 asks twice for the comments list, which
        // is `other` for type 0; without this the zero expected there would read 2.
        requestLog().clear();
        auto screen = WRVHotRepostViewController::initWithType(c.type);
        push(screen);
        EXPECT_EQ(screen->title(), c.title);
        ASSERT_TRUE(waitUntil([&] { return !screen->statuesArr().empty(); }));
        auto asked = requestLog().entriesForPath(c.path);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].queryValue("count"), "50");
        EXPECT_EQ(sent(c.other), 0u);
        // 0.8 seconds outlasts the notice's 0.6-second slide, so the check is made after it has
        // had time to go up.
        settle(0.8);
        EXPECT_FALSE(noticeDown());

        // Appearing again asks nothing; a refresh asks for the same list and ends loading.
        screen->viewDidAppear(false);
        settle(0.3);
        EXPECT_EQ(sent(c.path), 1u);
        screen->startLoading();
        // The count alone could reach 2 while the answer is still on its way, so the wait also
        // needs loading to have ended.
        ASSERT_TRUE(waitUntil([&] { return sent(c.path) == 2 && !screen->isLoading(); }));
        EXPECT_EQ(sent("/2/statuses/home_timeline.json"), 0u);
        nav->popViewControllerAnimated(false);
        // The next case pushes onto the same stack, so the loop goes on only once home is on top
        // again.
        ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));
    }
}

TEST_F(HotListTest, AFailureLetsTheNextAppearanceAskAgainAndAnotherTypeAsksNothing) {
    signIn();
    // The first request is still logged but leaves the list empty, which is the state in which a
    // second appearance asks again.
    sina().setError("system error");
    auto screen = WRVHotRepostViewController::initWithType(0);
    push(screen);
    ASSERT_TRUE(waitUntil([&] { return sent("/2/statuses/hot/repost_daily.json") == 1; }));
    settle(0.8);
    EXPECT_FALSE(noticeDown());
    sina().setError(std::nullopt);
    screen->viewDidAppear(false);
    ASSERT_TRUE(waitUntil([&] { return !screen->statuesArr().empty(); }));
    EXPECT_EQ(sent("/2/statuses/hot/repost_daily.json"), 2u);

    // Type 1 has no hot list: startLoading leaves isLoading false at once. The log is not cleared,
    // so the repost count must stay at the 2 from above.
    auto other = WRVHotRepostViewController::initWithType(1);
    push(other);
    EXPECT_EQ(other->title(), "主页");
    other->startLoading();
    EXPECT_FALSE(other->isLoading());
    settle(0.3);
    EXPECT_FALSE(noticeDown());
    EXPECT_EQ(sent("/2/statuses/hot/repost_daily.json"), 2u);
    EXPECT_EQ(sent("/2/statuses/hot/comments_daily.json"), 0u);
    EXPECT_EQ(sent("/2/statuses/home_timeline.json"), 0u);
}

TEST_F(HotListTest, TheSettingsRowsOpenTheHotLists) {
    for (int type : {2, 0}) {
        // The cast gives null if the factory builds another kind of screen, and the assertion then
        // stops before type() is read.
        auto screen = std::dynamic_pointer_cast<WRVHotRepostViewController>(
            microblog::SettingVC::hotListFactory()(type));
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->type(), type);
    }
}

}  // namespace
