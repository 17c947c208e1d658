/*
 * Drives a list screen with touches, wheel turns and a hand-moved clock to check when a pull
 * refreshes, when nearing the end loads more, and how header and footer behave. The screen is a
 * subclass whose hooks call the base and then write to a log, so a test can compare the order of
 * events. Refreshing and loading each end through a delayed call on the main run loop, which
 * redraws the table and reports completion, and the base returns to Idle. The two share one state:
 * a pull is refused while a load runs.
 */
#include "platform/widgets/PullToRefreshTableController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "platform/widgets/ListFooterView.h"
#include "platform/widgets/ListHeaderView.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

// A list screen as the district's are: its own table with itself as delegate and data source,
// the base's header and footer, a refresh that redraws after 2 s and a load that appends ten
// rows after 2 s. Every hook writes to the log (runs of one header report are written once).
class ListScreen final : public PullToRefreshTableController,
                         public TableViewDataSource,
                         public TableViewDelegate {
  public:
    // Needs the screen to be owned by a shared_ptr already, as shared_from_this() demands, so it
    // cannot be part of the constructor. The order counts: the table is handed to the base before
    // the header and footer are loaded, because these are attached to it, and the rows come last.
    // A later call adds a new table and makes it the current one.
    void build(int rowCount) {
        rows = rowCount;
        auto table = std::make_shared<TableView>(Rect(0, 0, 320, 416));
        table->setDataSource(std::dynamic_pointer_cast<TableViewDataSource>(shared_from_this()));
        table->setDelegate(std::dynamic_pointer_cast<TableViewDelegate>(shared_from_this()));
        view()->addSubview(table);
        setTableView(table);
        loadHeaderAndFooterViews();
        table->reloadData();
    }

    int tableViewNumberOfRowsInSection(TableView&, int) override { return rows; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&,
                                                                  const IndexPath&) override {
        return std::make_shared<TableViewCell>(TableViewCellStyle::Default,
                                               "SimpleTableIdentifier");
    }
    // The subclass hears the table's scroll events as its delegate, too.
    void scrollViewDidScroll(ScrollView&) override { ++delegateScrolls; }

    // As in the other hooks, the base acts first and the note follows, so an entry stands for a
    // step already taken.
    void pinHeaderView() override {
        PullToRefreshTableController::pinHeaderView();
        note("pin");
    }
    void unpinHeaderView() override {
        PullToRefreshTableController::unpinHeaderView();
        note("unpin");
    }
    // The base reports throughout a pull whether it has reached the header's height; note() folds
    // equal reports, so a long pull reads as "short", "past".
    void headerViewDidScroll(bool past, ScrollView& scrollView) override {
        PullToRefreshTableController::headerViewDidScroll(past, scrollView);
        note(past ? "past" : "short");
    }
    // The base decides whether a refresh may start; if it says no, nothing is scheduled and the
    // false goes back to the caller, which then does not pin the header. If it says yes, pinning
    // follows after this returns, hence "refresh" before "pin" in the log.
    bool refresh() override {
        if (!PullToRefreshTableController::refresh()) {
            note("refresh refused");
            return false;
        }
        note("refresh");
        // The redraw is noted before refreshCompleted(), which leads to unpinHeaderView(), so the
        // log ends with "redraw", "unpin".
        RunLoop::main().performAfterDelay(this, "topRefresh", 2.0, [this] {
            note("redraw");
            tableView()->reloadData();
            refreshCompleted();
        });
        return true;
    }
    void willBeginLoadingMore() override {
        PullToRefreshTableController::willBeginLoadingMore();
        note("willLoadMore");
    }
    bool loadMore() override {
        if (!PullToRefreshTableController::loadMore()) {
            note("loadMore refused");
            return false;
        }
        note("loadMore");
        // Rows are added and reloaded before completion is reported, so the table is already
        // longer when the base leaves the loading state.
        RunLoop::main().performAfterDelay(this, "nextPage", 2.0, [this] {
            rows += 10;
            tableView()->reloadData();
            loadMoreCompleted();
        });
        return true;
    }
    void loadMoreCompleted() override {
        PullToRefreshTableController::loadMoreCompleted();
        // The base has to have left the loading state by now; the longer text would give it away
        // in the log if it had not.
        note(isLoadingMore() ? "loadMoreCompleted while loading" : "loadMoreCompleted");
    }
    // The delayed blocks hold a bare this, so they are withdrawn here. A test that ends in the
    // middle of a refresh or load would otherwise leave a call into a destroyed screen.
    ~ListScreen() override { RunLoop::main().cancelPerforms(this); }

    // Drops only neighbouring repeats: short, short, past, past becomes short, past. Two equal
    // hook calls in a row therefore read as one, but a second load would still show, because
    // "willLoadMore" and "loadMore" alternate.
    void note(const std::string& event) {
        if (log.empty() || log.back() != event)
            log.push_back(event);
    }

    int rows = 0;
    int delegateScrolls = 0;
    std::vector<std::string> log;
};

