/*
 * Runs one account's timeline as a loop of requests and notifications. requestPage notes the page
 * it asks for, didGetHomeLine accepts the matching answer, fills the rows and moves page_ on, and
 * getAvatar then delivers pictures one at a time. page_, pendingPage_ and the row-indexed pictures
 * must stay in step with statuesArr_. Login interrupts the start: viewDidLoad leaves a flag with
 * which viewWillAppear asks later. Notifications are broadcast to every observer, so the handlers
 * check whether an answer concerns this screen before they use it.
 */
#include "microblog/sina/ProfileVC.h"

#include "core/ui/kit/PushedTitleBar.h"
#include "core/ui/widgets/KVNetDataCacheManager.h"
#include "microblog/sina/AddCommentVC.h"
#include "microblog/sina/OAuthWebView.h"
#include "microblog/sina/SignedInAccount.h"
#include "microblog/sina/SinaRequestType.h"
#include "microblog/sina/Status.h"
#include "microblog/sina/StatusCell.h"
#include "microblog/sina/StatusRowText.h"
#include "microblog/sina/TitleBarBack.h"
#include "microblog/sina/User.h"
#include "microblog/sina/WRVDetailStatusVC.h"
#include "microblog/sina/WRVHelpler.h"
#include "microblog/sina/WRVStatusBarAlertWindow.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace microblog {

namespace {

constexpr const char* kPop = "pop";

void showLoadingNotice() {
    WRVStatusBarAlertWindow::getInstance().showWithString(WRVStatusBarAlertWindow::kLoadingText);
}

void hideNotice() {
    WRVStatusBarAlertWindow::getInstance().hide();
}

// 5 points for every whole hundred UTF-16 units of `text`.
double hundredsAllowance(const std::string& text) {
    // The division is between integers and drops the remainder: 99 units add 0, 250 units add 10.
    return 5.0 * static_cast<double>(platform::utf16Length(text) / 100);
}

// Failures of different kinds of request arrive under one notification name; this tells the
// timeline's from the rest.
bool isUserTimelineAnswer(const platform::Dictionary& request) {
    return request["requestType"].intValue() == static_cast<int>(SinaRequestType::UserStatus);
}

}  // namespace

// Built at the first call and shared by all screens. The reference is mutable, so replacing an
// opener affects every later tap.
ProfileVC::Openers& ProfileVC::openers() {
    static Openers openers{
        .detail =
            [](const std::shared_ptr<Status>& status, const platform::ImagePtr& avatar,
               const platform::ImagePtr& picture) -> std::shared_ptr<platform::ViewController> {
            return WRVDetailStatusVC::detail(status, avatar, picture, true);
        },
        .composer = [](int vctype, const std::shared_ptr<Status>& status,
                       const std::string& weiboID) -> std::shared_ptr<platform::ViewController> {
            return AddCommentVC::composer(vctype, status, weiboID);
        },
    };
    return openers;
}

// Registration needs the shared pointer, which does not exist yet inside the constructor, so it
// happens here. A screen made through the constructor alone has none of these three observers.
std::shared_ptr<ProfileVC> ProfileVC::initWithNickname(const std::string& nickname) {
    auto screen = std::make_shared<ProfileVC>(nickname);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(screen, &ProfileVC::didGetUserInfo, kMMSinaGotUserInfo);
    center.addObserver(screen, &ProfileVC::backToFaController, kPop);
    center.addObserver(screen, &ProfileVC::backToFaController, kCompanyweibo);
    return screen;
}

ProfileVC::ProfileVC(std::string nickname)
    : StatusListViewController(false), checkname_(std::move(nickname)) {
    setTitle(checkname_);
}

// Without a name the call drops whatever registrations remain for this object.
ProfileVC::~ProfileVC() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// The console line is only a trace; the answer comes from SignedInAccount alone.
bool ProfileVC::hasValidToken() {
    platform::console(WeiBoMessageManager::isNeedToRefreshTheToken() ? "need to login"
                                                                     : "will login");
    return SignedInAccount::hasValidToken();
}

