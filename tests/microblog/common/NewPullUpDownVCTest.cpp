// The pull-down header and the up-down table base: the 65-point trigger, the 60-point open
// inset while loading, the one-second refresh with its last-update line, the footer's loads
// while the table decelerates past its end and its locked style.

#include <gtest/gtest.h>

#include "microblog/common/NewPullUpDownVC.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "tests/support/TouchInputFixture.h"

namespace {

using microblog::NewPullUpDownVC;
using microblog::VXKRefreshTableHeaderView;

// Checks when a table screen calls its refresh and load-more hooks, and what its header and footer
// show meanwhile. CountingScreen replaces both hooks with counters, so no data is fetched and a
// call shows up as a number. The fixture opens the screen in a window over in-memory user
// defaults. Drags are either staged by endDragAt(), which sets the offset and calls the delegate
// method itself, or made from touches with down, moveTo and up. advance() then lets the animations
// and the refresh run on.
class CountingScreen : public NewPullUpDownVC {
  public:
    int refreshes = 0;
    int loads = 0;
    void getDataMethod() override { ++refreshes; }
    void getMoreDataMethod() override { ++loads; }
};

class NewPullUpDownVCTest : public TouchInputTest {
  protected:
    void SetUp() override {
        TouchInputTest::SetUp();
        // Put in place before a screen exists, because the header stores its last-update line in
        // the standard defaults; the tests thus leave nothing behind in real ones.
        platform::UserDefaults::setStandardUserDefaults(platform::UserDefaults::inMemory());
        showEmptyWindow();
    }
    void TearDown() override {
        // The screen goes before the defaults it writes to are taken away.
        screen.reset();
        platform::UserDefaults::setStandardUserDefaults(nullptr);
        TouchInputTest::TearDown();
    }
    void open(bool pullup = true) {
        screen = std::make_shared<CountingScreen>();
        // Set before the first call of view(), which builds the screen. With false there is no
        // refresh header, and the table has the load-more footer.
        screen->pullup = pullup;
        window->addSubview(screen->view());
        advance(0.1);
    }
    platform::TableView& table() { return *screen->myTableView(); }
    // Usable only after open() with pullup true; otherwise the pointer behind it is null.
    VXKRefreshTableHeaderView& header() { return *screen->refreshHeaderView(); }
    void endDragAt(double y) {
        table().setContentOffset({0, y});
        // The false says that no deceleration follows, so the drag is over at this offset.
        screen->scrollViewDidEndDragging(table(), false);
    }