// Ignores order and number; tests that care about the sequence compare the whole log instead.
bool has(const std::vector<std::string>& log, const std::string& event) {
    return std::find(log.begin(), log.end(), event) != log.end();
}

}  // namespace

class PullToRefreshTableControllerTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The registry is shared between tests, so it is cleared before the screen is built from
        // it and again in TearDown.
        LayoutRegistry::shared().reset();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        screen = std::make_shared<ListScreen>();
        // On screen the table covers y from 20 to 436. A drag has to start within that span,
        // though it may end below it, as those to 500 do.
        screen->view()->setFrame(Rect(0, 20, 320, 416));
        window->addSubview(screen->view());
        screen->build(20);  // 880 points of rows in a 416-point table
    }
    void TearDown() override {
        screen.reset();
        window.reset();
        LayoutRegistry::shared().reset();
        UiTest::TearDown();
    }

    // A finger drag on the table from `fromY` to `toY` (screen points) in even steps over
    // `seconds`, then held still for a moment and lifted there (no flick).
    void drag(double fromY, double toY, double seconds = 0.5, int steps = 20) {
        auto& app = Application::shared();
        app.sendTouch(TouchPhase::Began, {160, fromY}, now());
        for (int i = 1; i <= steps; ++i) {
            advance(seconds / steps);
            app.sendTouch(TouchPhase::Moved, {160, fromY + (toY - fromY) * i / steps}, now());
        }
        // The last two moves lie 0.2 s apart at the same point, so the finger has no speed when it
        // lifts. A drag takes its seconds plus this 0.2 s of clock time, 0.7 s by default, which
        // matters to tests that time a refresh.
        advance(0.2);
        app.sendTouch(TouchPhase::Moved, {160, toY}, now());
        app.sendTouch(TouchPhase::Ended, {160, toY}, now());
    }
    // Asks the screen each time, so it follows a table set later by build() or setTableView().
    TableView& table() { return *screen->tableView(); }
    double offsetY() { return table().contentOffset().y; }

    std::shared_ptr<Window> window;
    std::shared_ptr<ListScreen> screen;
};

TEST_F(PullToRefreshTableControllerTest, HeaderAndFooterComeFromTheListLayouts) {
    auto header = screen->listHeaderView();
    auto footer = screen->listFooterView();
    ASSERT_TRUE(header);
    ASSERT_TRUE(footer);
    EXPECT_TRUE(header->titleLabel());
    EXPECT_TRUE(header->activityIndicator());
    EXPECT_TRUE(footer->activityIndicator());
    ASSERT_TRUE(footer->infoLabel());
    EXPECT_TRUE(footer->infoLabel()->isHidden());
    EXPECT_FALSE(footer->infoLabel()->text().empty());
    // The header waits right above the first row, the footer is the table's footer view.
    EXPECT_EQ(header->superview(), screen->tableView());
    EXPECT_DOUBLE_EQ(header->frame().maxY(), 0);
    EXPECT_EQ(table().tableFooterView(), footer);
    EXPECT_DOUBLE_EQ(screen->headerHeight(), ListHeaderView::kHeight);
    EXPECT_DOUBLE_EQ(screen->footerHeight(), ListFooterView::kHeight);
    EXPECT_TRUE(screen->canLoadMore());
    EXPECT_EQ(screen->state(), PullToRefreshState::Idle);
}

