/*
 * Shows one post in a table header with its comments as the rows below, and lets the reader follow
 * the author, repost, open the profile or enlarge a picture. Loading the view copies the post's
 * author and flags, builds and fills the header, measures it and starts observing answers; the
 * first appearance then requests the comments. Requests go out through WeiBoMessageManager and
 * answers come back as notifications, which are matched to this post or author before they change
 * anything. The comment array drives both row count and row heights, so the table is reloaded
 * whenever an answer replaces it.
 */
#include "microblog/sina/WRVDetailStatusVC.h"

#include <algorithm>

#include "core/ui/kit/PushedTitleBar.h"
#include "core/ui/widgets/ImageBrowser.h"
#include "microblog/sina/AddCommentVC.h"
#include "microblog/sina/Comment.h"
#include "microblog/sina/PostViews.h"
#include "microblog/sina/ProfileVC.h"
#include "microblog/sina/SinaRequestType.h"
#include "microblog/sina/Status.h"
#include "microblog/sina/TitleBarBack.h"
#include "microblog/sina/User.h"
#include "microblog/sina/WRVCommentCell.h"
#include "microblog/sina/WRVStatusBarAlertWindow.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextView.h"

namespace microblog {

using platform::Rect;

namespace {

// The header's fixed layout (what a layout file would give).
constexpr double kHeaderWidth = 320;
// The avatar ends at 8 + 48 = 56, so the text starts 8 points below it.
constexpr double kTextTop = 64;
// The repost button's top lies 25 points above the header's bottom edge, so 27 leaves 2 points
// between the content and the button.
constexpr double kBottomRow = 27;

std::string countLine(int comments, int reposts) {
    return "评论:" + std::to_string(comments) + "转发:" + std::to_string(reposts);
}

std::string screenNameOf(const std::shared_ptr<User>& user) {
    return user ? user->screenName.value_or("") : "";
}

// The request's type travels as a plain number, so the enum value is compared as an int.
bool isRequestOf(const platform::Dictionary& request, SinaRequestType type) {
    return request["requestType"].intValue() == static_cast<int>(type);
}

// Casting drops the fractions, so a width of 320.7 is written as 320. The text serves the console
// line in tapDetected.
std::string frameText(const Rect& frame) {
    auto number = [](double value) { return std::to_string(static_cast<long long>(value)); };
    return "(" + number(frame.origin.x) + " " + number(frame.origin.y) + "; " +
           number(frame.size.width) + " " + number(frame.size.height) + ")";
}

}  // namespace

std::shared_ptr<WRVDetailStatusVC> WRVDetailStatusVC::detail(std::shared_ptr<Status> status,
                                                             platform::ImagePtr avatar,
                                                             platform::ImagePtr picture,
                                                             bool fromProfileVC) {
    // The screen has to be owned by a shared pointer, since building the header and observing
    // answers call shared_from_this. The setters must run before the view loads, because
    // viewDidLoad copies the post's author and flags and puts the picture into the header.
    auto screen = std::make_shared<WRVDetailStatusVC>();
    screen->setStatus(std::move(status));
    screen->setAvatarImage(std::move(avatar));
    screen->setContentImage(std::move(picture));
    screen->setIsFromProfileVC(fromProfileVC);
    return screen;
}

WRVDetailStatusVC::WRVDetailStatusVC() = default;

WRVDetailStatusVC::~WRVDetailStatusVC() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void WRVDetailStatusVC::viewDidLoad() {
    PullRefreshTableViewController::viewDidLoad();
    if (status_)
        user_ = status_->user;
    setTitle(screenNameOf(user_));
    view()->setBackgroundColor(platform::Color::whiteColor());
    if (status_) {
        hasRetwitter_ = status_->hasRetwitter;
        hasImage_ = status_->hasImage;
        haveRetwitterImage_ = status_->haveRetwitterImage;
    }
    // The order matters: the views must exist before they are filled, the texts must be set before
    // the layout measures them, and the table gets the header once its height is final.
    buildHeader();
    fillHeader();
    setViewsHeight();
    if (auto table = tableView())
        table->setTableHeaderView(headerView_);

    // The screen holds followItem_, so a strong pointer in the button's closure would form a cycle
    // and the screen would never be destroyed.
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    followItem_ = platform::BarButtonItem::withTitle(
        user_ && user_->following ? kUnfollowTitle : kFollowTitle,
        platform::BarButtonItemStyle::Bordered, [weak] {
            if (auto screen = std::static_pointer_cast<WRVDetailStatusVC>(weak.lock()))
                screen->follow();
        });
    // Without an author there is nobody to follow, so the button stays disabled.
    followItem_->setEnabled(user_ != nullptr);
    navigationItem()->setRightBarButtonItem(followItem_);
    observeAnswers();
}

void WRVDetailStatusVC::buildHeader() {
    auto self = std::static_pointer_cast<WRVDetailStatusVC>(shared_from_this());
    // A starting height that setViewsHeight replaces. The autoresizing masks carry the change on:
    // if the header shrinks to 160, the background shrinks with it and the button moves from y 175
    // to 135, still 3 points above the bottom edge.
    const double height = 200;
    headerView_ = std::make_shared<platform::View>(Rect{0, 0, kHeaderWidth, height});
    headerView_->setBackgroundColor(platform::Color::whiteColor());
    headerBackgroundView_ = std::make_shared<platform::ImageView>(Rect{0, 0, kHeaderWidth, height});
    headerBackgroundView_->setAutoresizingMask(platform::AutoresizingMask::FlexibleHeight);
    avatarImageV_ = std::make_shared<platform::ImageView>(Rect{10, 8, 48, 48});
    avatarImageV_->setContentMode(platform::ContentMode::ScaleAspectFit);
    twitterNameLB_ = makePostLabel({68, 10, 242, 22}, 16, true, platform::Color::black());
    timeLB_ = makePostLabel({68, 36, 110, 18}, 12, false, platform::Color::gray());
    countLB_ = makePostLabel({178, 36, 132, 18}, 12, false, platform::Color::gray());
    countLB_->setTextAlignment(platform::TextAlignment::Right);
    // The author's avatar and name answer a tap.
    authorButton_ = std::make_shared<platform::Button>(Rect{10, 8, 168, 48});
    authorButton_->setBackgroundColor(platform::Color::clear());
    authorButton_->addTarget(self, &WRVDetailStatusVC::gotoProfileView,
                             platform::ControlEvents::TouchUpInside);
    contentTF_ = makePostText({5, kTextTop, 310, 40}, 15);
    contentImageV_ = makePostPicture({15, kTextTop + 40, 140, kPictureHeight});
    retwitterMainV_ = std::make_shared<platform::View>(Rect{0, kTextTop + 40, kHeaderWidth, 60});
    mainViewBackView_ = std::make_shared<platform::ImageView>(Rect{5, 0, 310, 60});
    mainViewBackView_->setAutoresizingMask(platform::AutoresizingMask::FlexibleHeight);
    retwitterTF_ = makePostText({10, 0, 300, 40}, 14);
    retwitterImageV_ = makePostPicture({20, 40, 140, kPictureHeight});
    // The composer's button rides on the header's bottom edge.
    commentButton_ = std::make_shared<platform::Button>(platform::ButtonType::RoundedRect,
                                                        Rect{250, height - 25, 60, 22});
    commentButton_->setTitle(std::string("转发"), platform::ControlState::Normal);
    commentButton_->setTitleColor(platform::Color::darkGray(), platform::ControlState::Normal);
    commentButton_->setAutoresizingMask(platform::AutoresizingMask::FlexibleTopMargin);
    commentButton_->addTarget(self, &WRVDetailStatusVC::addComment,
                              platform::ControlEvents::TouchUpInside);
    for (const auto& picture : {contentImageV_, retwitterImageV_}) {
        auto tap = std::make_shared<platform::TapGestureRecognizer>();
        tap->addTarget(self, &WRVDetailStatusVC::tapDetected);
        picture->addGestureRecognizer(tap);
    }

    retwitterMainV_->addSubview(mainViewBackView_);
    retwitterMainV_->addSubview(retwitterTF_);
    retwitterMainV_->addSubview(retwitterImageV_);
    // Later views lie on top of earlier ones. The background must come first, and the clear author
    // button must follow the avatar and name, or it would not receive their taps.
    for (const std::shared_ptr<platform::View>& view : std::vector<std::shared_ptr<platform::View>>{
             headerBackgroundView_, avatarImageV_, twitterNameLB_, timeLB_, countLB_, authorButton_,
             contentTF_, contentImageV_, retwitterMainV_, commentButton_})
        headerView_->addSubview(view);
}

void WRVDetailStatusVC::fillHeader() {
    twitterNameLB_->setText(screenNameOf(user_));
    twitterNameLB_->setHidden(false);
    if (!status_)
        return;
    contentTF_->setText(status_->text);
    timeLB_->setText(status_->timestamp());
    showCounts(status_->commentsCount);
    // The avatar is read under the escaped address but labelled with the unescaped one. A failed
    // read clears the view's image, while a post without an address leaves the view untouched.
    if (status_->userimage && !status_->userimage->empty()) {
        const std::string& url = *status_->userimage;
        platform::ImagePtr avatar = avatarReader_.read(platform::escapeWholeUrl(url));
        avatarImageV_->setImage(avatar ? avatar->withSourceName(url) : nullptr);
    }
    // One picture is handed to the screen, and the flags decide whether it belongs to the post
    // itself or to the post it repeats.
    if (hasImage_)
        contentImageV_->setImage(contentImage_);
    if (haveRetwitterImage_)
        retwitterImageV_->setImage(contentImage_);
    // The repeated post is shown as author, colon, text: author "Li" and text "hello" give
    // "Li:hello". If its author is missing, the line begins with the colon.
    if (hasRetwitter_ && status_->retweetedStatus) {
        const Status& repost = *status_->retweetedStatus;
        retwitterTF_->setText(screenNameOf(repost.user) + ":" + repost.text);
    }
    contentImageV_->setHidden(!hasImage_);
    retwitterImageV_->setHidden(!haveRetwitterImage_);
    retwitterMainV_->setHidden(!hasRetwitter_);
}

void WRVDetailStatusVC::setViewsHeight() {
    const Rect box = layoutPostViews(
        {*contentTF_, *contentImageV_, *retwitterMainV_, *retwitterTF_, *retwitterImageV_},
        hasImage_, haveRetwitterImage_, kPictureHeight, 10);
    Rect header = headerView_->frame();
    // With a repeated post the content ends at the bottom of the returned box, otherwise at its
    // top. For a box at y 150 with height 60, the header becomes 27 + 210 = 237 or 27 + 150 = 177
    // points high.
    header.size.height =
        kBottomRow + (hasRetwitter_ ? box.origin.y + box.size.height : box.origin.y);
    headerView_->setFrame(header);

    if (auto background = platform::Image::imageNamed("回复显示框.png"))
        mainViewBackView_->setImage(background->stretchableImageWithLeftCapWidth(130, 7));
    // Just x and width are fixed here; y and height stay as the layout and the autoresizing mask
    // left them.
    Rect back = mainViewBackView_->frame();
    back.origin.x = 5;
    back.size.width = 310;
    mainViewBackView_->setFrame(back);
}

void WRVDetailStatusVC::observeAnswers() {
    auto self = std::static_pointer_cast<WRVDetailStatusVC>(shared_from_this());
    auto& center = platform::NotificationCenter::defaultCenter();
    // Earlier registrations are dropped first, so loading the view again after an unload does not
    // make one answer arrive twice.
    center.removeObserver(this);
    center.addObserver(self, &WRVDetailStatusVC::didGetComments, kMMSinaGotCommentList);
    center.addObserver(self, &WRVDetailStatusVC::didFollowByUserID,
                       kMMSinaFollowedByUserIDWithResult);
    center.addObserver(self, &WRVDetailStatusVC::didUnfollowByUserID,
                       kUnfollowedByUserIDWithResult);
    center.addObserver(self, &WRVDetailStatusVC::mmRequestFailed, kMMSinaRequestFailed);
}

void WRVDetailStatusVC::viewWillAppear(bool animated) {
    PullRefreshTableViewController::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
    // The back button also takes the notice down.
    setBackAction(core::showPushedTitleBar(*this, title()), *this,
                  &WRVDetailStatusVC::backToFaController);
    // An empty list counts as loaded, so coming back from the composer does not ask again. The
    // array stays unset until a list arrives, so after a failed first request the next appearance
    // retries.
    if (!commentArr_)
        requestComments();
}

void WRVDetailStatusVC::viewDidUnload() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    PullRefreshTableViewController::viewDidUnload();
}

