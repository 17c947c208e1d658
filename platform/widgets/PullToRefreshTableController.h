#pragma once
// The base of the list screens: a table with a pull-down header that refreshes and a footer
// that loads more rows when the user scrolls to the end.
//
// Design. The subclass makes its table (its own frame, itself as delegate and data source),
// hands it over with setTableView (again to replace it; the base keeps the table alive also
// while it is out of the view tree) and gives the base a header and a footer view, usually
// those of the list header and list footer layouts (loadHeaderAndFooterViews). The header sits
// right above the first row, out of sight until the user pulls; the footer is the table's
// footer view. The base watches the table's drags and scrolls as an observer of the scroll
// view, so the subclass stays free to be the table's delegate.
//
// States: idle, refreshing, loading more; a start is refused unless idle. A drag down from the
// top reports through headerViewDidScroll whether the pull has reached the header's height;
// released there, refresh() is asked, and when it starts a refresh the header is pinned (the
// table's top content inset holds it in view) until refreshCompleted(). Scrolling (by drag,
// coasting or the wheel; not by code) to less than the footer's height from the end of the
// content asks loadMore() while canLoadMore is on; the load runs until loadMoreCompleted(). The
// wheel stops at the top, so it never refreshes.
//
// Hooks: a subclass overrides them and runs the base's step first (the answer of the base's
// refresh() and loadMore() tells whether a refresh or load has started). Main thread only.

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"
#include "platform/widgets/PullToRefreshState.h"

namespace platform {

class ListFooterView;
class ListHeaderView;
class ScrollView;
class TableView;
class View;

class PullToRefreshTableController : public ViewController {
  public:
    // The length of pinning and unpinning the header.
    static constexpr double kPinSeconds = 0.2;

    PullToRefreshTableController();
    explicit PullToRefreshTableController(std::string layoutName);
    ~PullToRefreshTableController() override;

    // --- table, header, footer ----------------------------------------------------------
    const std::shared_ptr<TableView>& tableView() const { return table_; }
    // Takes the table (null: none); the header and footer move to it from the previous one.
    void setTableView(std::shared_ptr<TableView> table);
    const std::shared_ptr<View>& headerView() const { return header_; }
    void setHeaderView(std::shared_ptr<View> header);
    const std::shared_ptr<View>& footerView() const { return footer_; }
    void setFooterView(std::shared_ptr<View> footer);
    // The first objects of the list header and list footer layouts as header and footer
    // (the layouts' default builders are registered first when none is).
    void loadHeaderAndFooterViews();
    // The header and footer as the layouts' views; null when they are other views.
    std::shared_ptr<ListHeaderView> listHeaderView() const;
    std::shared_ptr<ListFooterView> listFooterView() const;

    // --- state --------------------------------------------------------------------------
    PullToRefreshState state() const { return state_; }
    bool isRefreshing() const { return state_ == PullToRefreshState::Refreshing; }
    bool isLoadingMore() const { return state_ == PullToRefreshState::LoadingMore; }
    // A finger is pulling the table (set when a drag begins while no refresh runs).
    bool isDragging() const { return dragging_; }
    // On by default.
    bool canLoadMore() const { return canLoadMore_; }
    void setCanLoadMore(bool can) { canLoadMore_ = can; }
    // The pull that refreshes, and the distance from the end that loads more.
    double headerHeight() const;
    double footerHeight() const;

    // --- completion -----------------------------------------------------------------------
    // The refresh has ended: back to idle, and the header is unpinned.
    void refreshCompleted();
    // The load has ended: the base's step goes back to idle. Also a hook.
    virtual void loadMoreCompleted();

  protected:
    // Holds the header in view above the rows (top content inset = header height, animated).
    virtual void pinHeaderView();
    // Lets the header go (top content inset 0, animated).
    virtual void unpinHeaderView();
    // While a drag pulls the table down from its top (no refresh running): whether a release
    // now would refresh. The base does nothing.
    virtual void headerViewDidScroll(bool willRefreshOnRelease, ScrollView& scrollView);
    // Asked on a release past the header's height; the base starts a refresh when idle and
    // answers whether it did.
    virtual bool refresh();
    // Called by the base's loadMore() just before a load starts. The base does nothing.
    virtual void willBeginLoadingMore();
    // Asked when the user has scrolled near the end; the base starts a load when idle and
    // answers whether it did.
    virtual bool loadMore();

  private:
    class ScrollTracker;
    friend class ScrollTracker;

    void installHeader();
    void scrollWillBeginDragging(ScrollView& scrollView);
    void scrollDidScroll(ScrollView& scrollView);
    void scrollDidEndDragging(ScrollView& scrollView);
    void setTopInset(double top, bool animated);

    std::shared_ptr<TableView> table_;
    std::shared_ptr<View> header_;
    std::shared_ptr<View> footer_;
    std::shared_ptr<ScrollTracker> tracker_;
    PullToRefreshState state_ = PullToRefreshState::Idle;
    bool dragging_ = false;
    bool canLoadMore_ = true;
};

}  // namespace platform