void ProfileVC::viewDidLoad() {
    PullRefreshTableViewController::viewDidLoad();
    // Comes before the token check because the login path returns early, and the answers must
    // still be heard once the user has logged in.
    observeAnswers();
    if (!hasValidToken()) {
        // Remembers that no timeline was asked for, so that viewWillAppear does it once a token is
        // there.
        shouldLoad_ = true;
        auto login =
            std::make_shared<platform::NavigationController>(std::make_shared<OAuthWebView>());
        presentModalViewController(login, true);
        return;
    }
    // The negative bottom inset takes the footer's height off the scrollable range.
    if (auto table = tableView())
        table->setContentInset({0, 0, -kFooterHeight, 0});
    requestFirstPage();
}

// Removes each name before adding it, since viewDidLoad can run again after the view was unloaded
// and a doubled observer would handle every answer twice. Removal goes name by name to leave the
// observers from initWithNickname alone.
void ProfileVC::observeAnswers() {
    auto self = std::static_pointer_cast<ProfileVC>(shared_from_this());
    auto& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this, kMMSinaGotUserStatus);
    center.removeObserver(this, core::kKVNetDataCacheNotification);
    center.removeObserver(this, kMMSinaRequestFailed);
    center.removeObserver(this, kSinaCommentNotice);
    center.removeObserver(this, kSinaShareNotice);
    center.addObserver(self, &ProfileVC::didGetHomeLine, kMMSinaGotUserStatus);
    center.addObserver(self, &ProfileVC::getAvatar, core::kKVNetDataCacheNotification);
    center.addObserver(self, &ProfileVC::mmRequestFailed, kMMSinaRequestFailed);
    center.addObserver(self, &ProfileVC::commentsinaweibo, kSinaCommentNotice);
    center.addObserver(self, &ProfileVC::sharesinaweibo, kSinaShareNotice);
}

void ProfileVC::viewWillAppear(bool animated) {
    PullRefreshTableViewController::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
    // The back button also takes the notice down.
    setBackAction(core::showPushedTitleBar(*this, checkname_), *this,
                  &ProfileVC::backToFaController);
    view()->setBackgroundColor(platform::Color::whiteColor());
    // A timeline is asked for only with a valid token, so a request without one cannot undo a
    // login that has just been made.
    if (!hasValidToken()) {
        hideNotice();
        return;
    }
    // When viewDidLoad already had a token the flag is false, which avoids asking for the first
    // page twice.
    if (shouldLoad_) {
        if (auto table = tableView())
            table->setContentInset({0, 0, -kFooterHeight, 0});
        requestFirstPage();
    }
}

void ProfileVC::viewDidUnload() {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this, kMMSinaGotUserStatus);
    center.removeObserver(this, core::kKVNetDataCacheNotification);
    center.removeObserver(this, kMMSinaGotUserInfo);
    center.removeObserver(this, kMMSinaRequestFailed);
    center.removeObserver(this, kPop);
    PullRefreshTableViewController::viewDidUnload();
}

void ProfileVC::requestPage(int page) {
    // Set before the request goes out, so that the answer finds it whenever it comes. A newer
    // request overwrites it, and an answer for any other page is then dropped.
    pendingPage_ = page;
    WeiBoMessageManager::getInstance()->getUserStatusUserID(checkname_, -1, -1, kPageSize, page, -1,
                                                            -1);
    showLoadingNotice();
}

void ProfileVC::requestFirstPage() {
    // didGetHomeLine also compares the pending page with page_, so both have to go back to 1
    // together.
    page_ = 1;
    requestPage(1);
}

// page_ already names the next page: after pages 1 and 2 were accepted it is 3. A failed request
// leaves it unchanged, so pulling again repeats the same page.
void ProfileVC::refresh() {
    requestPage(page_);
}

