/*
 * Turns a table's scroll events into refresh and load-more requests, and holds the header in view
 * through the table's top content inset. The tracker observes the table and forwards events to the
 * private scroll handlers, which weigh the offset, the drag flag and the shared state before
 * asking the virtual refresh() or loadMore(). The base versions of those two only move the state
 * out of idle; fetching rows is up to the subclass, which must call the matching completion method
 * before another start is accepted. Header and footer are kept apart from the table, so they can
 * be set in either order and survive a change of table.
 */
#include "platform/widgets/PullToRefreshTableController.h"

#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/widgets/ListFooterView.h"
#include "platform/widgets/ListHeaderView.h"

namespace platform {

// Hears the table's scroll events after its delegate and passes them to the controller.
class PullToRefreshTableController::ScrollTracker final : public ScrollViewDelegate {
  public:
    explicit ScrollTracker(PullToRefreshTableController* owner) : owner_(owner) {}
    void detach() { owner_ = nullptr; }

    void scrollViewWillBeginDragging(ScrollView& scrollView) override {
        if (auto keep = alive())
            owner_->scrollWillBeginDragging(scrollView);
    }
    void scrollViewDidScroll(ScrollView& scrollView) override {
        if (auto keep = alive())
            owner_->scrollDidScroll(scrollView);
    }
    void scrollViewDidEndDragging(ScrollView& scrollView, bool) override {
        if (auto keep = alive())
            owner_->scrollDidEndDragging(scrollView);
    }