TEST_F(PullToRefreshTableControllerTest, LayoutsRegisteredByTheAppAreUsed) {
    LayoutRegistry::shared().registerLayout(
        std::string(ListHeaderView::kLayoutName), [](LayoutContext&) {
            return std::vector<std::shared_ptr<View>>{std::make_shared<View>(Rect(0, 0, 320, 80))};
        });
    // The fixture's screen was built before this registration, so a second one is needed to pick
    // it up. Its header is a plain View and not a ListHeaderView: the typed getter gives null,
    // while the height of 80 still comes from the view. The footer keeps its default layout.
    auto other = std::make_shared<ListScreen>();
    other->build(5);
    EXPECT_FALSE(other->listHeaderView());  // not the default header
    EXPECT_DOUBLE_EQ(other->headerHeight(), 80);
    EXPECT_TRUE(other->listFooterView());
}

TEST_F(PullToRefreshTableControllerTest, PullPastTheHeaderRefreshesPinnedForItsDurationThenUnpins) {
    drag(100, 500);
    // The refresh started on the lift that ended the drag, so its 2 s count from here.
    double releasedAt = now();
    EXPECT_GT(screen->delegateScrolls, 0);  // the subclass still hears the table as delegate
    EXPECT_EQ(screen->log, (std::vector<std::string>{"short", "past", "refresh", "pin"}));
    EXPECT_TRUE(screen->isRefreshing());
    EXPECT_FALSE(screen->isDragging());
    advance(1.0);
    // The top inset makes the header's height part of the resting position, so the table settles
    // at minus that height and not at 0.
    EXPECT_DOUBLE_EQ(table().contentInset().top, ListHeaderView::kHeight);
    EXPECT_NEAR(offsetY(), -ListHeaderView::kHeight, 0.5);  // the header held in view

    // A second pull while refreshing starts nothing and does not report the header.
    screen->log.clear();
    drag(100, 500, 0.3);
    EXPECT_TRUE(screen->log.empty());
    // Lands at 1.99 s after the release, whatever the second drag used up: 1.0 s and 0.3 + 0.2 s
    // have gone by, so this adds 0.49 s.
    advance(releasedAt + 1.99 - now());
    EXPECT_TRUE(screen->isRefreshing());
    EXPECT_TRUE(screen->log.empty());
    advance(0.02);  // 2 s after the release
    EXPECT_EQ(screen->log, (std::vector<std::string>{"redraw", "unpin"}));
    EXPECT_EQ(screen->state(), PullToRefreshState::Idle);
    advance(1.0);
    EXPECT_DOUBLE_EQ(table().contentInset().top, 0);
    EXPECT_NEAR(offsetY(), 0, 0.5);
}

TEST_F(PullToRefreshTableControllerTest, ShortPullOnlyReportsTheHeader) {
    drag(100, 160);  // the rubber band moves the rows less than the finger
    EXPECT_GT(offsetY(), -ListHeaderView::kHeight);
    EXPECT_EQ(screen->log, std::vector<std::string>{"short"});
    EXPECT_EQ(screen->state(), PullToRefreshState::Idle);
    // Longer than the 2 s of a refresh, so one started by mistake would have left its entries in
    // the log.
    advance(3);
    EXPECT_EQ(screen->log, std::vector<std::string>{"short"});
    EXPECT_NEAR(offsetY(), 0, 0.5);
}

TEST_F(PullToRefreshTableControllerTest, ReleaseExactlyAtTheHeaderHeightRefreshesJustShortDoesNot) {
    struct Case {
        double offset;
        bool refreshes;
    };
    for (Case c :
         {Case{-ListHeaderView::kHeight + 0.5, false}, Case{-ListHeaderView::kHeight, true}}) {
        SCOPED_TRACE(c.offset);
        screen->log.clear();
        auto& app = Application::shared();
        app.sendTouch(TouchPhase::Began, {160, 100}, now());
        // A real drag of 5 x 8 = 40 points first, so that the table counts as being dragged when
        // its offset is set below.
        for (int i = 1; i <= 5; ++i) {
            advance(0.05);
            app.sendTouch(TouchPhase::Moved, {160, 100.0 + 8 * i}, now());
        }
        ASSERT_TRUE(screen->isDragging());
        // Set directly because the rubber band makes it hard to reach an exact offset by finger.
        // Reaching the header's height exactly already counts as past; half a point less does not.
        table().setContentOffset({0, c.offset});  // where the finger has brought the rows
        EXPECT_EQ(screen->log.back(), c.refreshes ? "past" : "short");
        advance(0.3);
        // Lifts where the last move ended, so the offset set above is not shifted again before the
        // release is judged.
        app.sendTouch(TouchPhase::Ended, {160, 140}, now());
        EXPECT_EQ(screen->isRefreshing(), c.refreshes);
        EXPECT_EQ(has(screen->log, "refresh"), c.refreshes);
        // Lets the 2 s refresh finish, so the next case starts from Idle.
        advance(3);
        EXPECT_EQ(screen->state(), PullToRefreshState::Idle);
    }
}