// An answer that fails the checks returns before anything is touched, leaving the pending page,
// the loading state and the notice to the request still running. An accepted one clears the
// pending page, so a duplicate of it is ignored.
void ProfileVC::didGetHomeLine(const platform::Notification& notification) {
    const platform::Dictionary& request = notification.userInfo;
    if (request["screen_name"].text() != checkname_)
        return;
    if (!pendingPage_ || request["page"].text() != std::to_string(*pendingPage_) ||
        *pendingPage_ != page_)
        return;  // an older request's answer
    pendingPage_.reset();
    stopLoading();
    shouldLoadAvatar_ = true;
    std::vector<std::shared_ptr<Status>> posts;
    // Entries that are not a Status are skipped, so a page can add fewer rows than it has entries.
    for (const platform::Value& item : notification.object.list())
        if (auto post = item.objectAs<Status>())
            posts.push_back(std::move(post));
    // Has to precede the move below, which gives the posts away on page 1.
    StatusCell::prepareTexts(posts);
    // Page 1 replaces the list, later pages extend it: five posts on each of two pages fill rows 0
    // to 9.
    if (page_ == 1)
        statuesArr_ = std::move(posts);
    else
        statuesArr_.insert(statuesArr_.end(), posts.begin(), posts.end());
    if (auto table = tableView())
        table->reloadData();
    hideNotice();
    // Pictures are kept by row, so those of a replaced list would land on the wrong posts.
    // Clearing must come before getImages, which asks for the whole list again.
    pictures_.clear();
    getImages();
    // Last, because the choice between replacing and appending above still needs the page just
    // answered.
    ++page_;
}

// Another account's timeline failure is ignored entirely. A failure of another kind ends the
// loading state and the notice but keeps pendingPage_, so a timeline answer still under way is
// accepted.
void ProfileVC::mmRequestFailed(const platform::Notification& notification) {
    const platform::Dictionary& request = notification.userInfo;
    if (isUserTimelineAnswer(request) && request["screen_name"].text() != checkname_)
        return;  // another account's request
    if (isUserTimelineAnswer(request))
        pendingPage_.reset();
    stopLoading();
    hideNotice();
}

// Both kinds of picture come back through getAvatar. Until an account is known, only the rows'
// pictures are asked for.
void ProfileVC::getImages() {
    if (user_ && user_->profileLargeImageUrl)
        core::KVNetDataCacheManager::getInstance()->getDataWithURL(*user_->profileLargeImageUrl);
    pictures_.request(statuesArr_);
}

void ProfileVC::getAvatar(const platform::Notification& notification) {
    const platform::Dictionary& answer = notification.object.dictionary();
    const std::string& url = answer[core::kKVNetDataCacheURLKey].text();
    // No return after a match: the same address may also belong to a row, so the answer is still
    // offered to pictures_.
    if (user_ && user_->profileLargeImageUrl && url == *user_->profileLargeImageUrl)
        avatarImage_ = platform::Image::imageWithData(answer[core::kKVNetDataCacheData].bytes());
    const StatusRowPictures::Taken taken = pictures_.take(answer, statuesArr_);
    if (taken.arrival == StatusRowPictures::Arrival::NoIndex)
        platform::console("indexNumber = nil");
    // Only a stored picture changes a row, and then just that row is reloaded.
    if (taken.arrival != StatusRowPictures::Arrival::Stored)
        return;
    if (auto table = tableView())
        table->reloadRowsAtIndexPaths({platform::IndexPath::forRow(taken.row, 0)},
                                      platform::TableViewRowAnimation::Fade);
}

void ProfileVC::didGetUserInfo(const platform::Notification& notification) {
    auto account = notification.object.objectAs<User>();
    // Other screens ask for other accounts' records (the signed-in one's above all).
    if (!account || account->screenName != checkname_)
        return;
    // takeRecord decides whether this is the signed-in account; the shared user is replaced only
    // then, while user_ below takes any record that matches the screen's name.
    if (SignedInAccount::takeRecord(account))
        WRVHelpler::getInstance().setUser(account);
    user_ = std::move(account);
    if (auto table = tableView())
        table->setContentInset({0, 0, -kFooterHeight, 0});
}

