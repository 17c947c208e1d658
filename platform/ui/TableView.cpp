/*
 * Shows rows as cells on top of the scroll view, with cells for the rows in sight instead of for
 * the whole table. computeGeometry() asks the data source for counts and the delegate for heights
 * and stores each row's top; tile() compares those with the bounds, recycles cells that left and
 * asks the data source for missing ones. Setters that invalidate the data set needsReload_ and
 * wait for the next layout, while scrolling calls tile() directly. The tiling_ flag keeps
 * callbacks from starting a pass inside a pass. Touches follow one row at a time and end in a
 * selection.
 */
#include "platform/ui/TableView.h"

#include <algorithm>

#include "platform/ui/TableViewCell.h"

namespace platform {

namespace {

const Color kGroupedBackground{0.77, 0.80, 0.85, 1};

}  // namespace

double TableViewDelegate::tableViewHeightForRowAtIndexPath(TableView& tableView, const IndexPath&) {
    return tableView.rowHeight();
}

TableView::TableView(const Rect& frame, TableViewStyle style) : ScrollView(frame), style_(style) {
    setBackgroundColor(style == TableViewStyle::Grouped ? kGroupedBackground : Color::whiteColor());
    setAlwaysBounceVertical(true);
    setShowsHorizontalScrollIndicator(false);
}

TableView::~TableView() = default;

// --- data ------------------------------------------------------------------------------------

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    // The reload waits for the next layout, so setting data source, delegate and row height in a
    // row reads the data once.
    needsReload_ = true;
    setNeedsLayout();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    // Locked before the move below empties the parameter; the base class gets the same object for
    // its scroll callbacks.
    std::shared_ptr<ScrollViewDelegate> asScroll = delegate.lock();
    tableDelegate_ = std::move(delegate);
    ScrollView::setDelegate(asScroll);
    needsReload_ = true;
    setNeedsLayout();
}

void TableView::setRowHeight(double height) {
    rowHeight_ = std::max(0.0, height);
    needsReload_ = true;
    setNeedsLayout();
}

int TableView::numberOfRowsInSection(int section) const {
    if (section < 0 || section >= numberOfSections())
        return 0;
    return static_cast<int>(sections_[static_cast<std::size_t>(section)].heights.size());
}

bool TableView::contains(const IndexPath& p) const {
    return p.section >= 0 && p.section < numberOfSections() && p.row >= 0 &&
           p.row < numberOfRowsInSection(p.section);
}

void TableView::reloadData() {
    if (tiling_) {
        // Asked from inside a data source call: read the data once the current pass is done.
        needsReload_ = true;
        setNeedsLayout();
        return;
    }
    // Data source and delegate calls may drop the last outside reference to the table; this one
    // keeps it alive to the end of the method.
    auto keep = weak_from_this().lock();
    // Cleared before tile() runs, which would otherwise call straight back into this method. The
    // old selection is undone while visible_ still finds its cell, and the cells are recycled
    // before the geometry they were placed by is replaced.
    needsReload_ = false;
    endTracking();
    if (selected_) {
        if (auto cell = cellForRowAtIndexPath(*selected_))
            cell->setSelected(false);
        selected_.reset();
    }
    recycleAll();
    computeGeometry();
    tile();
}

// Stacks header, sections and footer from y = 0 down. In a plain table with a header 50 high and
// two rows of 44, the row tops are 50 and 94 and the footer starts at 138. Cells are not touched,
// so callers place or tile them afterwards.
void TableView::computeGeometry() {
    auto keep = weak_from_this().lock();
    auto source = dataSource();
    auto delegate = tableDelegate();
    laidOutWidth_ = bounds().width();
    sections_.clear();
    bool grouped = style_ == TableViewStyle::Grouped;
    double y = headerView_ ? headerView_->frame().height() : 0;
    // Without a data source the count is 0, so the loop below never uses the null pointer.
    // Negative counts are taken as 0 too.
    int sectionCount = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
    for (int s = 0; s < sectionCount; ++s) {
        Section section;
        if (grouped)
            y += kGroupedMargin;
        section.top = y;
        int rows = std::max(0, source->tableViewNumberOfRowsInSection(*this, s));
        section.rowTops.reserve(static_cast<std::size_t>(rows));
        section.heights.reserve(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            double h =
                delegate ? delegate->tableViewHeightForRowAtIndexPath(*this, {s, r}) : rowHeight_;
            // Negative heights would make the row tops run backwards, and the binary searches over
            // rowTops need them in ascending order.
            h = std::max(0.0, h);
            section.rowTops.push_back(y);
            section.heights.push_back(h);
            y += h;
        }
        sections_.push_back(std::move(section));
    }
    if (grouped && sectionCount > 0)
        y += kGroupedMargin;
    footerTop_ = y;
    if (footerView_)
        y += footerView_->frame().height();
    setContentSize({bounds().width(), y});
    placeDecorations();
}

