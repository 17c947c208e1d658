/*
 * Runs a paged list: a pull or a scroll to the end passes through the base's hooks, waits in the
 * run loop, and ends in a step that reloads the table or fetches a page. A fetched page goes to
 * pageArrived, whether read synchronously or not, which moves the counter, appends rows and closes
 * the load. The rows and the counter are the shared state, and the paging value decides when the
 * counter moves. Each load begun must reach loadMoreCompleted, also on failure, or the footer
 * would keep spinning.
 */
#include "core/ui/kit/DistrictListViewController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/widgets/ListFooterView.h"
#include "platform/widgets/ListHeaderView.h"

namespace core {

namespace {

// These names identify the delayed calls, so a waiting next-page step can be cancelled without
// touching a waiting refresh.
constexpr const char* kTopRefreshSelector = "topRefreshStep";
constexpr const char* kNextPageSelector = "nextPageStep";

// `url` without its "pageNum" and "PageStart" query pairs.
std::string withoutPagingKeys(const std::string& url) {
    auto query = url.find('?');
    if (query == std::string::npos)
        return url;
    std::string out = url.substr(0, query + 1);
    std::string rest = url.substr(query + 1);
    // Tracks whether a pair was written yet, so '&' goes only between kept pairs:
    // "list?pageNum=10&id=3&PageStart=2" becomes "list?id=3". If no pair is kept, the result ends
    // in '?'.
    bool first = true;
    std::size_t pos = 0;
    while (pos <= rest.size()) {
        std::size_t end = rest.find('&', pos);
        if (end == std::string::npos)
            end = rest.size();
        std::string pair = rest.substr(pos, end - pos);
        std::string key = pair.substr(0, pair.find('='));
        // The key match is exact and case-sensitive, and empty pairs, as from "&&", are dropped
        // too.
        if (!pair.empty() && key != "pageNum" && key != "PageStart") {
            if (!first)
                out += '&';
            out += pair;
            first = false;
        }
        pos = end + 1;
    }
    return out;
}

}  // namespace

platform::List rowDictionaries(const platform::Value& data) {
    platform::List rows;
    for (const auto& row : data.list()) {
        if (row.isDictionary())
            rows.push_back(row);
    }
    return rows;
}

DistrictListViewController::DistrictListViewController(ListPaging paging, ListLook look,
                                                       ListHeaderTexts texts)
    : paging_(paging), look_(look), texts_(std::move(texts)), counter_(paging.firstCounter) {}

DistrictListViewController::~DistrictListViewController() {
    // Drops both kinds of waiting step, which are registered under this object's address.
    platform::RunLoop::main().cancelPerforms(this);
}

const platform::Value* DistrictListViewController::rowAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size())
        return nullptr;
    // Points into rows_, so it holds only until the rows are next changed.
    return &rows_[static_cast<std::size_t>(index)];
}

std::shared_ptr<platform::TableView> DistrictListViewController::makeTable(
    const platform::Rect& frame) {
    auto table = std::make_shared<platform::TableView>(frame, platform::TableViewStyle::Plain);
    // Needs the screen to be owned by a shared_ptr already; makeTable cannot be called from a
    // constructor.
    auto self = std::static_pointer_cast<DistrictListViewController>(shared_from_this());
    table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    table->setSeparatorStyle(look_.separator);
    table->setBackgroundView(nullptr);
    table->setBackgroundColor(look_.background);
    setTableView(table);
    setupHeaderAndFooterViews();
    return table;
}

// --- the table ------------------------------------------------------------------------------

int DistrictListViewController::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(rows_.size());
}

double DistrictListViewController::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                                    const platform::IndexPath&) {
    return look_.rowHeight;
}

std::shared_ptr<platform::TableViewCell> DistrictListViewController::tableViewCellForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    const platform::Value* row = rowAt(indexPath.row);
    return row ? cellForRow(*row, indexPath.row) : cellForMissingRow(indexPath.row);
}

void DistrictListViewController::tableViewDidSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
    // A copy: the tap may replace the rows.
    if (const platform::Value* row = rowAt(indexPath.row))
        didSelectRow(platform::Value(*row), indexPath.row);
}

std::shared_ptr<platform::TableViewCell> DistrictListViewController::cellForMissingRow(int) {
    // An index outside the rows still gets an empty cell, since the table expects one for each
    // index it asks about.
    return makeRowCell();
}

void DistrictListViewController::didSelectRow(const platform::Value&, int) {}

void DistrictListViewController::setupHeaderAndFooterViews() {
    loadHeaderAndFooterViews();
}

std::string DistrictListViewController::nextPageUrl(int pageStart) const {
    std::string address = nextPageListAddress();
    if (paging_.keys == ListPaging::Keys::Replace)
        address = withoutPagingKeys(address);
    // After this the address is never empty, so back() below is valid. "list" becomes "list?",
    // "list?id=3" becomes "list?id=3&", and "list?" stays as it is before the paging keys are
    // added.
    if (address.find('?') == std::string::npos)
        address += '?';
    if (address.back() != '?' && address.back() != '&')
        address += '&';
    address +=
        "pageNum=" + std::to_string(paging_.pageSize) + "&PageStart=" + std::to_string(pageStart);
    return address;
}