void WRVDetailStatusVC::requestComments() {
    if (!status_)
        return;
    // Marks this screen's own request as under way, so that leaving knows whether the notice is
    // its to take down. The answer or the failure for this post clears it.
    commentsOut_ = true;
    WeiBoMessageManager::getInstance()->getCommentListWithID(status_->statusId);
    WRVStatusBarAlertWindow::getInstance().showWithString(WRVStatusBarAlertWindow::kLoadingText);
}

void WRVDetailStatusVC::refresh() {
    requestComments();
}

// The comment count is passed in because an answer brings a newer one than the post holds; the
// repost count is taken from the post.
void WRVDetailStatusVC::showCounts(int comments) {
    countLB_->setText(countLine(comments, status_ ? status_->retweetsCount : 0));
}

// The notification center is shared, so several open post screens receive the same answer. Type
// and id must both match; the request holds its id as text, so a statusId of 42 is compared as
// "42".
bool WRVDetailStatusVC::isForThisPost(const platform::Dictionary& request) const {
    return status_ && isRequestOf(request, SinaRequestType::CommentList) &&
           request["id"].text() == std::to_string(status_->statusId);
}

bool WRVDetailStatusVC::isForThisAuthor(const platform::Dictionary& request) const {
    return user_ && request["uid"].text() == std::to_string(user_->userId);
}