void TableView::placeDecorations() {
    double width = bounds().width();
    if (headerView_)
        headerView_->setFrame({0, 0, width, headerView_->frame().height()});
    if (footerView_)
        footerView_->setFrame({0, footerTop_, width, footerView_->frame().height()});
    // The bounds origin is the content offset, so taking the bounds as frame keeps the background
    // behind the part in sight while the rows scroll over it.
    if (backgroundView_)
        backgroundView_->setFrame(bounds());
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& p) const {
    if (!contains(p))
        return {};
    const auto& section = sections_[static_cast<std::size_t>(p.section)];
    auto row = static_cast<std::size_t>(p.row);
    double inset = style_ == TableViewStyle::Grouped ? kGroupedMargin : 0;
    return {inset, section.rowTops[row], std::max(0.0, bounds().width() - 2 * inset),
            section.heights[row]};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const {
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const auto& tops = sections_[s].rowTops;
        if (tops.empty() || point.y < tops.front())
            continue;
        // Finds the first top beyond the point; the row before it is the candidate. With tops 0,
        // 44 and 88, y = 50 gives index 2 and so row 1. Among equal tops, left by rows of height
        // 0, the last one is taken.
        auto it = std::upper_bound(tops.begin(), tops.end(), point.y);
        auto row = static_cast<int>(it - tops.begin()) - 1;
        IndexPath p{static_cast<int>(s), row};
        // The candidate may still miss: below a section's last row the search answers that row,
        // and grouped rows are inset at the sides.
        if (rectForRowAtIndexPath(p).contains(point))
            return p;
    }
    return std::nullopt;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& p) const {
    auto it = visible_.find(p);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (auto& [p, cell] : visible_)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> paths;
    for (auto& [p, cell] : visible_)
        paths.push_back(p);
    return paths;
}

// --- cells -----------------------------------------------------------------------------------

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(std::string_view identifier) {
    if (identifier.empty())
        return nullptr;
    // Searches from the back, so the cell recycled last is used first.
    for (auto it = reuse_.rbegin(); it != reuse_.rend(); ++it) {
        if ((*it)->reuseIdentifier() != identifier)
            continue;
        auto cell = *it;
        // A reverse iterator's base() lies one element further on, hence the step before
        // converting it for erase().
        reuse_.erase(std::next(it).base());
        cell->prepareForReuse();
        return cell;
    }
    return nullptr;
}

void TableView::recycle(const std::shared_ptr<TableViewCell>& cell) {
    cell->removeFromSuperview();
    // A row fade can leave the cell at alpha 0, and it would come back invisible from the queue.
    cell->setAlpha(1);
    // A cell without an identifier could never be dequeued, and one queued twice could be handed
    // out for two rows.
    if (cell->reuseIdentifier().empty() ||
        std::find(reuse_.begin(), reuse_.end(), cell) != reuse_.end()) {
        return;
    }
    reuse_.push_back(cell);
    // Over the limit the cell that has waited longest is dropped.
    if (reuse_.size() > kReuseQueueLimit)
        reuse_.erase(reuse_.begin());
}

void TableView::recycleAll() {
    // Emptying visible_ first means that no lookup during the recycling finds a cell that is on
    // its way out.
    auto cells = std::move(visible_);
    visible_.clear();
    for (auto& [p, cell] : cells)
        recycle(cell);
}