    std::shared_ptr<CountingScreen> screen;
};

TEST_F(NewPullUpDownVCTest, ADragEndingAtTheTriggerRefreshesForOneSecond) {
    open();
    EXPECT_EQ(table().frame(), platform::Rect(0, 0, 320, 538));
    // The header is as high as the table and sits right above its first row, so it comes into
    // sight only when the table is pulled down.
    EXPECT_EQ(header().frame(), platform::Rect(0, -538, 320, 538));
    EXPECT_EQ(header().statusLabel()->text(), VXKRefreshTableHeaderView::kNormalText);

    endDragAt(-64);
    EXPECT_EQ(screen->refreshes, 0);
    EXPECT_EQ(header().state(), VXKRefreshTableHeaderView::Normal);

    endDragAt(-65);
    EXPECT_EQ(screen->refreshes, 1);
    EXPECT_EQ(header().state(), VXKRefreshTableHeaderView::Loading);
    EXPECT_EQ(header().statusLabel()->text(), VXKRefreshTableHeaderView::kLoadingText);
    EXPECT_TRUE(header().arrowImage()->isHidden());
    advance(0.3);
    EXPECT_EQ(table().contentInset().top, 60);
    // Loading: the header follows the pull, at most 60 open.
    table().setContentOffset({0, -100});
    EXPECT_EQ(table().contentInset().top, 60);
    // The top inset is the negated offset held between 0 and 60: an offset of 20 gives 0, and -30
    // below gives 30.
    table().setContentOffset({0, 20});
    EXPECT_EQ(table().contentInset().top, 0);
    table().setContentOffset({0, -30});
    EXPECT_EQ(table().contentInset().top, 30);
    // A second drag while loading starts nothing.
    endDragAt(-80);
    EXPECT_EQ(screen->refreshes, 1);

    // This makes 1.2 seconds since the release, with the header still loading; after the next
    // step, at 1.7 seconds, it must be done.
    advance(0.9);
    EXPECT_EQ(header().state(), VXKRefreshTableHeaderView::Loading);
    advance(0.5);
    EXPECT_EQ(header().state(), VXKRefreshTableHeaderView::Normal);
    EXPECT_EQ(header().statusLabel()->text(), VXKRefreshTableHeaderView::kNormalText);
    EXPECT_EQ(table().contentInset().top, 0);
    std::string line = header().lastUpdatedLabel()->text();
    EXPECT_EQ(line.rfind("上次更新时间: ", 0), 0u) << line;
    // The hour of the run is not fixed, so the morning and the afternoon mark are both accepted.
    EXPECT_TRUE(line.find("上午") != std::string::npos || line.find("下午") != std::string::npos);
    EXPECT_EQ(
        platform::UserDefaults::standardUserDefaults()->stringForKey(microblog::kVXKLastRefreshKey),
        line);
}

TEST_F(NewPullUpDownVCTest, ADragPastTheTriggerShowsReleaseAndBackShowsPull) {
    open();
    down({160, 100});
    moveTo({160, 100}, {160, 400}, 30, 0.016);
    // The offset comes from touches here and is not set directly, so the test first makes sure
    // that the pull really went past the trigger.
    ASSERT_LT(table().contentOffset().y, -65);
    EXPECT_EQ(header().state(), VXKRefreshTableHeaderView::Pulling);
    EXPECT_EQ(header().statusLabel()->text(), VXKRefreshTableHeaderView::kPullingText);
    moveTo({160, 400}, {160, 130}, 30, 0.016);
    ASSERT_GT(table().contentOffset().y, -65);
    EXPECT_EQ(header().state(), VXKRefreshTableHeaderView::Normal);
    up({160, 130}, 0.016);
    advance(2);
    // What counts is where the drag ends: having been past -65 on the way does not refresh.
    EXPECT_EQ(screen->refreshes, 0);
}

TEST_F(NewPullUpDownVCTest, TheFooterLoadsWhileDeceleratingPastTheEndUnlessLocked) {
    open(false);
    EXPECT_FALSE(screen->refreshHeaderView());
    ASSERT_TRUE(table().tableFooterView());
    EXPECT_EQ(screen->stateLabel()->text(), NewPullUpDownVC::kMoreText);
    // Moves 200 points up within a few hundredths of a second, fast enough for the table to run on
    // after the finger lifts, which is when the footer loads.
    auto fling = [&] {
        down({160, 450});
        moveTo({160, 450}, {160, 250}, 5, 0.01);
        up({160, 250}, 0.01);
        advance(0.1);
    };
    fling();
    EXPECT_GT(screen->loads, 0);
    EXPECT_EQ(screen->stateLabel()->text(), NewPullUpDownVC::kLoadingText);
    // Lets the table come to rest, so that no late load from this fling slips into the counts
    // below.
    advance(3);

    screen->setFinishStyle("没有更多了");
    EXPECT_TRUE(screen->locking());
    EXPECT_EQ(screen->stateLabel()->text(), "没有更多了");
    EXPECT_TRUE(screen->arrowImage()->isHidden());
    EXPECT_TRUE(screen->activityView()->isHidden());
    int before = screen->loads;
    fling();
    advance(3);
    EXPECT_EQ(screen->loads, before);

    // Unlocks the footer and brings the arrow back but leaves the text; resetState() is what
    // restores the text.
    screen->setDefaultStyle();
    EXPECT_FALSE(screen->locking());
    EXPECT_EQ(screen->stateLabel()->text(), "没有更多了");  // the text stays
    EXPECT_FALSE(screen->arrowImage()->isHidden());
    fling();
    EXPECT_GT(screen->loads, before);
    screen->resetState();
    EXPECT_EQ(screen->stateLabel()->text(), NewPullUpDownVC::kMoreText);
}

TEST_F(NewPullUpDownVCTest, AScreenThatGoesBeforeItsRefreshEndsIsNotCalled) {
    open();
    endDragAt(-70);
    std::weak_ptr<CountingScreen> weak = screen;
    screen->view()->removeFromSuperview();
    screen.reset();
    // The refresh is still pending here, so this shows that it holds no owning reference to the
    // screen. The advance after it runs past the time the refresh would have ended.
    EXPECT_TRUE(weak.expired());
    advance(2);
}

}  // namespace