TEST_F(PullToRefreshTableControllerTest, ScrollingNearTheEndLoadsMoreOnceAndAppends) {
    // Rows 880 + footer 50 in a 416-point table: the footer's top is at 464 of offset.
    while (!screen->isLoadingMore() && offsetY() < 600)
        drag(400, 150);
    ASSERT_TRUE(screen->isLoadingMore());
    EXPECT_EQ(screen->log, (std::vector<std::string>{"willLoadMore", "loadMore"}));
    // The visible bottom has passed the end of the rows at 880, so part of the footer is in view.
    EXPECT_GT(offsetY() + table().bounds().height(),
              table().contentSize().height - ListFooterView::kHeight);

    // More scrolling at the end while the load runs asks nothing more.
    drag(400, 150);
    EXPECT_EQ(screen->log, (std::vector<std::string>{"willLoadMore", "loadMore"}));
    // A pull-down meanwhile is refused by the base.
    table().setContentOffset({0, 0});
    // This drag and the one before take 0.7 s each, so the 2 s load is still running when the
    // finger lifts.
    drag(100, 500);
    EXPECT_TRUE(has(screen->log, "refresh refused"));
    EXPECT_FALSE(has(screen->log, "pin"));

    advance(2.5);
    EXPECT_TRUE(has(screen->log, "loadMoreCompleted"));
    EXPECT_EQ(screen->state(), PullToRefreshState::Idle);
    // 20 + 10: one load, in spite of the further scrolling.
    EXPECT_EQ(screen->rows, 30);
    // 30 x 44 + 50 = 1370, so the footer has moved down behind the new rows.
    EXPECT_DOUBLE_EQ(table().contentSize().height, 30 * 44 + ListFooterView::kHeight);
}

TEST_F(PullToRefreshTableControllerTest, WheelToTheEndLoadsMoreOnceAndNeverRefreshes) {
    auto& app = Application::shared();
    // The furthest resting offset: 880 + 50 of content less 416 of table is 514.
    double end = table().contentSize().height - table().bounds().height();
    while (offsetY() < end) {
        ASSERT_TRUE(app.sendScroll({160, 200}, 0, 60, now()));
        advance(0.05);
    }
    EXPECT_EQ(screen->log, (std::vector<std::string>{"willLoadMore", "loadMore"}));
    // More turns at the end while the load runs ask nothing more.
    app.sendScroll({160, 200}, 0, 60, now());
    EXPECT_EQ(screen->log, (std::vector<std::string>{"willLoadMore", "loadMore"}));
    advance(2.5);
    EXPECT_EQ(screen->rows, 30);
    EXPECT_EQ(screen->state(), PullToRefreshState::Idle);

    // Turned hard towards the top, the wheel stops there: no pull, no refresh.
    screen->log.clear();
    for (int i = 0; i < 5; ++i) {
        app.sendScroll({160, 200}, 0, -1000, now());
        advance(0.05);
    }
    // A finger could pull the offset below 0 and bring up the header. The wheel is held at 0, and
    // the empty log shows that no header report came either.
    EXPECT_DOUBLE_EQ(offsetY(), 0);
    advance(1);
    EXPECT_TRUE(screen->log.empty());
    EXPECT_EQ(screen->state(), PullToRefreshState::Idle);
}