// Brings a cell in line with the table's present geometry, separator settings and selection. Since
// the selection is applied here, a row selected while out of sight shows it once it scrolls in.
void TableView::placeCell(const IndexPath& p, TableViewCell& cell) {
    cell.setFrame(rectForRowAtIndexPath(p));
    bool line = separatorStyle_ != TableViewCellSeparatorStyle::None;
    // The last row of a grouped section has no line below it: row 2 in a section of three.
    if (style_ == TableViewStyle::Grouped && p.row == numberOfRowsInSection(p.section) - 1)
        line = false;
    cell.setSeparator(line, separatorColor_);
    cell.setSelected(selected_ == p);
}

// Matches the cells to the visible part and leaves those already showing where they are; code that
// changes the geometry must call placeCell() on them itself. A pending reload takes over, and
// reloadData() calls back here once the rows are measured.
void TableView::tile() {
    if (tiling_)
        return;
    if (needsReload_) {
        reloadData();
        return;
    }
    auto keep = weak_from_this().lock();
    // While this is set, a nested tile() returns at once and reloadData() merely marks the need,
    // so the loops below are not re-entered from data source calls.
    tiling_ = true;
    Rect visible = bounds();
    placeDecorations();
    // Rows that left the view go to their reuse queue.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!contains(it->first) || !rectForRowAtIndexPath(it->first).intersects(visible)) {
            // Copied before the erase, which may drop the map's reference while the cell is still
            // needed.
            auto cell = it->second;
            it = visible_.erase(it);
            recycle(cell);
        } else {
            ++it;
        }
    }
    auto source = dataSource();
    // New cells go in just above the background view, or at the very back without one, so views
    // added on top stay above the rows.
    std::size_t base = backgroundView_ && backgroundView_->superviewPointer() == this ? 1 : 0;
    for (std::size_t s = 0; source && s < sections_.size(); ++s) {
        const auto& section = sections_[s];
        const auto& tops = section.rowTops;
        // The first row that ends below the top of the visible part.
        auto first = std::upper_bound(tops.begin(), tops.end(), visible.minY());
        // Steps back to the row that spans the upper edge. With tops 0, 44 and 88 and the edge at
        // 50, the search gives 2 and the loop starts at row 1. The check for begin() avoids going
        // below zero.
        auto start = first == tops.begin() ? 0 : static_cast<std::size_t>(first - tops.begin()) - 1;
        for (std::size_t r = start; r < tops.size() && tops[r] < visible.maxY(); ++r) {
            IndexPath p{static_cast<int>(s), static_cast<int>(r)};
            // The starting row can lie wholly above the visible part, as when the section ends
            // before it.
            if (!rectForRowAtIndexPath(p).intersects(visible) || visible_.count(p))
                continue;
            auto cell = source->tableViewCellForRowAtIndexPath(*this, p);
            if (!cell)
                cell = std::make_shared<TableViewCell>();
            for (auto it = visible_.begin(); it != visible_.end(); ++it) {
                if (it->second == cell) {  // the same cell handed out for two rows
                    // The later row keeps the cell; with two entries for one view, recycling the
                    // first row would take it away from the second.
                    visible_.erase(it);
                    break;
                }
            }
            // A data source may return a cell it did not dequeue. Left in the queue, it could be
            // given to another row while it shows here.
            std::erase(reuse_, cell);
            visible_[p] = cell;
            placeCell(p, *cell);
            if (cell->superviewPointer() != this)
                insertSubview(cell, base);
        }
    }
    // Lowered before the layout is requested, so that the reload asked for during this pass is no
    // longer held off.
    tiling_ = false;
    if (needsReload_)
        setNeedsLayout();
}