// Adds the measured texts, their allowances, 85 for a thumbnail and a fixed 51. With a repost,
// texts measuring 40 and 60, of 150 and 90 units, and a thumbnail: 40 + 60 + 5 + 0 + 85 + 51 =
// 241.
double ProfileVC::rowHeight(const Status& status) {
    double height = 0;
    if (const auto& repost = status.retweetedStatus) {
        const std::string line = repostLine(*repost);
        height = cellHeight(status.text, 296) + cellHeight(line, 300) +
                 hundredsAllowance(status.text) + hundredsAllowance(line);
    } else {
        height = cellHeight(status.text, 304) + hundredsAllowance(status.text);
    }
    if (hasThumbnail(status))
        height += 85;
    return height + 30 + 21;
}

// The cache key is the address as the post gives it; only the read uses the escaped form. Reading
// blocks the main thread, hence at most one read per address.
platform::ImagePtr ProfileVC::avatarOf(const Status& status) {
    if (!status.userimage || status.userimage->empty())
        return nullptr;
    const std::string& url = *status.userimage;
    auto known = avatars_.find(url);
    if (known != avatars_.end())
        return known->second;
    platform::ImagePtr image = avatarReader_.read(platform::escapeWholeUrl(url));
    if (image)
        image = image->withSourceName(url);
    // A failed read is stored too, as null, so a broken address does not block again each time its
    // row is shown.
    avatars_[url] = image;
    return image;
}

std::shared_ptr<platform::TableViewCell> ProfileVC::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell = DNBaseCell::cellForTableViewFromNib<StatusCell>(tableView);
    // The first cell requested takes the notice down, once in the screen's life.
    if (isFirstCell_) {
        hideNotice();
        isFirstCell_ = false;
    }
    const int row = indexPath.row;
    // An index outside the list gets the bare cell, before anything reads statuesArr_.
    if (!isRow(row, "cellForRowAtIndexPath"))
        return cell;
    const std::shared_ptr<Status>& post = statuesArr_[row];
    cell->setDelegate(std::static_pointer_cast<ProfileVC>(shared_from_this()));
    cell->setCellIndexPath(indexPath);
    cell->setupCell(post, avatarOf(*post), pictures_.rowPicture(row));
    return cell;
}

// Accepts null, so callers can pass an opener's result straight on.
void ProfileVC::pushOnNavigation(std::shared_ptr<platform::ViewController> controller) {
    if (!controller)
        return;
    if (auto navigation = navigationController())
        navigation->pushViewController(std::move(controller), true);
}

void ProfileVC::tableViewDidSelectRowAtIndexPath(platform::TableView&,
                                                 const platform::IndexPath& indexPath) {
    const int row = indexPath.row;
    // Calling an empty std::function throws, so the opener is tested first.
    if (!isRow(row, "didSelectRowAtIndexPath") || !openers().detail)
        return;
    // The avatar handed over is the one held for the profile's account, not the cached one of the
    // row's author.
    pushOnNavigation(openers().detail(statuesArr_[row], avatarImage_, pictures_.pictureImage(row)));
}

void ProfileVC::openComposer(int vctype, const platform::Notification& notification) {
    auto post = notification.userInfo["status"].objectAs<Status>();
    if (!post || !openers().composer)
        return;
    // Only the screen on top answers the rows' buttons.
    auto navigation = navigationController();
    if (!navigation || navigation->topViewController().get() != this)
        return;
    pushOnNavigation(openers().composer(vctype, post, std::to_string(post->statusId)));
}

void ProfileVC::commentsinaweibo(const platform::Notification& notification) {
    openComposer(2, notification);
}

void ProfileVC::sharesinaweibo(const platform::Notification& notification) {
    openComposer(0, notification);
}

// Serves the back button and two notifications. The notice always goes, but the pop happens only
// with this screen on top; otherwise it would remove a screen lying above it.
void ProfileVC::backToFaController() {
    hideNotice();
    if (auto navigation = navigationController())
        if (navigation->topViewController().get() == this)
            navigation->popViewControllerAnimated(true);
}

}  // namespace microblog
