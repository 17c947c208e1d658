/*
 * Shows the timeline of one configured account and opens the picture viewer on a tapped picture.
 * Loading the view, logging in and pulling to refresh lead to requestTimeline, whose answer
 * reaches successCallBack or failureCallBack. listArray_ is the shared state: a good answer
 * replaces it, a failure leaves it alone, and the table methods and the tap handler read it. Its
 * entries can be used as dictionaries unchecked because tweet::infoList has filtered them. After a
 * tap, the cache's answer arrives in browserDidGetOriginImage.
 */
#include "microblog/tencent/WeibolistVC.h"

#include "core/net/CurrentSettings.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "core/ui/widgets/ImageBrowser.h"
#include "core/ui/widgets/SynchronousPictureReader.h"
#include "microblog/sina/WRVStatusBarAlertWindow.h"
#include "microblog/tencent/TCWeiboVC.h"
#include "microblog/tencent/Tweet.h"
#include "microblog/tencent/WeiboCell.h"
#include "microblog/tencent/WeiboEngine.h"
#include "platform/foundation/Console.h"
#include "platform/tencent/TCWBEngine.h"
#include "platform/ui/TableView.h"
#include "platform/widgets/ActivityIndicatorBox.h"

namespace microblog {

namespace {

void showNotice() {
    WRVStatusBarAlertWindow::getInstance().showWithString(WRVStatusBarAlertWindow::kLoadingText);
}

}  // namespace

WeibolistVC::WeibolistVC() : pictures_(std::make_shared<core::SynchronousPictureReader>()) {}

void WeibolistVC::viewDidLoad() {
    PullRefreshTableViewController::viewDidLoad();
    showNotice();
    auto engine = weiboEngine();
    if (!engine)
        return;
    auto self = std::static_pointer_cast<WeibolistVC>(shared_from_this());
    engine->setRootViewController(self);
    // With an access token at hand the request goes out at once; otherwise it waits for
    // onSuccessLogin.
    if (!engine->accessToken().empty())
        requestTimeline();
    else
        engine->logInWithDelegate(self, &WeibolistVC::onSuccessLogin, &WeibolistVC::onFailureLogin);
}

void WeibolistVC::viewWillAppear(bool animated) {
    PullRefreshTableViewController::viewWillAppear(animated);
    core::showPushedTitleBar(*this, core::currentSettings().company_blog_title,
                             core::PushedTitleBarStyle::stretched(23));
}

void WeibolistVC::requestTimeline() {
    auto engine = weiboEngine();
    std::string account = core::currentSettings().tencent_fixed_account_name;
    if (!engine || account.empty())
        return;
    platform::TCWBTimelineQuery query;
    query.reqNum = kPageSize;
    query.name = account;
    auto self = std::static_pointer_cast<WeibolistVC>(shared_from_this());
    engine->getUserTimeline(query, platform::TCWBCallbacks::of(self, &WeibolistVC::successCallBack,
                                                               &WeibolistVC::failureCallBack));
    showNotice();
}

void WeibolistVC::refresh() {
    requestTimeline();
}

void WeibolistVC::onSuccessLogin() {
    platform::console("success");
    // A login that succeeds while rows are already shown does not fetch them again.
    if (listArray_.empty())
        requestTimeline();
}

void WeibolistVC::onFailureLogin(const platform::TCWBError& error) {
    TCWeiboVC::showFailure(error);
}

void WeibolistVC::successCallBack(const platform::Dictionary& answer) {
    // Every request asks for the newest page: its tweets replace the rows.
    const platform::Value& data = answer["data"];
    // infoList returns an empty list both for a malformed answer and for one without tweets, so
    // the shape is tested first. A malformed answer keeps the old rows, while a valid empty list
    // clears them.
    if (data.isDictionary() && data.dictionary()["info"].isList()) {
        listArray_ = tweet::infoList(answer);
        WeiboCell::prepareTexts(listArray_);
    }
    platform::console(std::to_string(listArray_.size()));
    if (auto table = tableView())
        table->reloadData();
    WRVStatusBarAlertWindow::getInstance().hide();
    // The answer may belong to a request that no pull started, such as the first one, and then
    // there is no pull indicator to stop.
    if (isLoading())
        stopLoading();
}

void WeibolistVC::failureCallBack(const platform::TCWBError& error) {
    platform::console("error: " + error.domain + " " + std::to_string(error.code));
    WRVStatusBarAlertWindow::getInstance().hide();
    if (isLoading())
        stopLoading();
}

int WeibolistVC::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(listArray_.size());
}