// Exchanges the cells of the given rows and keeps the others. All rows are measured again, so
// heights may change anywhere, but the counts must stay the same; otherwise everything is
// reloaded. Paths with no cell showing are skipped, as their cells are fetched when they scroll
// in.
void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths,
                                       TableViewRowAnimation animation) {
    if (needsReload_ || tiling_) {
        reloadData();
        return;
    }
    auto keep = weak_from_this().lock();
    std::vector<int> counts;
    for (int s = 0; s < numberOfSections(); ++s)
        counts.push_back(numberOfRowsInSection(s));
    computeGeometry();
    // The counts taken before measuring are compared one by one: {3, 2} turned into {3, 3} means a
    // full reload.
    bool sameShape = static_cast<int>(counts.size()) == numberOfSections();
    for (std::size_t s = 0; sameShape && s < counts.size(); ++s)
        sameShape = counts[s] == numberOfRowsInSection(static_cast<int>(s));
    if (!sameShape) {
        // The counts changed under the table: nothing of the old rows can be trusted.
        reloadData();
        return;
    }
    bool fade = animation == TableViewRowAnimation::Fade && View::areAnimationsEnabled();
    std::vector<std::pair<IndexPath, std::shared_ptr<TableViewCell>>> replaced;
    for (auto& p : paths) {
        auto it = visible_.find(p);
        if (it == visible_.end())
            continue;
        replaced.emplace_back(p, it->second);
        // With its entry gone, tile() treats the row as missing and asks the data source for a
        // cell.
        visible_.erase(it);
    }
    for (auto& [p, cell] : visible_)
        placeCell(p, *cell);
    std::vector<std::shared_ptr<TableViewCell>> fading;
    for (auto& [p, old] : replaced) {
        // A fading cell stays in the table and out of the reuse queue, so that it is not dequeued
        // for the new row while it is fading. Without a fade it is queued at once and may serve
        // the same row again.
        if (fade) {
            fading.push_back(old);
        } else {
            recycle(old);
        }
    }
    tile();
    for (auto& [p, old] : replaced) {
        auto now = cellForRowAtIndexPath(p);
        if (!fade || !now)
            continue;
        // The data source returned the same cell, which must neither fade out nor be recycled.
        if (now == old) {
            std::erase(fading, old);
            continue;
        }
        // Set outside any animation, so that the fade in starts from 0.
        View::performWithoutAnimation([&] { now->setAlpha(0); });
        View::animate(kRowFadeSeconds, [&] { now->setAlpha(1); });
    }
    // The completion holds the table weakly, so a running fade does not keep it alive.
    std::weak_ptr<View> weak = weak_from_this();
    for (auto& old : fading) {
        if (old->superviewPointer() != this)
            continue;
        bringSubviewToFront(old.get());
        View::animate(
            kRowFadeSeconds, [&] { old->setAlpha(0); },
            [weak, old](bool) {
                auto table = std::static_pointer_cast<TableView>(weak.lock());
                if (!table) {
                    old->removeFromSuperview();
                    return;
                }
                // Recycling a cell that serves a row again would take that row off the screen.
                for (auto& [p, cell] : table->visible_) {
                    if (cell == old)
                        return;  // shown again meanwhile
                }
                table->recycle(old);
            });
    }
}

// --- selection -------------------------------------------------------------------------------

void TableView::setAllowsSelection(bool allows) {
    allowsSelection_ = allows;
    if (!allows)
        endTracking();
}

// An absent path, or one outside the table, clears the selection. The delegate is not told here;
// selectByTouch() does that for taps.
void TableView::selectRowAtIndexPath(std::optional<IndexPath> p, bool animated) {
    if (p && !contains(*p))
        p.reset();
    if (selected_ && selected_ != p) {
        if (auto cell = cellForRowAtIndexPath(*selected_))
            cell->setSelected(false, animated);
    }
    selected_ = p;
    if (p) {
        if (auto cell = cellForRowAtIndexPath(*p))
            cell->setSelected(true, animated);
    }
}

void TableView::deselectRowAtIndexPath(const IndexPath& p, bool animated) {
    if (selected_ != p)
        return;
    selected_.reset();
    if (auto cell = cellForRowAtIndexPath(p))
        cell->setSelected(false, animated);
}

void TableView::selectByTouch(const IndexPath& p) {
    auto keep = weak_from_this().lock();
    // Selected before the delegate is told, so the delegate can deselect the row from its
    // callback.
    selectRowAtIndexPath(p, false);
    if (auto delegate = tableDelegate())
        delegate->tableViewDidSelectRowAtIndexPath(*this, p);
}

// --- decoration ------------------------------------------------------------------------------

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    if (headerView_ && headerView_ != view)
        headerView_->removeFromSuperview();
    headerView_ = std::move(view);
    if (headerView_)
        addSubview(headerView_);
    // With a reload pending, the next layout measures the rows anyway, and the data source is not
    // asked before then.
    if (!needsReload_) {
        computeGeometry();
        tile();
    }
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (footerView_ && footerView_ != view)
        footerView_->removeFromSuperview();
    footerView_ = std::move(view);
    if (footerView_)
        addSubview(footerView_);
    if (!needsReload_) {
        computeGeometry();
        tile();
    }
}

