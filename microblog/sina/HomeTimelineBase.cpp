/*
 * Runs a table of posts that can be refreshed from either end. Both pulls reach refresh(), which
 * asks through requestTimeline() and puts up the busy sign; a subclass later passes the answer to
 * takeTimeline(), which swaps the rows and asks for their pictures. Success and failure both go
 * through endLoading(), so footer and header leave their loading states together. Pictures arrive
 * one by one in getAvatar(), and each one kept redraws its own row. The screen must be owned by a
 * shared_ptr before its view loads, since observers and delegates are made from
 * shared_from_this().
 */
#include "microblog/sina/HomeTimelineBase.h"

#include <cstdio>

#include "core/ui/widgets/KVNetDataCacheManager.h"
#include "microblog/sina/OAuthWebView.h"
#include "microblog/sina/SinaRequestType.h"
#include "microblog/sina/Status.h"
#include "microblog/sina/StatusCell.h"
#include "microblog/sina/StatusRowText.h"
#include "microblog/sina/User.h"
#include "microblog/sina/WRVDetailStatusVC.h"
#include "microblog/sina/WRVStatusBarAlertWindow.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/widgets/ActivityIndicatorBox.h"

namespace microblog {

namespace {

std::string addressText(const void* object) {
    // snprintf cuts the text at 31 characters plus the terminator, so a long pointer format cannot
    // overrun the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "<%p>", object);
    return text;
}

}  // namespace

HomeTimelineBase::HomeTimelineBase(Twin twin, std::string layoutName)
    : StatusListViewController(true, std::move(layoutName)), twin_(twin) {
    setTitle(kTitle);
    tabBarItem()->setImage(platform::Image::imageNamed("first"));
}

HomeTimelineBase::~HomeTimelineBase() {
    // Without a name this takes off every observer of the screen, including those a subclass
    // added.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The header is shared and may outlive the screen, so its link back is cut here.
    if (refreshHeaderView_)
        refreshHeaderView_->setDelegate({});
}

void HomeTimelineBase::viewDidLoad() {
    PullRefreshTableViewController::viewDidLoad();
    if (auto table = tableView()) {
        platform::Rect frame = table->frame();
        // The table must grow before setUpRefreshView() runs, because the header takes its height
        // from the table's bounds: a table of 366 becomes 436, and so does the header.
        frame.size.height += kTableGrowth;
        table->setFrame(frame);
    }
    setUpRefreshView();
    if (auto table = tableView())
        table->setContentInset({0, 0, -kFooterHeight, 0});
    if (twin_.writesConsoleLines)
        platform::console(" sts base table = " + addressText(tableView().get()) +
                          ",delegate = " + addressText(this));
    observe();
}

// Each name is removed before it is added, so a view that loads again leaves one registration per
// name and an answer is not handled twice. Observers a subclass has under other names stay.
void HomeTimelineBase::observe() {
    auto self = std::static_pointer_cast<HomeTimelineBase>(shared_from_this());
    auto& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this, core::kKVNetDataCacheNotification);
    center.removeObserver(this, kMMSinaRequestFailed);
    center.removeObserver(this, kDidGetTokenInWebView);
    center.addObserver(self, &HomeTimelineBase::getAvatar, core::kKVNetDataCacheNotification);
    center.addObserver(self, &HomeTimelineBase::mmRequestFailed, kMMSinaRequestFailed);
    center.addObserver(self, &HomeTimelineBase::loginSucceed, kDidGetTokenInWebView);
}

void HomeTimelineBase::viewDidUnload() {
    // Undoes observe() name by name; the next viewDidLoad() registers again.
    auto& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this, core::kKVNetDataCacheNotification);
    center.removeObserver(this, kMMSinaRequestFailed);
    center.removeObserver(this, kDidGetTokenInWebView);
    // The header belonged to the table that went with the view; a new view gets a new one.
    if (refreshHeaderView_)
        refreshHeaderView_->setDelegate({});
    // Dropping the header makes setUpRefreshView() build one for the next table; a header kept
    // here would stay attached to the old one.
    refreshHeaderView_.reset();
    PullRefreshTableViewController::viewDidUnload();
}

void HomeTimelineBase::setUpRefreshView() {
    auto table = tableView();
    if (!table)
        return;
    // The header is built once per loaded view, and later calls just renew its date. Its frame
    // starts at minus its own height, so it ends where the first row begins: with a table 436 high
    // it spans -436 to 0 and shows when the table is pulled down.
    if (!refreshHeaderView_) {
        const double height = table->bounds().height();
        const double width = view()->frame().width();
        refreshHeaderView_ =
            std::make_shared<VXKRefreshTableHeaderView>(platform::Rect{0, -height, width, height});
        refreshHeaderView_->setDelegate(
            std::static_pointer_cast<HomeTimelineBase>(shared_from_this()));
        table->addSubview(refreshHeaderView_);
    }
    refreshHeaderView_->refreshLastUpdatedDate();
}

