/*
 * Loads one page of an account's tweets into listArray_ and serves the table from it. viewDidLoad
 * either requests the page at once or starts a login whose success handler requests it;
 * successCallBack then appends the tweets and reloads the table. The row count, the cells, the
 * heights and the opened detail all index the same listArray_, so it and the table must change
 * together. The list also decides whether a comment notification concerns this screen.
 */
#include "microblog/tencent/TCWeiboVC.h"

#include "core/ui/kit/PushedTitleBar.h"
#include "core/ui/widgets/SynchronousPictureReader.h"
#include "microblog/tencent/TCweiboDetialVC.h"
#include "microblog/tencent/Tweet.h"
#include "microblog/tencent/WeiboCell.h"
#include "microblog/tencent/WeiboEngine.h"
#include "microblog/tencent/commentWeiboVCViewController.h"
#include "platform/foundation/Console.h"
#include "platform/tencent/TCWBEngine.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace microblog {

TCWeiboVC::TCWeiboVC(std::string title, std::string accountId)
    : nickName_(std::move(title)),
      idString_(std::move(accountId)),
      pictures_(std::make_shared<core::SynchronousPictureReader>()) {}

TCWeiboVC::~TCWeiboVC() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void TCWeiboVC::viewDidLoad() {
    PullRefreshTableViewController::viewDidLoad();
    // shared_from_this works only once a shared_ptr owns the screen, which is why registration
    // happens here and not in the constructor.
    auto self = std::static_pointer_cast<TCWeiboVC>(shared_from_this());
    platform::NotificationCenter::defaultCenter().addObserver(self, &TCWeiboVC::commentTC,
                                                              kCommentWeibo);
    // Answers are appended, so a second load without this would show the earlier tweets twice.
    listArray_.clear();
    auto engine = weiboEngine();
    if (!engine)
        return;
    // Set before the branch below, so the engine already knows this screen when a login starts.
    engine->setRootViewController(self);
    if (!engine->accessToken().empty())
        requestTimeline();
    else
        engine->logInWithDelegate(self, &TCWeiboVC::onSuccessLogin, &TCWeiboVC::onFailureLogin);
}

void TCWeiboVC::viewWillAppear(bool animated) {
    PullRefreshTableViewController::viewWillAppear(animated);
    // Done at each appearance, not once at load, so the bar is set again on return from the detail
    // screen, which shows its own.
    core::showPushedTitleBar(*this, nickName_, core::PushedTitleBarStyle::stretched(23));
    view()->setBackgroundColor(platform::Color::whiteColor());
}

void TCWeiboVC::requestTimeline() {
    auto engine = weiboEngine();
    if (!engine || idString_.empty())
        return;
    platform::TCWBTimelineQuery query;
    query.reqNum = kPageSize;
    query.fopenid = idString_;
    auto self = std::static_pointer_cast<TCWeiboVC>(shared_from_this());
    engine->getUserTimeline(query, platform::TCWBCallbacks::of(self, &TCWeiboVC::successCallBack,
                                                               &TCWeiboVC::failureCallBack));
}

void TCWeiboVC::onSuccessLogin() {
    platform::console("success");
    // A login reported again after tweets have arrived must not append the same page a second
    // time.
    if (listArray_.empty())
        requestTimeline();
}

void TCWeiboVC::onFailureLogin(const platform::TCWBError& error) {
    showFailure(error);
}

void TCWeiboVC::successCallBack(const platform::Dictionary& answer) {
    platform::console("timeline answer with " + std::to_string(answer.size()) + " fields");
    platform::List tweets = tweet::infoList(answer);
    // Must run before the loop, which moves the items out and leaves only moved-from values in
    // tweets.
    WeiboCell::prepareTexts(tweets);
    for (platform::Value& item : tweets)
        listArray_.push_back(std::move(item));
    if (auto table = tableView())
        table->reloadData();
}

void TCWeiboVC::failureCallBack(const platform::TCWBError& error) {
    platform::console("error: " + error.domain + " " + std::to_string(error.code));
    showFailure(error);
}

void TCWeiboVC::showFailure(const platform::TCWBError& error) {
    // The empty delegate means that nothing here reacts to the button; the alert only informs.
    auto alert =
        std::make_shared<platform::AlertView>(error.domain, std::to_string(error.code),
                                              std::weak_ptr<platform::AlertViewDelegate>{}, "确定");
    alert->show();
}

void TCWeiboVC::commentTC(const platform::Notification& notification) {
    std::string id = tweet::text(notification.userInfo, "id");
    // Only a reply to one of this screen's tweets.
    bool mine = false;
    for (const platform::Value& item : listArray_)
        mine = mine || tweet::text(item.dictionary(), "id") == id;
    auto nav = navigationController();
    // An empty id needs its own test, because it would equal the id of a listed tweet whose id
    // also reads as empty.
    if (!mine || id.empty() || !nav)
        return;
    auto reply = std::make_shared<commentWeiboVCViewController>();
    nav->pushViewController(reply, true);
    reply->pid = id;
}

double TCWeiboVC::heightForString(const std::string& text, double fontSize, double width) {
    return tweet::heightForString(text, fontSize, width);
}

int TCWeiboVC::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(listArray_.size());
}

std::shared_ptr<platform::TableViewCell> TCWeiboVC::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<WeiboCell>(tableView.dequeueReusableCell(WeiboCell::kIdentifier));
    if (!cell)
        cell = WeiboCell::fromLayout();
    // Given on each use and before setupTCCell, so that a newly made cell has the screen's shared
    // reader by the time it is filled.
    cell->setPictureReader(pictures_);
    // With 30 tweets, rows 0 to 29 are filled; any other row gets the cell as it stands instead of
    // reading past the list.
    if (indexPath.row >= 0 && indexPath.row < static_cast<int>(listArray_.size()))
        cell->setupTCCell(listArray_[static_cast<size_t>(indexPath.row)].dictionary());
    return cell;
}

double TCWeiboVC::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                   const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(listArray_.size()))
        return 1;
    return tweet::timelineRowHeight(listArray_[static_cast<size_t>(indexPath.row)].dictionary());
}

void TCWeiboVC::tableViewDidSelectRowAtIndexPath(platform::TableView&,
                                                 const platform::IndexPath& indexPath) {
    auto nav = navigationController();
    if (!nav || indexPath.row < 0 || indexPath.row >= static_cast<int>(listArray_.size()))
        return;
    auto detail = std::make_shared<TCweiboDetialVC>();
    // The detail builds its header from this dictionary when its view loads, so it has to be set
    // before the push.
    detail->setDetialdict(listArray_[static_cast<size_t>(indexPath.row)].dictionary());
    nav->pushViewController(detail, true);
    if (auto table = detail->myTableView())
        table->reloadData();
}

}  // namespace microblog