void WRVDetailStatusVC::didGetComments(const platform::Notification& notification) {
    if (!isForThisPost(notification.userInfo) || !notification.object.isDictionary())
        return;
    commentsOut_ = false;
    const platform::Dictionary& answer = notification.object.dictionary();
    const platform::Value& list = answer["commentArrary"];
    // Items that are not Comment objects are skipped, so the row methods can dereference the
    // entries, though there may be fewer rows than the shown count. An answer without a list
    // unsets the array, and the next appearance asks again.
    if (list.isList()) {
        std::vector<std::shared_ptr<Comment>> comments;
        for (const platform::Value& item : list.list())
            if (auto comment = item.objectAs<Comment>())
                comments.push_back(std::move(comment));
        commentArr_ = std::move(comments);
        showCounts(answer["count"].intValue());
    } else {
        commentArr_.reset();
    }
    WRVStatusBarAlertWindow::getInstance().hide();
    // The row count and heights come from commentArr_, so the reload has to follow its
    // replacement.
    if (auto table = tableView())
        table->reloadData();
    stopLoading();
}

void WRVDetailStatusVC::mmRequestFailed(const platform::Notification& notification) {
    const platform::Dictionary& request = notification.userInfo;
    if (isRequestOf(request, SinaRequestType::CommentList)) {
        if (!isForThisPost(request))
            return;  // another post's comments
        commentsOut_ = false;
    }
    stopLoading();
    WRVStatusBarAlertWindow::getInstance().hide();
}