  private:
    // The controller, kept alive while it handles the event.
    std::shared_ptr<ViewController> alive() const {
        // The lock gives null when no shared_ptr owns the controller, and the event is then
        // dropped. Looking it up per event also lets the tracker be made in the constructor, where
        // weak_from_this() is not usable yet.
        return owner_ ? owner_->weak_from_this().lock() : nullptr;
    }
    PullToRefreshTableController* owner_;
};

PullToRefreshTableController::PullToRefreshTableController()
    : tracker_(std::make_shared<ScrollTracker>(this)) {}

PullToRefreshTableController::PullToRefreshTableController(std::string layoutName)
    : ViewController(std::move(layoutName)), tracker_(std::make_shared<ScrollTracker>(this)) {}

PullToRefreshTableController::~PullToRefreshTableController() {
    // The tracker is shared with the table and may outlive the controller, so its back pointer is
    // cleared first.
    tracker_->detach();
    if (table_)
        table_->removeScrollObserver(tracker_.get());
}

void PullToRefreshTableController::setTableView(std::shared_ptr<TableView> table) {
    if (table == table_)
        return;
    if (table_) {
        table_->removeScrollObserver(tracker_.get());
        // A header that has since been moved to another parent is left where it is; the footer
        // gets the same test.
        if (header_ && header_->superviewPointer() == table_.get())
            header_->removeFromSuperview();
        if (footer_ && table_->tableFooterView() == footer_)
            table_->setTableFooterView(nullptr);
    }
    table_ = std::move(table);
    // The old table's observer is gone, so the end of a drag begun there would not arrive to clear
    // the flag.
    dragging_ = false;
    if (!table_)
        return;
    table_->addScrollObserver(tracker_);
    installHeader();
    if (footer_)
        table_->setTableFooterView(footer_);
}

void PullToRefreshTableController::setHeaderView(std::shared_ptr<View> header) {
    if (header_ && table_ && header_->superviewPointer() == table_.get())
        header_->removeFromSuperview();
    header_ = std::move(header);
    installHeader();
}

void PullToRefreshTableController::setFooterView(std::shared_ptr<View> footer) {
    footer_ = std::move(footer);
    if (table_)
        table_->setTableFooterView(footer_);
}

void PullToRefreshTableController::installHeader() {
    if (!table_ || !header_)
        return;
    double height = header_->frame().height();
    // A header 60 high on a table 320 wide gets the frame (0, -60, 320, 60): it ends where the
    // first row starts and shows fully at offset -60.
    header_->setFrame(Rect(0, -height, table_->bounds().width(), height));
    table_->insertSubview(header_, 0);
}

void PullToRefreshTableController::loadHeaderAndFooterViews() {
    LayoutRegistry& layouts = LayoutRegistry::shared();
    if (!layouts.hasLayout(ListHeaderView::kLayoutName))
        ListHeaderView::registerLayout();
    if (!layouts.hasLayout(ListFooterView::kLayoutName))
        ListFooterView::registerLayout();
    auto headerObjects = layouts.loadLayout(ListHeaderView::kLayoutName);
    // An empty result leaves the header set earlier in place; the footer below works the same way.
    if (!headerObjects.empty())
        setHeaderView(headerObjects.front());
    auto footerObjects = layouts.loadLayout(ListFooterView::kLayoutName);
    if (!footerObjects.empty())
        setFooterView(footerObjects.front());
}

std::shared_ptr<ListHeaderView> PullToRefreshTableController::listHeaderView() const {
    return std::dynamic_pointer_cast<ListHeaderView>(header_);
}

std::shared_ptr<ListFooterView> PullToRefreshTableController::listFooterView() const {
    return std::dynamic_pointer_cast<ListFooterView>(footer_);
}

double PullToRefreshTableController::headerHeight() const {
    return header_ ? header_->frame().height() : 0;
}

double PullToRefreshTableController::footerHeight() const {
    return footer_ ? footer_->frame().height() : 0;
}

// --- the table's events --------------------------------------------------------------------

void PullToRefreshTableController::scrollWillBeginDragging(ScrollView&) {
    if (isRefreshing())
        return;
    dragging_ = true;
}

void PullToRefreshTableController::scrollDidScroll(ScrollView& scrollView) {
    if (&scrollView != table_.get())
        return;
    double y = scrollView.contentOffset().y;
    double headerH = headerHeight();
    // With a header 60 high, offset 10 sets the inset to 0 and offset -40 sets it to 40. Past -60
    // neither branch runs, so a deeper pull does not raise the inset above the header's height.
    if (isRefreshing()) {
        // The pinned header scrolls away with the rows and comes back as far as it is pulled.
        if (y >= 0)
            setTopInset(0, false);
        else if (y >= -headerH)
            setTopInset(-y, false);
    } else if (dragging_ && header_ && y < 0) {
        // At exactly -headerH this reports true, matching the release test in
        // scrollDidEndDragging().
        headerViewDidScroll(y <= -headerH, scrollView);
    }

    // loadMore() checks the state too, but testing it here keeps an override from being called on
    // each scroll event while work is running.
    if (state_ != PullToRefreshState::Idle || !canLoadMore_ || !footer_)
        return;
    if (!scrollView.isDragging() && !scrollView.isDecelerating() && !scrollView.isWheelScrolling())
        return;  // only the user's scrolling (finger or wheel) asks for more
    if (y < 0)
        return;  // a pull down past the top is a refresh, even when the rows end on screen
    // Content 1000 high in a view of 400 at offset 570 leaves 30, so a footer of 44 triggers a
    // load. Rows shorter than the view give a negative distance, which also triggers it.
    double distanceToEnd = scrollView.contentSize().height - (y + scrollView.bounds().height());
    if (distanceToEnd < footerHeight())
        loadMore();
}

void PullToRefreshTableController::scrollDidEndDragging(ScrollView& scrollView) {
    if (isRefreshing())
        return;
    dragging_ = false;
    if (!header_ || scrollView.contentOffset().y > -headerHeight())
        return;
    // Pinning depends on the answer: while a load runs, the base refuses and the header is not
    // held.
    if (refresh())
        pinHeaderView();
}

void PullToRefreshTableController::setTopInset(double top, bool animated) {
    if (!table_)
        return;
    EdgeInsets inset = table_->contentInset();
    // Scroll events call this repeatedly during a refresh, so an unchanged inset is not set again.
    if (inset.top == top)
        return;
    inset.top = top;
    if (animated) {
        auto table = table_;
        View::animate(kPinSeconds, [table, inset] { table->setContentInset(inset); });
    } else {
        table_->setContentInset(inset);
    }
}

// --- hooks and completion ------------------------------------------------------------------

void PullToRefreshTableController::pinHeaderView() {
    setTopInset(headerHeight(), true);
}

void PullToRefreshTableController::unpinHeaderView() {
    setTopInset(0, true);
}

void PullToRefreshTableController::headerViewDidScroll(bool, ScrollView&) {}

bool PullToRefreshTableController::refresh() {
    if (state_ != PullToRefreshState::Idle)
        return false;
    state_ = PullToRefreshState::Refreshing;
    return true;
}

void PullToRefreshTableController::refreshCompleted() {
    if (!isRefreshing())
        return;
    // Idle must come before unpinning: in the refreshing state, a scroll event at offset -40 would
    // set the inset back to 40.
    state_ = PullToRefreshState::Idle;
    unpinHeaderView();
}

void PullToRefreshTableController::willBeginLoadingMore() {}

bool PullToRefreshTableController::loadMore() {
    if (state_ != PullToRefreshState::Idle)
        return false;
    // The hook runs with the state still idle, so isLoadingMore() is false inside it.
    willBeginLoadingMore();
    state_ = PullToRefreshState::LoadingMore;
    return true;
}

void PullToRefreshTableController::loadMoreCompleted() {
    if (isLoadingMore())
        state_ = PullToRefreshState::Idle;
}

}  // namespace platform
