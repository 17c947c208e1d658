/*
 * Checks how a TableView makes, reuses, places and selects its cells, and how a
 * TableViewController ties into it. One object, Rows, serves as data source and delegate and logs
 * cell requests and selections, so a test can tell a reused cell from a new one and a scroll from
 * a tap. Most tests build a 320 x 460 table whose plain rows are 44 points high, and the row
 * numbers they expect follow from the offset divided by 44. The data source must be in place
 * before the first layout, since that is when the table asks for its cells. Later tests put the
 * table inside other views with recognizers of their own, lay out single cells without a table,
 * and check that tables and controllers are freed.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/platform/ui/TouchTestSupport.h"

using namespace platform;
using namespace touchtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Rows per section; cells of identifier "Cell" taken from the reuse queue when there is one,
// each new cell numbered, and every request and tap written to the log.
struct Rows : TableViewDataSource, TableViewDelegate {
    // Borrows the log, which belongs to the fixture and has to outlive the table's last request.
    explicit Rows(Log* log) : log(log) {}

    // The number of entries in counts is the number of sections, so an empty list means no
    // sections, not one empty section.
    int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(counts.size()); }
    int tableViewNumberOfRowsInSection(TableView&, int section) override {
        return counts[static_cast<std::size_t>(section)];
    }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table,
                                                                  const IndexPath& p) override {
        // Logged before the queue is asked, so the log counts requests while created counts new
        // cells. The difference between them is the number of reused cells.
        log->push_back("cell " + name(p));
        auto cell = table.dequeueReusableCell("Cell");
        if (!cell) {
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "Cell");
            cell->setTag(++created);
        }
        // Set on each request, because a cell from the queue still carries the text of its former
        // row. The version suffix, such as "0.2v1", shows that a cell was filled after a reload.
        cell->textLabel()->setText(name(p) + (version ? "v" + std::to_string(version) : ""));
        return cell;
    }
    double tableViewHeightForRowAtIndexPath(TableView& table, const IndexPath& p) override {
        // Rows without an entry take the table's own row height, so a test only lists the
        // exceptions.
        auto it = heights.find(p);
        return it == heights.end() ? table.rowHeight() : it->second;
    }
    void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& p) override {
        log->push_back("select " + name(p));
    }
    static std::string name(const IndexPath& p) {
        return std::to_string(p.section) + "." + std::to_string(p.row);
    }

    Log* log;
    // The braces make one section of 100 rows, not 100 sections.
    std::vector<int> counts{100};
    std::map<IndexPath, double> heights;
    int created = 0;
    int version = 0;
};

class TableTest : public TouchTest {
  protected:
    void SetUp() override {
        TouchTest::SetUp();
        // Tests that need another data source replace this pointer before they call makeTable,
        // which hands over whatever it holds then.
        rows = std::make_shared<Rows>(&log);
    }
    std::shared_ptr<TableView> makeTable(TableViewStyle style = TableViewStyle::Plain) {
        auto t = std::make_shared<TableView>(Rect{0, 0, 320, 460}, style);
        t->setDataSource(rows);
        t->setDelegate(rows);
        window->addSubview(t);
        // Cells are requested during layout. Without this the table would still be empty when the
        // test looks at it.
        t->layoutIfNeeded();
        return t;
    }
    // Counts the cells really attached to the table. That can be more than the visible rows, since
    // a cell that is fading out is still a subview.
    static int cellsInTree(const TableView& t) {
        auto subs = t.subviews();
        return static_cast<int>(std::count_if(subs.begin(), subs.end(), [](auto& v) {
            return dynamic_cast<TableViewCell*>(v.get()) != nullptr;
        }));
    }
    std::vector<std::string> cellRequests() const {
        std::vector<std::string> out;
        for (auto& line : log) {
            // Keeps lines that begin with "cell ", so selections in the same log do not disturb
            // the count.
            if (line.rfind("cell ", 0) == 0)
                out.push_back(line);
        }
        return out;
    }
    std::shared_ptr<Rows> rows;
};

// --- cells and reuse -----------------------------------------------------------------------

TEST_F(TableTest, OnlyTheVisibleRowsHaveCellsAndScrolledOutCellsAreReused) {
    auto table = makeTable();
    // 460 / 44: rows 0 to 10 show, the last one in part.
    EXPECT_EQ(cellsInTree(*table), 11);
    EXPECT_EQ(table->visibleCells().size(), 11u);
    EXPECT_EQ(rows->created, 11);
    EXPECT_EQ(cellRequests().front(), "cell 0.0");
    EXPECT_EQ(cellRequests().back(), "cell 0.10");
    // 100 rows of 44 points: the size covers all rows, although only 11 have cells.
    EXPECT_DOUBLE_EQ(table->contentSize().height, 4400);

    log.clear();
    // 1000 / 44 = 22.7 and 1460 / 44 = 33.2, so rows 22 to 33 touch the view. That is one row more
    // than at the top, hence one new cell beside the eleven reused ones. The change takes effect
    // with no layout call.
    table->setContentOffset({0, 1000});  // rows 22 to 33
    EXPECT_EQ(cellsInTree(*table), 12);
    EXPECT_EQ(rows->created, 12);  // eleven came back from the queue
    EXPECT_EQ(cellRequests().size(), 12u);
    EXPECT_EQ(table->indexPathsForVisibleRows().front(), IndexPath::forRow(22, 0));
    EXPECT_EQ(table->indexPathsForVisibleRows().back(), IndexPath::forRow(33, 0));
    // A row out of view has no cell, so callers must expect null here.
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0)), nullptr);
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(22, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), "0.22");
    EXPECT_DOUBLE_EQ(cell->frame().y(), 22 * 44);

    // A small scroll asks only for the row that comes in.
    log.clear();
    // 1010 / 44 = 22.95 and 1470 / 44 = 33.4: still rows 22 to 33, so nothing may be requested.
    table->setContentOffset({0, 1010});
    EXPECT_THAT(cellRequests(), IsEmpty());
    // 1040 / 44 = 23.6 and 1500 / 44 = 34.1, so the range moves on by exactly one row at each end.
    table->setContentOffset({0, 1040});  // row 22 leaves, row 34 comes in
    EXPECT_THAT(cellRequests(), ElementsAre("cell 0.34"));
    EXPECT_EQ(cellsInTree(*table), 12);
}

TEST_F(TableTest, ADequeuedCellIsPreparedForReuse) {
    auto table = makeTable();
    table->selectRowAtIndexPath(IndexPath::forRow(0, 0), false);
    auto first = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    ASSERT_TRUE(first && first->isSelected());
    table->setContentOffset({0, 1000});
    // Stays false if the first cell is not found again, so the check covers both that it came back
    // and that its selection was cleared.
    bool reusedAndClear = false;
    for (auto& c : table->visibleCells()) {
        if (c == first)
            reusedAndClear = !c->isSelected();
    }
    EXPECT_TRUE(reusedAndClear);
    // Back at the top the selected row shows as selected again, whatever cell shows it.
    table->setContentOffset({0, 0});
    // The table remembers the selection by index path and applies it to the cell that shows the
    // row. The cell's own flag does not survive reuse.
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0))->isSelected());
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->isSelected());
}

TEST_F(TableTest, CellsWithoutIdentifierAreNotKept) {
    struct Fresh : Rows {
        using Rows::Rows;
        std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& t,
                                                                      const IndexPath&) override {
            ++created;
            EXPECT_EQ(t.dequeueReusableCell(""), nullptr);
            // A cell without an identifier cannot be asked for again, so keeping it would only
            // waste memory.
            return std::make_shared<TableViewCell>();
        }
    };
    // Has to happen before makeTable, which passes the fixture's pointer on as data source and
    // delegate.
    rows = std::make_shared<Fresh>(&log);
    auto table = makeTable();
    // A weak pointer, so the test does not itself keep the cell alive that it expects to be freed.
    std::weak_ptr<TableViewCell> gone = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    table->setContentOffset({0, 2000});
    // The cell goes as soon as its row leaves the view. At 2000 rows 45 to 55 show, so the table
    // still has 11 cells.
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(cellsInTree(*table), 11);
}

TEST_F(TableTest, TheReuseQueueKeepsOnlyTheNewestCells) {
    // Every row its own identifier, never taken back: the queue does not grow without end.
    struct OwnIdentifiers : Rows {
        using Rows::Rows;
        std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&,
                                                                      const IndexPath& p) override {
            auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, name(p));
            made.push_back(cell);
            return cell;
        }
        // Weak pointers record the cells made without adding an owner, so the survivors are those
        // that the table or its queue holds.
        std::vector<std::weak_ptr<TableViewCell>> made;
    };
    // Keeps the derived type in hand, since made cannot be reached through the fixture's pointer.
    auto own = std::make_shared<OwnIdentifiers>(&log);
    rows = own;
    auto table = makeTable();
    // Steps of 200 are smaller than the 460-point view, so no row is skipped, and a row stays
    // attached while two neighbouring positions both show it. Each of the 100 rows is therefore
    // requested exactly once.
    for (double y = 0; y < 4400 - 460; y += 200)
        table->setContentOffset({0, y});
    table->setContentOffset({0, 4400 - 460});
    std::size_t alive =
        std::count_if(own->made.begin(), own->made.end(), [](auto& w) { return !w.expired(); });
    // At the end rows 89 to 99 are in view, 11 cells, and the rest of the survivors must fit into
    // the queue's limit.
    EXPECT_LE(alive, TableView::kReuseQueueLimit + 11);
    EXPECT_EQ(own->made.size(), 100u);
    // A recent one still comes back by its identifier.
    table->setContentOffset({0, 0});
    // Row 98 was on screen until the jump to the top, so its cell is among the last to enter the
    // queue. Row 12 left the view early in the scroll and was pushed out by newer cells.
    EXPECT_TRUE(table->dequeueReusableCell("0.98"));
    EXPECT_FALSE(table->dequeueReusableCell("0.12"));  // long gone
}

TEST_F(TableTest, ReloadDataReadsTheCountsAgainAndClearsTheSelection) {
    auto table = makeTable();
    table->selectRowAtIndexPath(IndexPath::forRow(1, 0), false);
    // The table does not watch the counts; the change shows only after reloadData. Three rows then
    // give 3 x 44 = 132.
    rows->counts = {3};
    table->reloadData();
    EXPECT_EQ(cellsInTree(*table), 3);
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    // The selection goes with the reload although row 1 still exists, since its number may now
    // stand for other data.
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_DOUBLE_EQ(table->contentSize().height, 132);
    rows->counts = {};
    table->reloadData();
    EXPECT_EQ(cellsInTree(*table), 0);
    EXPECT_EQ(table->numberOfSections(), 0);
}

TEST_F(TableTest, ReloadingRowsWithoutAnimationSwapsTheirCellsAtOnce) {
    auto table = makeTable();
    auto old = table->cellForRowAtIndexPath(IndexPath::forRow(2, 0));
    log.clear();
    rows->version = 1;
    // Read again by the reload too, so the same call changes the cell and the geometry below it.
    rows->heights[IndexPath::forRow(2, 0)] = 100;
    table->reloadRowsAtIndexPaths({IndexPath::forRow(2, 0), IndexPath::forRow(80, 0)},
                                  TableViewRowAnimation::None);
    EXPECT_THAT(cellRequests(), ElementsAre("cell 0.2"));  // row 80 is not in view
    auto now = table->cellForRowAtIndexPath(IndexPath::forRow(2, 0));
    ASSERT_TRUE(now);
    EXPECT_EQ(now->textLabel()->text(), "0.2v1");
    EXPECT_EQ(rows->created, 11);  // from the queue: no cell was made
    // Row 2 grew by 56 points, which pushed row 10 to y 496, out of the 460-point view. Its cell
    // was free for row 2, and the old cell of row 2 is no longer in the table.
    EXPECT_NE(old->superviewPointer(), table.get());
    EXPECT_DOUBLE_EQ(now->frame().height(), 100);
    // The rows below moved down; the last one left the view.
    EXPECT_DOUBLE_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(3, 0))->frame().y(), 188);
    // Row 3 starts at 88 + 100 = 188 and row 10 at 188 + 7 x 44 = 496, while row 9 at 452 still
    // shows in part: rows 0 to 9 make 10 cells.
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(10, 0)), nullptr);
    EXPECT_EQ(cellsInTree(*table), 10);
}

TEST_F(TableTest, ReloadingRowsWithFadeCrossFadesTheOldAndTheNewCell) {
    auto table = makeTable();
    auto old = table->cellForRowAtIndexPath(IndexPath::forRow(2, 0));
    rows->version = 1;
    table->reloadRowsAtIndexPaths({IndexPath::forRow(2, 0)}, TableViewRowAnimation::Fade);
    auto now = table->cellForRowAtIndexPath(IndexPath::forRow(2, 0));
    ASSERT_TRUE(now);
    EXPECT_NE(now, old);  // the old one is still fading, not in the queue
    EXPECT_EQ(old->superviewPointer(), table.get());
    // Eleven visible rows plus the old cell, which stays a subview until its fade ends.
    EXPECT_EQ(cellsInTree(*table), 12);
    advance(0.15);
    // Read from the presentation, which holds the value being shown in the middle of the fade.
    // Both cells must be partly visible at once.
    double oldShown = old->layer()->presentation().opacity;
    double newShown = now->layer()->presentation().opacity;
    EXPECT_GT(oldShown, 0);
    EXPECT_LT(oldShown, 1);
    EXPECT_GT(newShown, 0);
    EXPECT_LT(newShown, 1);
    advance(0.3);
    EXPECT_EQ(old->superviewPointer(), nullptr);
    EXPECT_EQ(cellsInTree(*table), 11);
    EXPECT_DOUBLE_EQ(now->layer()->presentation().opacity, 1);
    // The old cell enters the queue only when the fade is over. Handing it out earlier would put a
    // half-faded cell that is still on screen into another row.
    EXPECT_EQ(table->dequeueReusableCell("Cell"), old);
    // The fade took the cell to invisible, so its alpha has to be restored, or the next row to use
    // it would not be seen.
    EXPECT_DOUBLE_EQ(old->alpha(), 1);
}

// --- geometry --------------------------------------------------------------------------------

TEST_F(TableTest, PerRowHeightsAndHeaderAndFooterViews) {
    rows->counts = {3};
    rows->heights = {{IndexPath::forRow(0, 0), 30},
                     {IndexPath::forRow(1, 0), 60},
                     {IndexPath::forRow(2, 0), 90}};
    auto table = makeTable();
    // Only the height of a header or footer counts: the width of 100 is stretched to the table's
    // 320, and the position is set by the table.
    table->setTableHeaderView(std::make_shared<View>(Rect{0, 0, 100, 100}));
    table->setTableFooterView(std::make_shared<View>(Rect{0, 0, 100, 50}));
    EXPECT_EQ(table->tableHeaderView()->frame(), (Rect{0, 0, 320, 100}));
    // Header 0 to 100, then rows of 30, 60 and 90: they start at 100, 130 and 190, and the footer
    // at 280 ends the content at 330.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(1, 0)), (Rect{0, 130, 320, 60}));
    EXPECT_EQ(table->tableFooterView()->frame(), (Rect{0, 280, 320, 50}));
    EXPECT_DOUBLE_EQ(table->contentSize().height, 330);
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 200}), IndexPath::forRow(2, 0));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 50}), std::nullopt);  // the header
    // A row that does not exist gives an empty rectangle rather than an error.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(3, 0)), Rect{});
}

TEST_F(TableTest, GroupedTablesInsetTheRowsAndSpaceTheSections) {
    rows->counts = {2, 2};
    auto table = makeTable(TableViewStyle::Grouped);
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 0)), (Rect{10, 10, 300, 44}));
    // Sections are 10 points apart: 10 + 2 x 44 = 98, and 10 more is 108. The whole height is 10 +
    // 88 + 10 + 88 + 10 = 206.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 1)), (Rect{10, 108, 300, 44}));
    EXPECT_DOUBLE_EQ(table->contentSize().height, 206);
    auto first = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    auto last = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    EXPECT_FALSE(first->separatorView()->isHidden());
    // The last row of a section has nothing below it to be divided from, so its separator is
    // hidden, unlike that of the row above it.
    EXPECT_TRUE(last->separatorView()->isHidden());
}

TEST_F(TableTest, SeparatorsBackgroundAndWidth) {
    auto table = makeTable();
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    EXPECT_FALSE(cell->separatorView()->isHidden());
    table->setSeparatorColor(Color{1, 0, 0, 1});
    // The cell was already on screen when the colour changed, so the table must pass separator
    // settings on to existing cells as well as to new ones.
    EXPECT_EQ(cell->separatorView()->backgroundColor(), (Color{1, 0, 0, 1}));
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    EXPECT_TRUE(cell->separatorView()->isHidden());

    auto background = std::make_shared<View>();
    table->setBackgroundView(background);
    // The first subview is drawn first, which puts the background behind the cells.
    EXPECT_EQ(table->subviews().front(), background);
    table->setContentOffset({0, 300});
    // Subviews live in content coordinates, so the background's y has to follow the offset to
    // appear still.
    EXPECT_EQ(background->frame(), (Rect{0, 300, 320, 460}));  // stays where the view is

    table->setFrame({0, 0, 200, 460});
    // A new frame reaches the cells at the next layout. With the offset at 300, rows 6 to 17 show,
    // so row 8 has a cell to measure.
    table->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(8, 0))->frame().width(), 200);
}

TEST_F(TableTest, ScrollRectToVisibleBringsARowIn) {
    auto table = makeTable();
    table->scrollRectToVisible(table->rectForRowAtIndexPath(IndexPath::forRow(50, 0)), false);
    ASSERT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(50, 0)));
    // Row 50 ends at 51 x 44 = 2244. Coming from above, the table moves just far enough to put
    // that at its bottom edge: 2244 - 460 = 1784.
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 51 * 44 - 460);
}

// --- selection -------------------------------------------------------------------------------

TEST_F(TableTest, ATapSelectsTheRowAndTellsTheDelegate) {
    auto table = makeTable();
    log.clear();
    // 100 / 44 = 2.3, so the finger lands on row 2, which runs from 88 to 132.
    down({100, 100});
    advance(0.2);  // past the content delay: the row is highlighted
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(2, 0));
    EXPECT_TRUE(cell->isHighlighted());
    up({100, 100});
    // The highlight comes while the finger is down, the selection and its callback only when it
    // lifts. The log holds nothing else, so no cell was requested anew.
    EXPECT_THAT(log, ElementsAre("select 0.2"));
    EXPECT_FALSE(cell->isHighlighted());
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(2, 0));
    EXPECT_TRUE(cell->textLabel()->isHighlighted());

    // Shorter than the content delay, so the highlight has no time to show; the selection must not
    // depend on it. Row 0 then replaces row 2, as the table holds one selection.
    tapAt({100, 10});  // a quick tap reaches the table whole
    EXPECT_THAT(log, ElementsAre("select 0.2", "select 0.0"));
    EXPECT_FALSE(cell->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(0, 0));
}

TEST_F(TableTest, NoSelectionWhenNotAllowedOrWhenTheFingerScrolls) {
    auto table = makeTable();
    log.clear();
    table->setAllowsSelection(false);
    tapAt({100, 100});
    EXPECT_THAT(log, IsEmpty());
    EXPECT_FALSE(table->indexPathForSelectedRow());

    table->setAllowsSelection(true);
    // The drag scrolls the table, and that takes the touch away from the row it began on, so
    // lifting the finger selects nothing.
    drag({100, 300}, {100, 200}, 5, 0.02, 0.3);
    EXPECT_GT(table->contentOffset().y, 0);
    EXPECT_THAT(std::count(log.begin(), log.end(), "select 0.4"), 0);
    EXPECT_FALSE(table->indexPathForSelectedRow());

    // A tap that stops a moving table selects nothing.
    drag({100, 400}, {100, 200}, 5, 0.01);
    ASSERT_TRUE(table->isDecelerating());
    log.clear();
    tapAt({100, 100});
    // The table may request cells while it moves, so the log cannot be expected to be empty; only
    // lines that begin with "select" count.
    EXPECT_THAT(
        std::count_if(log.begin(), log.end(), [](auto& l) { return l.rfind("select", 0) == 0; }),
        0);
    EXPECT_FALSE(table->isDecelerating());
}

TEST_F(TableTest, ASidewaysSwipeAlongARowSelectsNothingButAFingerThatJittersStillTaps) {
    auto table = makeTable();
    log.clear();
    // The table cannot scroll sideways, so its pan leaves this drag alone.
    drag({40, 100}, {250, 100}, 5, 0.02);
    EXPECT_FALSE(table->indexPathForSelectedRow());
    // The finger stayed inside row 2 from start to end, so it is the distance moved, not leaving
    // the row, that rules out the tap. The highlight must not be left behind.
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath::forRow(2, 0))->isHighlighted());

    // Moves about 5.8 points in all, less than the 10 after which a drag starts, so it still
    // counts as a tap.
    drag({100, 100}, {105, 103}, 3, 0.05);
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(2, 0));
}

TEST_F(TableTest, DeselectingAnimatedFadesTheSelectedBackground) {
    auto table = makeTable();
    table->selectRowAtIndexPath(IndexPath::forRow(1, 0), false);
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    auto selectedBackground = cell->selectedBackgroundView();
    // The selected background belongs to the cell's tree only while it is needed, so its superview
    // shows whether it is on display.
    EXPECT_EQ(selectedBackground->superviewPointer(), cell.get());
    table->deselectRowAtIndexPath(IndexPath::forRow(1, 0), true);
    EXPECT_FALSE(table->indexPathForSelectedRow());
    // The state changes at once, and only the picture fades: the background stays attached until
    // the animation has ended and is then taken out.
    EXPECT_FALSE(cell->isSelected());
    advance(0.15);
    EXPECT_GT(selectedBackground->layer()->presentation().opacity, 0);
    EXPECT_EQ(selectedBackground->superviewPointer(), cell.get());
    advance(0.3);
    EXPECT_EQ(selectedBackground->superviewPointer(), nullptr);

    // Selection style none shows no background at all.
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    table->selectRowAtIndexPath(IndexPath::forRow(1, 0), false);
    EXPECT_TRUE(cell->isSelected());
    // The row is selected as far as the table and the cell are concerned; the style only decides
    // whether a background is added for it.
    EXPECT_EQ(selectedBackground->superviewPointer(), nullptr);
}

// The side-menu case: the root view, without interaction while the menu shows, lies above the
// menu's table; the container's tap closes the menu when the tap lands on the root's strip.
TEST_F(TableTest, ATapOnANonInteractiveViewAboveTheTableDoesNotSelectTheRowBehind) {
    auto container = std::make_shared<View>(Rect{0, 0, 320, 460});
    window->addSubview(container);
    // Built by hand instead of with makeTable, because the table has to lie in the container and
    // not directly in the window.
    auto table = std::make_shared<TableView>(Rect{0, 0, 320, 460});
    table->setDataSource(rows);
    table->setDelegate(rows);
    container->addSubview(table);
    auto root = std::make_shared<View>(Rect{145, 0, 320, 460});
    // Touches pass through the root to the table behind it, so without the recognizer a tap on the
    // strip would select a row.
    root->setUserInteractionEnabled(false);
    container->addSubview(root);
    table->layoutIfNeeded();

    struct OnRootOnly : GestureRecognizerDelegate {
        std::shared_ptr<View> root, container;
        bool gestureRecognizerShouldBegin(GestureRecognizer& g) override {
            // The location is taken in the container, since root's frame is given in the
            // coordinates of its superview.
            return root->frame().contains(g.locationInView(container.get()));
        }
    };
    auto tap = std::make_shared<TapGestureRecognizer>();
    int closes = 0;
    tap->addAction([&](GestureRecognizer&) { ++closes; });
    auto onRoot = std::make_shared<OnRootOnly>();
    onRoot->root = root;
    onRoot->container = container;
    tap->setDelegate(onRoot);
    container->addGestureRecognizer(tap);

    log.clear();
    // x = 200 lies in the root's part, 145 to 320. The recognizer may begin, and by winning it
    // cancels the touch that the table's row received.
    tapAt({200, 100});  // on the root's strip
    EXPECT_EQ(closes, 1);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_FALSE(table->indexPathForSelectedRow());

    tapAt({50, 100});  // on the menu itself
    // x = 50 is left of the root, so the delegate refuses the recognizer. The count stays at 1 and
    // the row below gets its tap as usual.
    EXPECT_EQ(closes, 1);
    EXPECT_THAT(log, ElementsAre("select 0.2"));
}

TEST_F(TableTest, ARecognizerAboveTheTableThatBeginsCancelsTheRowTouch) {
    auto container = std::make_shared<View>(Rect{0, 0, 320, 460});
    window->addSubview(container);
    auto table = std::make_shared<TableView>(Rect{0, 0, 320, 460});
    table->setDataSource(rows);
    table->setDelegate(rows);
    container->addSubview(table);
    table->layoutIfNeeded();
    auto pan = std::make_shared<PanGestureRecognizer>();
    int pans = 0;
    pan->addAction([&](GestureRecognizer&) { ++pans; });
    container->addGestureRecognizer(pan);

    log.clear();
    down({100, 100});
    // Past the content delay, so the row already has the touch when the pan begins and must have
    // it taken away again.
    advance(0.2);
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(2, 0));
    EXPECT_TRUE(cell->isHighlighted());
    // Sideways: the vertical table leaves the drag to the container's pan.
    move({120, 101}, 0.02);
    move({160, 102}, 0.02);
    up({160, 102}, 0.02);
    EXPECT_GT(pans, 0);
    // The container's pan has to cancel the row's touch: the finger is still within row 2 when it
    // lifts, so otherwise the highlight could stay or the row be selected.
    EXPECT_FALSE(cell->isHighlighted());
    EXPECT_THAT(log, IsEmpty());
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
}

// --- cells -------------------------------------------------------------------------------------

TEST(TableViewCellTest, StylesLayOutTheirLabels) {
    TableViewCell value1(TableViewCellStyle::Value1, "v");
    value1.textLabel()->setText("名称");
    value1.detailTextLabel()->setText("12");
    value1.setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    // The cell has no table or window here, so the test asks for the layout itself before it reads
    // any frames.
    value1.layoutIfNeeded();
    // The accessory takes the last 30 points of the cell's width of 320, and the content view ends
    // where it begins, at 290.
    EXPECT_DOUBLE_EQ(value1.contentView()->frame().width(), 320 - 30);
    // The detail label is set against the right edge with a margin of 10, measured inside the
    // narrowed content view: 290 - 10 = 280.
    EXPECT_DOUBLE_EQ(value1.detailTextLabel()->frame().maxX(), 290 - 10);
    EXPECT_LT(value1.textLabel()->frame().maxX(), value1.detailTextLabel()->frame().minX());
    EXPECT_FALSE(value1.accessoryView()->isHidden());
    EXPECT_DOUBLE_EQ(value1.accessoryView()->frame().x(), 290);

    TableViewCell subtitle(TableViewCellStyle::Subtitle);
    subtitle.textLabel()->setText("标题");
    subtitle.detailTextLabel()->setText("说明");
    subtitle.layoutIfNeeded();
    // The two labels are stacked without a gap, the detail starting exactly where the title ends.
    EXPECT_DOUBLE_EQ(subtitle.detailTextLabel()->frame().y(), subtitle.textLabel()->frame().maxY());
    EXPECT_LT(subtitle.detailTextLabel()->font().pointSize(),
              subtitle.textLabel()->font().pointSize());

    TableViewCell plain;
    // The default style has no detail label, so code that works with cells of any style must check
    // for null.
    EXPECT_EQ(plain.detailTextLabel(), nullptr);
    plain.imageView()->setImage(ImageContext({40, 40}).image());
    plain.textLabel()->setText("x");
    plain.layoutIfNeeded();
    // A 40-point image is centred in the 44-point cell, which leaves 2 above it. The text starts
    // 10 points after the image, at 50.
    EXPECT_EQ(plain.imageView()->frame(), (Rect{0, 2, 40, 40}));
    EXPECT_DOUBLE_EQ(plain.textLabel()->frame().x(), 50);
    EXPECT_EQ(plain.imageView()->superviewPointer(), plain.contentView().get());
}

TEST(TableViewCellTest, ABackgroundViewSitsBehindTheContent) {
    TableViewCell cell;
    auto background = std::make_shared<View>();
    cell.setBackgroundView(background);
    cell.layoutIfNeeded();
    EXPECT_EQ(cell.subviews().front(), background);
    EXPECT_EQ(background->frame(), cell.bounds());
    cell.setSelected(true);
    // Index 1 places the selected background above the cell's own background and still below the
    // content, so it covers the one without hiding the text.
    EXPECT_EQ(cell.subviews()[1], cell.selectedBackgroundView());
    EXPECT_EQ(cell.selectedBackgroundView()->backgroundColor().b, 0.96);
    cell.setSelectionStyle(TableViewCellSelectionStyle::Gray);
    // The cell is selected already, so a new style has to recolour the background on display and
    // not just the next one. The blue component is enough to tell the two styles apart.
    EXPECT_EQ(cell.selectedBackgroundView()->backgroundColor().b, 0.75);
}

// --- own data source; controller ---------------------------------------------------------------

class CountingTable : public TableView, public TableViewDataSource, public TableViewDelegate {
  public:
    using TableView::TableView;
    int tableViewNumberOfRowsInSection(TableView&, int) override { return 5; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&,
                                                                  const IndexPath&) override {
        return std::make_shared<TableViewCell>();
    }
    double tableViewHeightForRowAtIndexPath(TableView&, const IndexPath& p) override {
        // Rows of 10, 20, 30, 40 and 50 points, 150 in all, so all five fit into the view.
        return 10.0 * (p.row + 1);
    }
    // The table's delegate also receives the scroll callbacks, so a table that is its own delegate
    // hears about its own scrolling.
    void scrollViewDidScroll(ScrollView&) override { ++scrolls; }
    int scrolls = 0;
};

TEST_F(TableTest, ATableCanBeItsOwnDataSourceAndDelegate) {
    auto table = std::make_shared<CountingTable>(Rect{0, 0, 320, 460});
    table->setDataSource(table);
    table->setDelegate(table);
    window->addSubview(table);
    table->layoutIfNeeded();
    EXPECT_EQ(cellsInTree(*table), 5);
    EXPECT_DOUBLE_EQ(table->contentSize().height, 150);
    table->setContentOffset({0, 20});
    // One change of the offset gives one report, although the table is both the sender and the
    // listener.
    EXPECT_EQ(table->scrolls, 1);
    std::weak_ptr<CountingTable> weak = table;
    table->removeFromSuperview();
    table.reset();
    // The table is handed a shared pointer to itself twice. If it kept either as an owner, it
    // could never be freed.
    EXPECT_TRUE(weak.expired());  // no cycle through itself
}

class ListController : public TableViewController {
  public:
    using TableViewController::TableViewController;
    int tableViewNumberOfRowsInSection(TableView&, int) override { return 3; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& t,
                                                                  const IndexPath&) override {
        auto cell = t.dequeueReusableCell("SimpleTableIdentifier");
        return cell ? cell
                    : std::make_shared<TableViewCell>(TableViewCellStyle::Default,
                                                      "SimpleTableIdentifier");
    }
    void scrollViewWillBeginDragging(ScrollView&) override { log.push_back("controller drag"); }
    // Separate from the fixture's log, so only the drag callbacks of the controller and its
    // watcher appear in it.
    Log log;
};

struct DragWatcher : ScrollViewDelegate {
    // Has no default value, so it must be set before the watcher can hear its first drag.
    Log* log;
    void scrollViewWillBeginDragging(ScrollView&) override { log->push_back("base drag"); }
};

TEST_F(TableTest, ATableControllersViewIsItsTableAndItAnswersTheRows) {
    auto controller = std::make_shared<ListController>(TableViewStyle::Grouped);
    auto table = controller->tableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(controller->view(), table);
    EXPECT_EQ(table->style(), TableViewStyle::Grouped);
    EXPECT_EQ(table->frame(), Screen::main().applicationFrame());
    // The cast picks the data source part of the controller. An object with several bases can have
    // a different address for each, so only pointers of the same type compare properly.
    EXPECT_EQ(table->dataSource().get(), static_cast<TableViewDataSource*>(controller.get()));
    window->addSubview(table);
    // Showing the controller is what fills the table: no layout is asked for directly, yet the
    // three rows have cells afterwards.
    controller->beginAppearanceTransition(true, false);
    controller->endAppearanceTransition();
    EXPECT_EQ(cellsInTree(*table), 3);

    auto watcher = std::make_shared<DragWatcher>();
    watcher->log = &controller->log;
    table->addScrollObserver(watcher);
    // Three rows are far shorter than the frame, and the drag begins all the same, unlike in a
    // plain scroll view with small content. The controller is the delegate, so it is told before
    // the observer.
    drag({100, 300}, {100, 200}, 5, 0.02, 0.3);
    EXPECT_THAT(controller->log, ElementsAre("controller drag", "base drag"));

    // Coming back to a screen clears its selection.
    table->selectRowAtIndexPath(IndexPath::forRow(0, 0), false);
    controller->beginAppearanceTransition(false, false);
    controller->endAppearanceTransition();
    // The selection is cleared as the appearance begins; the transition is not ended before the
    // check.
    controller->beginAppearanceTransition(true, true);
    EXPECT_FALSE(table->indexPathForSelectedRow());
    std::weak_ptr<ListController> weak = controller;
    table->removeFromSuperview();
    table.reset();
    controller.reset();
    // The controller owns the table, and the table calls back to the controller. Dropping the
    // outside references frees both only if the table does not own its controller.
    EXPECT_TRUE(weak.expired());
}

TEST_F(TableTest, ALayoutCanGiveTheControllersTable) {
    LayoutRegistry::shared().registerLayout("ListLayout", [](LayoutContext& context) {
        auto table = std::make_shared<TableView>(Rect{0, 0, 320, 300});
        // The name "view" makes this table the controller's view. The returned list holds the
        // layout's top-level views.
        context.connect("view", table);
        return std::vector<std::shared_ptr<View>>{table};
    });
    auto controller = std::make_shared<ListController>("ListLayout");
    auto table = controller->tableView();
    ASSERT_TRUE(table);
    // The layout's own frame is kept; only a table that the controller makes itself takes the
    // application frame.
    EXPECT_EQ(table->frame(), (Rect{0, 0, 320, 300}));
    // The layout sets neither data source nor delegate, so the controller must connect itself to a
    // table it is given.
    EXPECT_EQ(table->tableDelegate().get(), static_cast<TableViewDelegate*>(controller.get()));
    table->layoutIfNeeded();
    EXPECT_EQ(cellsInTree(*table), 3);
    // The registry is shared by the whole process, so the entry is taken out again to keep it from
    // showing up in other tests.
    LayoutRegistry::shared().removeLayout("ListLayout");
}

}  // namespace