// --- the busy sign ---------------------------------------------------------------------

void HomeTimelineBase::showBusySign() {
    // hideBusySign() chooses by the same twin_ value, so the sign taken down is the kind that was
    // put up.
    if (twin_.busySign == BusySign::ActivityBox)
        platform::ActivityIndicatorBox::showInView(view(), kActivityText);
    else
        WRVStatusBarAlertWindow::getInstance().showWithString(
            WRVStatusBarAlertWindow::kLoadingText);
}

void HomeTimelineBase::hideBusySign() {
    if (twin_.busySign == BusySign::ActivityBox)
        platform::ActivityIndicatorBox::hide();
    else
        WRVStatusBarAlertWindow::getInstance().hide();
}

// --- asking again ----------------------------------------------------------------------

bool HomeTimelineBase::requestTimeline() {
    WeiBoMessageManager::getInstance()->getHomeLine(-1, -1, -1, -1, -1, -1);
    return true;
}

bool HomeTimelineBase::takesFailure(const platform::Dictionary& request) {
    return request["requestType"].intValue() == static_cast<int>(SinaRequestType::HomeLine);
}

// When requestTimeline() answers false no answer will come to end the loading states, so they are
// ended here and no busy sign goes up.
void HomeTimelineBase::refresh() {
    if (requestTimeline())
        showBusySign();
    else
        endLoading();
}

void HomeTimelineBase::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // The two ends share one scroll event, and the offset decides which hears it: 199 goes to the
    // header, 200 to the footer code in the base class. Offsets below zero, from a pull past the
    // top, go to the header too. The return holds even without a header, so the footer does not
    // see these events.
    if (scrollView.contentOffset().y < kHeaderScrollLimit) {
        if (refreshHeaderView_)
            refreshHeaderView_->vxkRefreshScrollViewDidScroll(scrollView);
        return;
    }
    PullRefreshTableViewController::scrollViewDidScroll(scrollView);
}

void HomeTimelineBase::scrollViewDidEndDragging(platform::ScrollView& scrollView,
                                                bool willDecelerate) {
    if (scrollView.contentOffset().y < kHeaderScrollLimit) {
        if (refreshHeaderView_)
            refreshHeaderView_->vxkRefreshScrollViewDidEndDragging(scrollView);
        return;
    }
    PullRefreshTableViewController::scrollViewDidEndDragging(scrollView, willDecelerate);
}

void HomeTimelineBase::vxkRefreshTableHeaderDidTriggerRefresh(VXKRefreshTableHeaderView&) {
    // The flag is raised before refresh(), because refresh() may end the loading at once when
    // nothing is asked; raised afterwards, it would stay true with no answer to clear it.
    reloading_ = true;
    refresh();
}

bool HomeTimelineBase::vxkRefreshTableHeaderDataSourceIsLoading(VXKRefreshTableHeaderView&) {
    return reloading_;
}

std::optional<platform::Date> HomeTimelineBase::vxkRefreshTableHeaderDataSourceLastUpdated(
    VXKRefreshTableHeaderView&) {
    return platform::Date::now();
}

void HomeTimelineBase::reloadTableViewDataSource() {
    reloading_ = true;
}

