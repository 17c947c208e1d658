// The load-more footer of the microblog timelines: its look, the thresholds of a release, the
// base's own two-second load and that a screen that goes is not called back.

#include <numbers>

#include <gtest/gtest.h>

#include "microblog/common/PullRefreshTableViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/support/UiFixture.h"

namespace {

using microblog::PullRefreshTableViewController;

// Tests a footer that loads more once the table is dragged far enough past its end. RowsScreen
// supplies plain rows and counts the calls of refresh(), which it passes on to the base so that
// the real loading runs. No touches are sent: the fixture calls the scroll delegate methods
// itself, in the order begin, scroll, end. Distances are given as a pull p, which drag() turns
// into a content offset.
class RowsScreen : public PullRefreshTableViewController {
  public:
    int rows = 20;
    int refreshes = 0;
    bool overrideRefresh = false;

    int tableViewNumberOfRowsInSection(platform::TableView&, int) override { return rows; }
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView&, const platform::IndexPath&) override {
        return std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                         "cell");
    }
    void refresh() override {
        ++refreshes;
        if (!overrideRefresh)
            PullRefreshTableViewController::refresh();
    }
};

class PullRefreshTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // Without animations, insets and arrow turns take their final values at once and can be
        // read right after a drag.
        platform::View::setAnimationsEnabled(false);
        screen = std::make_shared<RowsScreen>();
        table = screen->tableView();
        ASSERT_TRUE(table);
        table->reloadData();
        // The layout gives the table its content size, which drag() needs for its sums.
        table->layoutIfNeeded();
    }

    // Drags the table to pull distance `p` and lets go.
    void pullAndRelease(double p) {
        screen->scrollViewWillBeginDragging(*table);
        drag(p);
        screen->scrollViewDidEndDragging(*table, false);
    }
    void drag(double p) {
        double h = table->frame().height();
        double H = table->contentSize().height;
        // The content height includes the 70-point footer, so p = 0 is the resting end with the
        // footer just hidden and p = 70 shows all of it. With h = 480 and H = 880, p = 0 gives the
        // offset 330 and p = 70 gives 400.
        table->setContentOffset({0, p - 70 + (H - h)});
        screen->scrollViewDidScroll(*table);
    }

    std::shared_ptr<RowsScreen> screen;
    std::shared_ptr<platform::TableView> table;
};

TEST_F(PullRefreshTest, FooterLooksAsDrawnAndStaysOutOfSight) {
    // The negative inset takes the footer's 70 points off the scrollable end, which keeps it
    // hidden at rest.
    EXPECT_EQ(table->contentInset().bottom, -70);
    ASSERT_EQ(table->tableFooterView(), screen->refreshFooterView());
    EXPECT_EQ(screen->refreshFooterView()->frame().size, platform::Size(320, 70));
    EXPECT_EQ(screen->lastUpdatedLabel()->text(), "最后更新:今天10：30");
    EXPECT_EQ(screen->refreshLabel()->text(), "");
    EXPECT_EQ(screen->refreshArrow()->frame(), platform::Rect(20, 7.5, 30, 55));
    EXPECT_TRUE(screen->refreshArrow()->image());
    EXPECT_EQ(screen->textPull(), "上拉可以刷新...");
    EXPECT_EQ(screen->textRelease(), "松开即可刷新...");
    EXPECT_EQ(screen->textLoading(), "加载中...");
    EXPECT_TRUE(screen->refreshSpinner()->isHidden());
}

TEST_F(PullRefreshTest, TextsFollowThePull) {
    screen->scrollViewWillBeginDragging(*table);
    drag(30);
    EXPECT_EQ(screen->refreshLabel()->text(), "上拉可以刷新...");
    // In a rotation a is the cosine and b the sine. A half turn gives a = -1 and a b that is zero
    // but for rounding, hence the tolerance.
    EXPECT_NEAR(screen->refreshArrow()->transform().b, 0, 1e-9);
    EXPECT_LT(screen->refreshArrow()->transform().a, 0);  // turned by pi
    drag(71);
    EXPECT_EQ(screen->refreshLabel()->text(), "松开即可刷新...");
    EXPECT_GT(screen->refreshArrow()->transform().a, 0);
    drag(50);
    EXPECT_EQ(screen->refreshLabel()->text(), "上拉可以刷新...");
}