// Needs a non-null user_, which takeFollowAnswer ensures through isForThisAuthor. The author
// object is shared with the post, so other holders of it see the new state too.
void WRVDetailStatusVC::setFollowing(bool following) {
    user_->following = following;
    if (followItem_)
        followItem_->setTitle(following ? kUnfollowTitle : kFollowTitle);
}

// The current state picks the request but is not changed here; flag and button title change when a
// successful answer arrives, so a failed request leaves both as they were.
void WRVDetailStatusVC::follow() {
    if (!user_)
        return;
    if (user_->following)
        WeiBoMessageManager::getInstance()->unfollowByUserID(user_->userId);
    else
        WeiBoMessageManager::getInstance()->followByUserID(user_->userId);
}

void WRVDetailStatusVC::takeFollowAnswer(const platform::Notification& notification,
                                         SinaRequestType type, bool following) {
    const platform::Dictionary& request = notification.userInfo;
    if (!isRequestOf(request, type) || !isForThisAuthor(request))
        return;  // another account's, or by screen name
    const platform::Value& result = notification.object["result"];
    // Success is a "result" that is present and 0. The separate nil check keeps an answer without
    // that key from passing as 0.
    if (notification.object.isDictionary() && !result.isNil() && result.intValue() == 0)
        setFollowing(following);
}

void WRVDetailStatusVC::didFollowByUserID(const platform::Notification& notification) {
    takeFollowAnswer(notification, SinaRequestType::FollowByUserID, true);
}

void WRVDetailStatusVC::didUnfollowByUserID(const platform::Notification& notification) {
    takeFollowAnswer(notification, SinaRequestType::UnfollowByUserID, false);
}

int WRVDetailStatusVC::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return commentArr_ ? static_cast<int>(commentArr_->size()) : 0;
}

// Used for both the label's frame and the row's height. The font size and width must match those
// of the cell's text label, or the text would wrap differently from what was measured.
double WRVDetailStatusVC::cellHeight(const std::string& text, double width) {
    if (text.empty())
        return 0;
    return platform::sizeWithFont(text, platform::Font::systemFontOfSize(kFontSize), {width, 0},
                                  platform::LineBreakMode::WordWrap)
        .height;
}