void HomeTimelineBase::doneLoadingTableViewData() {
    // The flag falls before the header is told, so a header that asks back hears that loading is
    // over. It falls even when there is no header or table.
    reloading_ = false;
    auto table = tableView();
    if (refreshHeaderView_ && table)
        refreshHeaderView_->vxkRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

// --- answers ---------------------------------------------------------------------------

void HomeTimelineBase::loginSucceed() {
    // Only the flag is set; no request is sent from here.
    shouldLoad_ = true;
}

void HomeTimelineBase::mmRequestFailed(const platform::Notification& notification) {
    // The notification tells of failed requests in general, so those of other kinds must not end
    // this screen's loading. The rows already shown stay.
    if (!takesFailure(notification.userInfo))
        return;
    endLoading();
    hideBusySign();
}

void HomeTimelineBase::endLoading() {
    stopLoading();
    doneLoadingTableViewData();
}

void HomeTimelineBase::takeTimeline(const platform::Value& list) {
    endLoading();
    std::vector<std::shared_ptr<Status>> posts;
    // Entries that are not posts are skipped, so 20 entries with one of another kind give 19 rows.
    // An empty list empties the table.
    for (const platform::Value& item : list.list())
        if (auto post = item.objectAs<Status>())
            posts.push_back(std::move(post));
    // The texts are prepared before the posts become the rows, so the table does not ask for a
    // height or a cell of an unprepared post.
    StatusCell::prepareTexts(posts);
    statuesArr_ = std::move(posts);
    if (auto table = tableView())
        table->reloadData();
    hideBusySign();
    // Pictures are kept by row number, and the numbers now name other posts, so the old pictures
    // go before the new ones are asked for.
    pictures_.clear();
    getImages();
}

void HomeTimelineBase::getImages() {
    pictures_.request(statuesArr_);
}

bool HomeTimelineBase::isRow(int row, const char* what) const {
    if (StatusListViewController::isRow(row, what))
        return true;
    // Reached just for a refused row. With 20 posts, row 20 is refused and the line gives index 20
    // and count 20.
    const int count = static_cast<int>(statuesArr_.size());
    if (twin_.writesConsoleLines)
        platform::console(std::string(what) + " error ,index = " + std::to_string(row) +
                          ",count = " + std::to_string(count));
    return false;
}

void HomeTimelineBase::getAvatar(const platform::Notification& notification) {
    const StatusRowPictures::Taken taken =
        pictures_.take(notification.object.dictionary(), statuesArr_);
    switch (taken.arrival) {
        case StatusRowPictures::Arrival::NoIndex:
            platform::console("indexNumber = nil");
            return;
        case StatusRowPictures::Arrival::Negative:
            // Row -1 is reported like an answer without an index; other negative rows are dropped
            // silently.
            if (taken.row == -1)
                platform::console("indexNumber = nil");
            return;
        case StatusRowPictures::Arrival::OutOfRange:
            // Called for its console line alone; the result is not needed, as the row is already
            // known to be out of range.
            isRow(taken.row, "statues arr");
            return;
        case StatusRowPictures::Arrival::Unrelated:
            return;
        case StatusRowPictures::Arrival::Stored:
            break;
    }
    // Reloading the row asks tableViewCellForRowAtIndexPath() for it again, which reads the new
    // picture from pictures_.
    if (auto table = tableView())
        table->reloadRowsAtIndexPaths({platform::IndexPath::forRow(taken.row, 0)},
                                      platform::TableViewRowAnimation::Fade);
}

// --- rows ------------------------------------------------------------------------------

double HomeTimelineBase::rowHeight(const Status& status) {
    double height = cellHeight(status.text, 320);
    if (const auto& repost = status.retweetedStatus)
        height += cellHeight(repostLine(*repost), 300) - 22;
    if (hasThumbnail(status))
        height += StatusCell::kPictureHeight;
    return height + 30;
}

std::shared_ptr<platform::TableViewCell> HomeTimelineBase::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell = DNBaseCell::cellForTableViewFromNib<StatusCell>(tableView, kNewCellLine);
    const int row = indexPath.row;
    // The table needs a cell even for a row the list no longer has, so it gets one without a post.
    if (!isRow(row, "cellForRowAtIndexPath"))
        return cell;
    cell->setDelegate(std::static_pointer_cast<HomeTimelineBase>(shared_from_this()));
    cell->setCellIndexPath(indexPath);
    cell->setupCell(statuesArr_[static_cast<std::size_t>(row)], pictures_.avatarImage(row),
                    pictures_.rowPicture(row));
    // The first filled cell also takes the busy sign down. This happens once in the screen's life,
    // as the flag is not raised again when the view reloads.
    if (isFirstCell_) {
        hideBusySign();
        isFirstCell_ = false;
    }
    return cell;
}

void HomeTimelineBase::tableViewDidSelectRowAtIndexPath(platform::TableView&,
                                                        const platform::IndexPath& indexPath) {
    const int row = indexPath.row;
    auto navigation = navigationController();
    // The row is checked first, so a bad row is reported even when there is no navigation
    // controller.
    if (!isRow(row, "didSelectRowAtIndexPath") || !navigation)
        return;
    // Not opened from an account's timeline: the detail's author button opens the author's.
    auto detail =
        WRVDetailStatusVC::detail(statuesArr_[static_cast<std::size_t>(row)],
                                  pictures_.avatarImage(row), pictures_.pictureImage(row), false);
    // Must be set before the push, which is when the navigation controller reads it.
    detail->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(std::move(detail), true);
}

}  // namespace microblog
