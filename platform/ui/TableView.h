#pragma once
// A table view, as the phone platform's: a vertical scroll view of rows in sections, with an
// optional header view above the rows and footer view below them.
//
// Design. The data source gives the counts and the cell of each row; the delegate the row
// heights (else rowHeight for every row) and hears of taps on rows, besides the scroll view
// callbacks. Both are held weakly; a subclass may be its own data source and delegate. Only
// the cells of rows that intersect the visible part are in the view tree: a row that comes
// into view asks the data source for its cell, a row that leaves gives its cell to the reuse
// queue of its identifier, from which dequeueReusableCell takes cells back. The data is read
// on reloadData, on the first layout after the data source is set, and row by row by
// reloadRows.
//
// Plain tables fill their width with rows and draw a separator line under each; grouped
// tables inset the rows 10 points on either side, leave 10 points before each section and
// after the last, and draw separators between the rows of a section only. Tapping a row
// highlights it while the finger is down and selects it on lift (when selection is allowed),
// unless a gesture recognizer or the scroll view's drag takes the touch first; a touch that
// stops a moving table selects nothing. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace platform {

class TableViewCell;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine };
// How reloaded rows change: the old cell fades out as the new one fades in, or at once.
enum class TableViewRowAnimation { Fade, None };

class TableView : public ScrollView {
  public:
    static constexpr double kDefaultRowHeight = 44;
    static constexpr double kGroupedMargin = 10;
    static constexpr double kRowFadeSeconds = 0.3;
    // How many scrolled-out cells the reuse queue keeps, all identifiers together; the
    // oldest go first (screens that give every row its own identifier never take them back).
    static constexpr std::size_t kReuseQueueLimit = 64;

    explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return style_; }

    // --- data source and delegate -------------------------------------------------------
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }
    // Also the scroll view delegate.
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    // --- rows ---------------------------------------------------------------------------
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    // Reads every count and height again and rebuilds the visible rows; clears the selection.
    void reloadData();
    // Asks again for the cells (and heights) of the given rows; rows out of range are skipped.
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                TableViewRowAnimation animation);
    // A cell from the reuse queue of `identifier`, after its prepareForReuse; null when none.
    std::shared_ptr<TableViewCell> dequeueReusableCell(std::string_view identifier);

    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRowsInSection(int section) const;
    // In content coordinates; empty for a row out of range.
    Rect rectForRowAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;
    // The cell showing the row; null when the row is not visible.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath) const;
    // Top to bottom.
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;

    // --- selection ----------------------------------------------------------------------
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows);
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    // Selects the row (null: none) without telling the delegate.
    void selectRowAtIndexPath(std::optional<IndexPath> indexPath, bool animated);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

    // --- decoration ---------------------------------------------------------------------
    const std::shared_ptr<View>& tableHeaderView() const { return headerView_; }
    // Keeps the view's height; its width follows the table's.
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return footerView_; }
    void setTableFooterView(std::shared_ptr<View> view);
    // Fills the visible part behind the rows, not scrolling with them.
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    const Color& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& color);

    // --- touches ------------------------------------------------------------------------
    void touchesBegan(const Touches& touches, const Event& event) override;
    void touchesMoved(const Touches& touches, const Event& event) override;
    void touchesEnded(const Touches& touches, const Event& event) override;
    void touchesCancelled(const Touches& touches, const Event& event) override;

  protected:
    void layoutSubviews() override;
    void contentOffsetDidChange() override;

  private:
    struct Section {
        double top = 0;
        std::vector<double> rowTops;
        std::vector<double> heights;
    };

    void computeGeometry();
    void placeDecorations();
    void tile();
    void placeCell(const IndexPath& indexPath, TableViewCell& cell);
    void recycle(const std::shared_ptr<TableViewCell>& cell);
    void recycleAll();
    bool contains(const IndexPath& indexPath) const;
    void endTracking();
    void selectByTouch(const IndexPath& indexPath);

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    double rowHeight_ = kDefaultRowHeight;
    bool allowsSelection_ = true;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_{0.88, 0.88, 0.88, 1};

    std::shared_ptr<View> headerView_;
    std::shared_ptr<View> footerView_;
    std::shared_ptr<View> backgroundView_;

    std::vector<Section> sections_;
    double footerTop_ = 0;
    double laidOutWidth_ = -1;
    bool needsReload_ = true;
    bool tiling_ = false;

    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::vector<std::shared_ptr<TableViewCell>> reuse_;  // oldest first

    std::optional<IndexPath> selected_;
    std::optional<IndexPath> tracked_;
    const Touch* trackedTouch_ = nullptr;
    Point trackedStart_;  // where the tracked finger came down, in the window
    bool staysOnTrackedRow(const Touch& touch) const;
};

}  // namespace platform