TEST_F(PullRefreshTest, AReleaseAtSeventyLoadsAndJustUnderDoesNot) {
    pullAndRelease(69.9);
    EXPECT_FALSE(screen->isLoading());
    EXPECT_EQ(screen->refreshes, 0);
    // Exactly 70 already counts as enough, so the comparison includes the limit.
    pullAndRelease(70);
    EXPECT_TRUE(screen->isLoading());
    EXPECT_EQ(screen->refreshes, 1);
    // The inset goes from -70 to 0, so the footer stays in view while it loads.
    EXPECT_EQ(table->contentInset().bottom, 0);
    EXPECT_EQ(screen->refreshLabel()->text(), "加载中...");
    EXPECT_TRUE(screen->refreshArrow()->isHidden());
    EXPECT_TRUE(screen->refreshSpinner()->isAnimating());
}

TEST_F(PullRefreshTest, TheBasesLoadEndsAfterTwoSeconds) {
    pullAndRelease(90);
    // A drag while loading neither drags nor loads again.
    pullAndRelease(90);
    EXPECT_FALSE(screen->isDragging());
    EXPECT_EQ(screen->refreshes, 1);
    // The two checks enclose the end of the load: at 1.9 seconds it still runs, at 2.1 it is over.
    advance(1.9);
    EXPECT_TRUE(screen->isLoading());
    advance(0.2);
    EXPECT_FALSE(screen->isLoading());
    // The flag falls first; the half second leaves time for the footer to close before its text,
    // arrow and inset are read.
    advance(0.5);
    EXPECT_EQ(screen->refreshLabel()->text(), "上拉可以刷新...");
    EXPECT_FALSE(screen->refreshArrow()->isHidden());
    EXPECT_FALSE(screen->refreshSpinner()->isAnimating());
    EXPECT_EQ(table->contentInset().bottom, -70);
    EXPECT_NE(screen->lastUpdatedLabel()->text(), "最后更新:今天10：30");
    // The finished load replaces the whole line with a date, so the prefix of the starting text is
    // gone as well.
    EXPECT_EQ(screen->lastUpdatedLabel()->text().find("最后更新"), std::string::npos);
    EXPECT_NE(screen->lastUpdatedLabel()->text().find("月"), std::string::npos);
}

TEST_F(PullRefreshTest, ShortContentLoadsOnAnyDragThatEndsThere) {
    screen->rows = 1;
    table->reloadData();
    table->layoutIfNeeded();
    screen->scrollViewWillBeginDragging(*table);
    // Solving the sum in drag() for p gives p = 70 + h - H at offset 0, which is at least 70
    // whenever the content fits the table. With h = 480 and H = 114 it is 436. No scroll call is
    // made, so the release has to judge by the table's own offset.
    table->setContentOffset({0, 0});
    screen->scrollViewDidEndDragging(*table, false);
    EXPECT_TRUE(screen->isLoading());
}

TEST_F(PullRefreshTest, ScreenThatGoesIsNotCalledBack) {
    pullAndRelease(90);
    std::weak_ptr<RowsScreen> weak = screen;
    // The fixture's own hold on the table is dropped too, so that nothing here keeps part of the
    // screen alive.
    table.reset();
    screen.reset();
    EXPECT_TRUE(weak.expired());
    // The two-second timer must be cancelled when the screen goes, not merely find it gone when it
    // fires.
    EXPECT_FALSE(loop().hasPendingOneShots());
    advance(3);
}

}  // namespace
