#pragma once
// The base of the district's list screens, over the platform's pull-to-refresh table base.
//
// Every list screen overrides the base's hooks in the same way, so they live here once: the
// pull-down header shows "下拉刷新..." / "松开刷新..." while pulled and "刷新中..." with its
// spinner while pinned; a released pull schedules the top-refresh step 2 s later (it only
// reloads the table and ends the refresh; the server is not asked); a scroll to the end starts
// the footer's spinner and schedules the next-page step 2 s later. The next-page step asks the
// screen's list address with "&pageNum=10&PageStart=%d", appends the rows of "datas" in server
// order and reloads the table, and always ends the load (the footer's spinner stops; when the
// list no longer offers more, the footer's information label shows). A failed read, an answer
// that is not JSON and one without rows all count as a page without rows.
//
// A read that fails on its way (no connection, a time-out, a status other than 2xx) is no page:
// the counter stays, the list keeps offering more and the rows shown stay.
//
// What differs between screens is stated in one ListPaging value: the counter's start, how it
// becomes PageStart, when it moves, when the list stops offering more, and whether the page is
// read synchronously on the main thread or asynchronously; and in one ListLook value: the row
// height, the separator and the background.
//
// The base is its table's data source and delegate: makeTable(frame) makes the table wired to
// it with the list header and footer; the row count is the rows', every row has the look's
// height, and a row index outside the rows reaches no screen code (rowAt answers nothing). A
// screen gives its list address (nextPageListAddress), the view of a row (cellForRow, usually
// a row kind's cell) and what a tap on a row does (didSelectRow).
//
// Lifetime: the delayed steps and an asynchronous page read are dropped when the screen goes,
// so a screen that has gone is never called back. Main thread only.

#include <memory>
#include <string>

#include "core/net/ListPageReader.h"
#include "core/ui/kit/ListHeaderTexts.h"
#include "core/ui/kit/ListLook.h"
#include "core/ui/kit/ListPaging.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/widgets/PullToRefreshTableController.h"

namespace core {

class DistrictListViewController : public platform::PullToRefreshTableController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
  public:
    // Between a pull (or a scroll to the end) and its step.
    static constexpr double kStepDelaySeconds = 2.0;
    static constexpr const char* kRowReuseIdentifier = "SimpleTableIdentifier";

    explicit DistrictListViewController(ListPaging paging, ListLook look = {},
                                        ListHeaderTexts texts = {});
    ~DistrictListViewController() override;

    const ListPaging& paging() const { return paging_; }
    const ListLook& look() const { return look_; }
    const ListHeaderTexts& headerTexts() const { return texts_; }

    // The counter that numbers the next page.
    int pageCounter() const { return counter_; }
    void setPageCounter(int counter) { counter_ = counter; }
    // Back to the convention's first value.
    void resetPageCounter() { counter_ = paging_.firstCounter; }

    // The rows shown, in server order.
    const platform::List& rows() const { return rows_; }
    // Row `index`, or nothing outside the rows.
    const platform::Value* rowAt(int index) const;

    // A new table at `frame` with this screen as its data source and delegate, the look's
    // separator and background, and the list header and footer; it becomes the screen's table.
    // The caller places it in a view.
    std::shared_ptr<platform::TableView> makeTable(const platform::Rect& frame);

    // The list header and footer layouts' views as the pull-down header and load-more footer.
    void setupHeaderAndFooterViews();

    // The next page's address for `pageStart`: the list address with the paging keys.
    std::string nextPageUrl(int pageStart) const;

    // A new row view: `style`, the shared reuse identifier; never one from the reuse queue.
    static std::shared_ptr<platform::TableViewCell> makeRowCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default);

    // --- the steps (run by the delayed calls; public for scripted runs and tests) ----------
    // Reloads the table and ends the refresh.
    void topRefreshStep();
    // Asks for the next page and ends the load when it is in.
    void nextPageStep();
    // Drops a next page asked for and not in yet (its step still waiting, or its read under
    // way): it never arrives, and a load running ends. For a screen that now shows another
    // list; the counter stays where it is.
    void dropPendingPage();

    void loadMoreCompleted() override;

    // --- the table ------------------------------------------------------------------------
    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

  protected:
    // The view of row `index` (a row kind's cell, usually).
    virtual std::shared_ptr<platform::TableViewCell> cellForRow(const platform::Value& row,
                                                                int index) = 0;
    // The view the table gets for an index outside the rows: an empty row.
    virtual std::shared_ptr<platform::TableViewCell> cellForMissingRow(int index);
    // What a tap on row `index` does: nothing unless the screen says.
    virtual void didSelectRow(const platform::Value& row, int index);

    // The address the next page is asked at, before the paging keys.
    virtual std::string nextPageListAddress() const = 0;
    // The rows of a page that brought some: appended to rows() and the table reloaded.
    virtual void appendPageRows(const platform::List& pageRows);

    platform::List& mutableRows() { return rows_; }
    // Replaces the rows (a first answer); the data's row dictionaries, or none.
    void setRowsFromData(const platform::Value& data);

    void pinHeaderView() override;
    void unpinHeaderView() override;
    void headerViewDidScroll(bool willRefreshOnRelease, platform::ScrollView& scrollView) override;
    bool refresh() override;
    void willBeginLoadingMore() override;
    bool loadMore() override;

  private:
    void schedule(const char* selector, void (DistrictListViewController::*step)());
    void pageArrived(const ListPage& page);

    ListPaging paging_;
    ListLook look_;
    ListHeaderTexts texts_;
    int counter_;
    platform::List rows_;
    ListPageReader pageReader_;
};

// The row dictionaries of a "datas" value (entries of other kinds are left out).
platform::List rowDictionaries(const platform::Value& data);

}  // namespace core