double WRVDetailStatusVC::rowHeight(const Comment& comment) {
    // The text label starts at y 26, so 42 covers the 26 points above the text and 16 below it: a
    // text 54 points high needs 96. Short and empty comments are raised to the minimum height.
    return std::max(kMinimumRowHeight, cellHeight(comment.text, kCommentTextWidth) + 42);
}

std::shared_ptr<platform::TableViewCell> WRVDetailStatusVC::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell = DNBaseCell::cellForTableViewFromNib<WRVCommentCell>(tableView);
    const int row = indexPath.row;
    // A row outside the array gets the cell unfilled instead of reading past the end; the height
    // method guards the same way.
    if (!commentArr_ || row < 0 || row >= static_cast<int>(commentArr_->size()))
        return cell;
    const Comment& comment = *(*commentArr_)[row];
    cell->nameLB()->setText(screenNameOf(comment.user));
    cell->contentLB()->setText(comment.text);
    // The cell is built with a text label 36 points high, so the height is set to what this
    // comment needs.
    Rect frame = cell->contentLB()->frame();
    frame.size.height = cellHeight(comment.text, kCommentTextWidth);
    cell->contentLB()->setFrame(frame);
    cell->timeLB()->setText(comment.timestamp());
    return cell;
}

double WRVDetailStatusVC::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                           const platform::IndexPath& indexPath) {
    const int row = indexPath.row;
    if (!commentArr_ || row < 0 || row >= static_cast<int>(commentArr_->size()))
        return kMinimumRowHeight;
    return rowHeight(*(*commentArr_)[row]);
}

void WRVDetailStatusVC::addComment() {
    if (!status_)
        return;
    // Despite the method's name, the composer opens in repost mode, which matches the button's
    // title.
    auto composer =
        AddCommentVC::composer(AddCommentVC::kRepost, status_, std::to_string(status_->statusId));
    if (auto navigation = navigationController())
        navigation->pushViewController(std::move(composer), true);
}

void WRVDetailStatusVC::gotoProfileView() {
    auto navigation = navigationController();
    // While another screen is being pushed or this one popped, a second tap finds it no longer on
    // top and is ignored.
    if (!navigation || navigation->topViewController().get() != this)
        return;
    // Coming from a profile, the tap goes back rather than pushing another one, so profiles and
    // posts do not pile up. This path needs no author; the push below needs a screen name.
    if (isFromProfileVC_) {
        navigation->popViewControllerAnimated(true);
        return;
    }
    if (!user_ || !user_->screenName)
        return;
    navigation->pushViewController(ProfileVC::initWithNickname(*user_->screenName), true);
}

void WRVDetailStatusVC::popViewC() {
    backToFaController();
}

void WRVDetailStatusVC::backToFaController() {
    // The notice window is shared, so it is taken down just when this screen's comment request is
    // still open; otherwise it may belong to someone else.
    if (commentsOut_)
        WRVStatusBarAlertWindow::getInstance().hide();
    if (auto navigation = navigationController())
        if (navigation->topViewController().get() == this)
            navigation->popViewControllerAnimated(true);
}

void WRVDetailStatusVC::tapDetected(platform::GestureRecognizer& recognizer) {
    if (!status_)
        return;
    const std::shared_ptr<platform::View> tapped = recognizer.view();
    // The picture already on show goes to the viewer along with the address of the original. That
    // address is the repeated post's when it has one, otherwise the post's own.
    platform::ImagePtr image;
    if (tapped && tapped == contentImageV_)
        image = contentImageV_->image();
    else if (tapped && tapped == retwitterImageV_)
        image = retwitterImageV_->image();
    const auto& repost = status_->retweetedStatus;
    const std::string url =
        repost && !repost->originalPic.empty() ? repost->originalPic : status_->originalPic;
    viewer_.open(image, url, std::static_pointer_cast<WRVDetailStatusVC>(shared_from_this()));
    if (tapped && tapped == retwitterImageV_)
        platform::console("browserView = <ImageBrowser: frame = " +
                          frameText(viewer_.browserView()->frame()) + ">");
}

void WRVDetailStatusVC::browserDidGetOriginImage(const platform::Dictionary& answer) {
    // When the answer yields no image for the viewer, the picture on show stays.
    if (platform::ImagePtr image = viewer_.takeOriginImage(answer))
        contentImageV_->setImage(image);
}

}  // namespace microblog