std::shared_ptr<platform::TableViewCell> WeibolistVC::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<WeiboCell>(tableView.dequeueReusableCell(WeiboCell::kIdentifier));
    // The cast gives null when the table has no cell to reuse, and only then is a new one built.
    if (!cell) {
        platform::console("cell new");
        cell = WeiboCell::fromLayout();
    }
    // This must come before setupTCCell, which reads the pictures through it while filling the
    // cell.
    cell->setPictureReader(pictures_);
    // The handler is stored in a cell that the table may keep, so a strong pointer to this
    // controller could keep it alive through its own table.
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    cell->setOnPictureTapped([weak](WeiboCell& tapped, platform::ImagePtr image) {
        if (auto self = std::static_pointer_cast<WeibolistVC>(weak.lock()))
            self->cellImageDidTaped(tapped, std::move(image));
    });
    if (indexPath.row >= 0 && indexPath.row < static_cast<int>(listArray_.size())) {
        cell->setupTCCell(listArray_[static_cast<size_t>(indexPath.row)].dictionary());
        // The first row to be filled takes down the loading notice, and the flag keeps later rows
        // from hiding a notice raised by a newer request.
        if (isFirstCell_) {
            isFirstCell_ = false;
            WRVStatusBarAlertWindow::getInstance().hide();
        }
    }
    return cell;
}

double WeibolistVC::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                     const platform::IndexPath& indexPath) {
    // A row outside the list gets a height of 1, matching the unfilled cell that
    // tableViewCellForRowAtIndexPath returns for it.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(listArray_.size()))
        return 1;
    return tweet::timelineRowHeight(listArray_[static_cast<size_t>(indexPath.row)].dictionary());
}

void WeibolistVC::cellImageDidTaped(WeiboCell& cell, platform::ImagePtr image) {
    const platform::Dictionary* item = nullptr;
    // The cell knows its tweet only by id, not by row, so the list is searched. The loop runs to
    // the end, so among rows with the same id the last one is used.
    for (const platform::Value& row : listArray_) {
        if (tweet::text(row.dictionary(), "id") == cell.idString)
            item = &row.dictionary();
    }
    if (!item)
        return;
    std::optional<std::string> big;
    if (const platform::Dictionary* relayed = tweet::source(*item))
        big = tweet::firstPicture(*relayed);
    if (!big)
        big = tweet::firstPicture(*item);
    if (!big)
        return;
    viewer_.open(std::move(image), *big + "/460",
                 std::static_pointer_cast<WeibolistVC>(shared_from_this()));
    // This has to follow open, because the browser view does not exist before the first opening.
    if (shouldShowIndicator_ && viewer_.browserView())
        platform::ActivityIndicatorBox::showInView(viewer_.browserView(), kViewerLoading);
}

void WeibolistVC::browserDidGetOriginImage(const platform::Dictionary& answer) {
    const auto& browser = viewer_.browserView();
    const platform::Value& url = answer["KVNetDataCacheURLKey"];
    // The address is checked before the indicator is hidden, so an answer for another picture does
    // not end the wait for the one on show.
    if (!browser || !url.isText() || url.text() != browser->bigImageURL())
        return;
    platform::ActivityIndicatorBox::hide();
    shouldShowIndicator_ = false;
    viewer_.originImage(answer);
    platform::console("big url received");
}

}  // namespace microblog