TEST_F(PullToRefreshTableControllerTest, ShortListRefreshesOnAPullDownAndLoadsMoreOnAPushUp) {
    // 2 x 44 + 50 = 138 points in a table of 416: the footer is in view from the start, so the
    // direction of the drag has to decide between refreshing and loading.
    screen->build(2);  // the rows end on screen
    drag(100, 500);
    EXPECT_TRUE(screen->isRefreshing());
    EXPECT_FALSE(has(screen->log, "willLoadMore"));
    advance(3);
    ASSERT_EQ(screen->state(), PullToRefreshState::Idle);
    screen->log.clear();
    drag(400, 150);
    EXPECT_TRUE(has(screen->log, "willLoadMore"));
}

TEST_F(PullToRefreshTableControllerTest, FooterThresholdIsItsHeightFromTheEnd) {
    // Distance to the end = content height - (offset + table height).
    double end = table().contentSize().height - table().bounds().height();
    auto& app = Application::shared();
    // The distance that starts nothing comes first, because a load begun by the other would still
    // be running in the next round.
    for (double distance : {ListFooterView::kHeight, ListFooterView::kHeight - 1}) {
        SCOPED_TRACE(distance);
        app.sendTouch(TouchPhase::Began, {160, 300}, now());
        for (int i = 1; i <= 5; ++i) {
            advance(0.05);
            app.sendTouch(TouchPhase::Moved, {160, 300.0 - 8 * i}, now());
        }
        table().setContentOffset({0, end - distance});
        // Strictly less: 50 points from the end, at offset 514 - 50 = 464, is not yet near enough.
        bool loads = distance < ListFooterView::kHeight;
        EXPECT_EQ(screen->isLoadingMore(), loads);
        app.sendTouch(TouchPhase::Ended, {160, 260}, now());
        advance(0.5);
    }
}

TEST_F(PullToRefreshTableControllerTest, NoLoadWhenTheFlagIsOffOrTheTableIsMovedByCode) {
    double end = table().contentSize().height - table().bounds().height();
    table().setContentOffset({0, end});  // by code: no user scrolling
    EXPECT_EQ(screen->state(), PullToRefreshState::Idle);
    table().setContentOffset({0, 0});
    screen->setCanLoadMore(false);
    // Four drags of 250 points cover more than the 514 there are to scroll, so the end is reached.
    for (int i = 0; i < 4; ++i)
        drag(400, 150);
    // Past 464, where a load would start, so its absence is due to the flag and not to the
    // position.
    EXPECT_GT(offsetY(), end - ListFooterView::kHeight);
    EXPECT_EQ(screen->state(), PullToRefreshState::Idle);
    EXPECT_FALSE(has(screen->log, "willLoadMore"));
}

TEST_F(PullToRefreshTableControllerTest, ReplacedTableTakesHeaderFooterAndEventsAndIsKeptAlive) {
    auto old = screen->tableView();
    auto replacement = std::make_shared<TableView>(Rect(0, 0, 320, 300));
    // The replacement gets a data source but no delegate, so the refresh below shows that the base
    // hears the table without being its delegate.
    replacement->setDataSource(std::dynamic_pointer_cast<TableViewDataSource>(screen));
    old->removeFromSuperview();
    screen->view()->addSubview(replacement);
    screen->setTableView(replacement);
    replacement->reloadData();
    EXPECT_EQ(screen->headerView()->superview(), replacement);
    EXPECT_EQ(replacement->tableFooterView(), screen->footerView());
    EXPECT_FALSE(old->tableFooterView());

    // The old table is no longer watched.
    old->setContentOffset({0, -100});
    EXPECT_TRUE(screen->log.empty());
    drag(100, 500);
    EXPECT_TRUE(screen->isRefreshing());

    // Out of the view tree, the table stays the base's.
    std::weak_ptr<TableView> weak = replacement;
    replacement->removeFromSuperview();
    // With the view tree's reference and the test's own gone, the base's is what keeps weak from
    // expiring.
    replacement.reset();
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(screen->tableView(), weak.lock());
}

TEST_F(PullToRefreshTableControllerTest, CompletionsOutsideTheirStateChangeNothing) {
    screen->refreshCompleted();
    EXPECT_TRUE(screen->log.empty());  // no unpin without a refresh
    // The override writes its note even when the base has nothing to complete, so here the state
    // is checked and not the log.
    screen->loadMoreCompleted();
    EXPECT_EQ(screen->state(), PullToRefreshState::Idle);
}