std::shared_ptr<platform::TableViewCell> DistrictListViewController::makeRowCell(
    platform::TableViewCellStyle style) {
    return std::make_shared<platform::TableViewCell>(style, kRowReuseIdentifier);
}

void DistrictListViewController::setRowsFromData(const platform::Value& data) {
    rows_ = rowDictionaries(data);
}

// --- hooks --------------------------------------------------------------------------------

void DistrictListViewController::pinHeaderView() {
    PullToRefreshTableController::pinHeaderView();
    if (auto header = listHeaderView()) {
        header->activityIndicator()->startAnimating();
        header->titleLabel()->setText(texts_.loading);
    }
}

void DistrictListViewController::unpinHeaderView() {
    PullToRefreshTableController::unpinHeaderView();
    if (auto header = listHeaderView())
        header->activityIndicator()->stopAnimating();
}

void DistrictListViewController::headerViewDidScroll(bool willRefreshOnRelease,
                                                     platform::ScrollView& scrollView) {
    PullToRefreshTableController::headerViewDidScroll(willRefreshOnRelease, scrollView);
    if (auto header = listHeaderView())
        header->titleLabel()->setText(willRefreshOnRelease ? texts_.release : texts_.pull);
}

bool DistrictListViewController::refresh() {
    // When the base declines the refresh, no step is scheduled.
    if (!PullToRefreshTableController::refresh())
        return false;
    schedule(kTopRefreshSelector, &DistrictListViewController::topRefreshStep);
    return true;
}

void DistrictListViewController::willBeginLoadingMore() {
    PullToRefreshTableController::willBeginLoadingMore();
    if (auto footer = listFooterView())
        footer->activityIndicator()->startAnimating();
}

void DistrictListViewController::loadMoreCompleted() {
    PullToRefreshTableController::loadMoreCompleted();
    if (auto footer = listFooterView()) {
        footer->activityIndicator()->stopAnimating();
        // Reads canLoadMore, so a caller that ends the list must clear that flag before calling
        // this.
        if (!canLoadMore())
            footer->infoLabel()->setHidden(false);
    }
}

bool DistrictListViewController::loadMore() {
    if (!PullToRefreshTableController::loadMore())
        return false;
    schedule(kNextPageSelector, &DistrictListViewController::nextPageStep);
    return true;
}

void DistrictListViewController::schedule(const char* selector,
                                          void (DistrictListViewController::*step)()) {
    // The delayed call holds the screen weakly, so waiting for the step does not keep it alive.
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    platform::RunLoop::main().performAfterDelay(this, selector, kStepDelaySeconds, [weak, step] {
        if (auto self = std::static_pointer_cast<DistrictListViewController>(weak.lock()))
            ((*self).*step)();
    });
}

// --- steps --------------------------------------------------------------------------------

void DistrictListViewController::topRefreshStep() {
    if (tableView())
        tableView()->reloadData();
    refreshCompleted();
}

void DistrictListViewController::nextPageStep() {
    // Here the counter moves before the address is built: from 1 it goes to 2, and page 2 is asked
    // for. A failed read takes it back to 1, so the next try asks for 2 again.
    if (paging_.advance == ListPaging::Advance::BeforeFetch)
        ++counter_;
    std::string url = nextPageUrl(paging_.pageStartFor(counter_));
    if (paging_.fetch == ListPaging::Fetch::Synchronous) {
        // The main thread waits here until the read ends.
        pageArrived(readListPageNow(url));
        return;
    }
    // The reader is the screen's own: a screen that goes cancels it, so `this` is alive here.
    pageReader_.start(url, [this](const ListPage& page) { pageArrived(page); });
}

void DistrictListViewController::dropPendingPage() {
    // The page is either still waiting for its step or already being read, so both are cancelled.
    // Neither will then end the load, which is why it is ended here.
    platform::RunLoop::main().cancelPerforms(this, kNextPageSelector);
    pageReader_.cancel();
    if (isLoadingMore())
        loadMoreCompleted();
}

void DistrictListViewController::pageArrived(const ListPage& page) {
    if (!page.arrived) {
        // Not an answer: nothing moves, the list may ask again.
        if (paging_.advance == ListPaging::Advance::BeforeFetch)
            --counter_;
        loadMoreCompleted();
        return;
    }
    platform::List pageRows = rowDictionaries(page.answer["datas"]);
    // An answer without rows leaves the table alone, and under WithRows the counter too, so the
    // same page is asked for again next time.
    if (!pageRows.empty()) {
        if (paging_.advance == ListPaging::Advance::WithRows)
            ++counter_;
        appendPageRows(pageRows);
    }
    // AfterFetch counts every answer that arrived, even one without rows.
    if (paging_.advance == ListPaging::Advance::AfterFetch)
        ++counter_;
    // Checked after the append, so the new rows count: with a limit of 30, 20 rows shown and 10
    // arriving end the list. The flag is cleared before loadMoreCompleted, which reads it to show
    // the footer's label.
    if (paging_.stopAtRows && rows_.size() >= *paging_.stopAtRows)
        setCanLoadMore(false);
    loadMoreCompleted();
}

void DistrictListViewController::appendPageRows(const platform::List& pageRows) {
    // The rows must be in place before the reload, because the table then asks this screen for the
    // new count and cells.
    rows_.insert(rows_.end(), pageRows.begin(), pageRows.end());
    if (tableView())
        tableView()->reloadData();
}

}  // namespace core