void TableView::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_ && backgroundView_ != view)
        backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        backgroundView_->setFrame(bounds());
        insertSubview(backgroundView_, 0);
    }
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
    separatorStyle_ = style;
    for (auto& [p, cell] : visible_)
        placeCell(p, *cell);
}

void TableView::setSeparatorColor(const Color& color) {
    separatorColor_ = color;
    for (auto& [p, cell] : visible_)
        placeCell(p, *cell);
}

// --- layout ----------------------------------------------------------------------------------

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    if (needsReload_) {
        reloadData();
        return;
    }
    // Row frames follow the width and a delegate may compute heights from it, so both are worked
    // out again. Cells already showing are placed here because tile() does not move them.
    if (bounds().width() != laidOutWidth_) {
        computeGeometry();
        for (auto& [p, cell] : visible_)
            placeCell(p, *cell);
    }
    tile();
}

void TableView::contentOffsetDidChange() {
    ScrollView::contentOffsetDidChange();
    // Cells are brought up to date with every change of offset, without waiting for a layout.
    tile();
}

// --- touches ---------------------------------------------------------------------------------

namespace {
// How far a finger may move and still select the row it came down on.
constexpr double kRowTapSlop = 10;
}  // namespace

// Ends the tap without selecting; does nothing harmful when no row is tracked. The touch pointer
// is cleared too, as it serves for comparison alone and a later touch could have the same address.
void TableView::endTracking() {
    if (tracked_) {
        if (auto cell = cellForRowAtIndexPath(*tracked_))
            cell->setHighlighted(false);
    }
    tracked_.reset();
    trackedTouch_ = nullptr;
}

bool TableView::staysOnTrackedRow(const Touch& touch) const {
    // A finger that travels is a swipe or a drag, not a tap, even when it stays on the row
    // (a sideways swipe the table cannot scroll along).
    double dx = touch.locationInWindow.x - trackedStart_.x;
    double dy = touch.locationInWindow.y - trackedStart_.y;
    // Compares squares to spare the root: a move of 6 and 8 gives 100 and still counts as a tap, 8
    // and 8 gives 128 and does not.
    return dx * dx + dy * dy <= kRowTapSlop * kRowTapSlop &&
           indexPathForRowAtPoint(touch.locationInView(this)) == tracked_;
}

void TableView::touchesBegan(const Touches& touches, const Event&) {
    // One touch is followed at a time, and a touch that stopped the moving table is not a tap on a
    // row.
    if (!allowsSelection_ || touchStoppedScrolling() || tracked_ || touches.empty())
        return;
    auto p = indexPathForRowAtPoint(touches.front()->locationInView(this));
    if (!p)
        return;
    auto cell = cellForRowAtIndexPath(*p);
    if (!cell)
        return;
    tracked_ = p;
    trackedTouch_ = touches.front().get();
    // Taken from where the finger came down, so movement before the touch was delivered counts
    // towards the slop.
    trackedStart_ = touches.front()->startLocationInWindow;
    cell->setHighlighted(true);
}

void TableView::touchesMoved(const Touches& touches, const Event&) {
    for (auto& t : touches) {
        if (t.get() != trackedTouch_ || !tracked_)
            continue;
        // A finger that travels is a swipe or a drag, not a tap, even when it stays on the row
        // (a sideways swipe the table cannot scroll along).
        if (!staysOnTrackedRow(*t))
            endTracking();
    }
}

void TableView::touchesEnded(const Touches& touches, const Event&) {
    for (auto& t : touches) {
        if (t.get() != trackedTouch_ || !tracked_)
            continue;
        // Copied because endTracking() clears tracked_, and the highlight must be gone before the
        // row is selected.
        IndexPath p = *tracked_;
        // A touch held back by the content delay arrives as a began and an ended only.
        bool inside = staysOnTrackedRow(*t);
        endTracking();
        if (inside && allowsSelection_ && contains(p))
            selectByTouch(p);
    }
}

// A cancelled touch, such as one the scroll view takes over for a drag, removes the highlight and
// selects nothing.
void TableView::touchesCancelled(const Touches& touches, const Event&) {
    for (auto& t : touches) {
        if (t.get() == trackedTouch_)
            endTracking();
    }
}

}  // namespace platform
