// The fixed-account timeline, tried in-process: the fixed account's first page, a refresh that
// replaces the rows and ends its loading state, and a picture tap that opens the viewer on the
// large picture.

#include <gtest/gtest.h>

#include "core/net/CurrentSettings.h"
#include "core/ui/widgets/ImageBrowser.h"
#include "microblog/tencent/Tweet.h"
#include "microblog/tencent/WeiboCell.h"
#include "microblog/tencent/WeibolistVC.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "tests/microblog/tencent/TencentScreenFixture.h"

namespace {

using microblog::WeibolistVC;

// Names the fixed account in the process-wide settings before a screen exists. The base fixture is
// set up first and torn down last, and the settings go back to their defaults so that no later
// test inherits the account.
class WeibolistVCTest : public TencentScreenTest {
  protected:
    void SetUp() override {
        TencentScreenTest::SetUp();
        platform::Settings settings;
        settings.tencent_fixed_account_name = "yx_g02";
        core::setCurrentSettings(settings);
    }
    void TearDown() override {
        core::setCurrentSettings({});
        TencentScreenTest::TearDown();
    }
};

TEST_F(WeibolistVCTest, ARefreshReplacesTheRowsAndEndsLoading) {
    signIn();
    auto screen = std::make_shared<WeibolistVC>();
    nav->pushViewController(screen, false);
    // The first page arrives asynchronously, so rows are the sign that it has loaded.
    ASSERT_TRUE(waitUntil([&] { return !screen->listArray().empty(); }));
    EXPECT_EQ(screen->listArray().size(), 24u);
    auto first = requestLog().entriesForPath("/api/statuses/user_timeline");
    // Opening the screen sends exactly one request, and it picks the account by name while the
    // open id stays empty.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].queryValue("name"), "yx_g02");
    EXPECT_EQ(first[0].queryValue("fopenid"), "");

    // Pulling twice shows that the loading state can start again after it has ended. The count
    // must stay at 24: rows added to the old ones would make 48 after the first pull.
    for (int pull = 0; pull < 2; ++pull) {
        screen->startLoading();
        ASSERT_TRUE(screen->isLoading());
        ASSERT_TRUE(waitUntil([&] { return !screen->isLoading(); }, 5));
        EXPECT_EQ(screen->listArray().size(), 24u);
    }
    // One request for the first page and one for each of the two pulls.
    EXPECT_EQ(requestLog().entriesForPath("/api/statuses/user_timeline").size(), 3u);

    // A failed refresh ends its loading too and keeps the rows.
    tencent().setApiError(std::pair{4, 6});
    screen->startLoading();
    ASSERT_TRUE(waitUntil([&] { return !screen->isLoading(); }, 5));
    EXPECT_EQ(screen->listArray().size(), 24u);
}

TEST_F(WeibolistVCTest, APictureTapOpensTheViewerOnTheLargePicture) {
    signIn();
    auto screen = std::make_shared<WeibolistVC>();
    nav->pushViewController(screen, false);
    ASSERT_TRUE(waitUntil([&] { return !screen->listArray().empty(); }));
    auto& table = *screen->tableView();
    for (int row = 0; row < static_cast<int>(screen->listArray().size()); ++row) {
        const auto& item = screen->listArray()[static_cast<size_t>(row)].dictionary();
        // Relayed tweets are passed over, so the picture tapped below is the tweet's own one,
        // shown in commentImage.
        if (!microblog::tweet::firstPicture(item) || microblog::tweet::source(item))
            continue;
        // The cell is requested straight from the screen's row method, so the chosen row needn't
        // be scrolled into view.
        auto cell = std::dynamic_pointer_cast<microblog::WeiboCell>(
            screen->tableViewCellForRowAtIndexPath(table, {0, row}));
        ASSERT_TRUE(cell);
        screen->cellImageDidTaped(*cell, cell->commentImage->image());
        ASSERT_TRUE(screen->viewer().browserView());
        EXPECT_EQ(screen->viewer().browserView()->bigImageURL(),
                  *microblog::tweet::firstPicture(item) + "/460");
        // Having a superview proves that the viewer was put on screen and not merely created.
        EXPECT_TRUE(screen->viewer().browserView()->superview());
        // One suitable tweet is enough. If the loop ends without one, the test fails, so
        // unsuitable fixture data can't make it pass unnoticed.
        return;
    }
    FAIL() << "no tweet with a picture of its own";
}

}  // namespace
