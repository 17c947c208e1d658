/*
 * Runs one compose screen over two sending paths. Reposts and replies go out through
 * WeiBoMessageManager and are answered by notifications, while a comment travels on a
 * UrlConnection the screen owns, with a run loop timer beside it. Both paths share sending_, which
 * blocks a second submit and is cleared by each ending that shows an alert. The kind has to be set
 * before the view loads, because the submit control is chosen there; composer does so.
 */
#include "microblog/sina/AddCommentVC.h"

#include "core/net/CurrentSettings.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "microblog/sina/SinaRequestType.h"
#include "microblog/sina/SinaSession.h"
#include "microblog/sina/TitleBarBack.h"
#include "microblog/sina/WeiBoHttpManager.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Utf8.h"
#include "platform/net/FormRequest.h"
#include "platform/net/UrlConnection.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextView.h"

namespace microblog {

namespace {

// Together with the screen's address this names the timer, so endConnection can cancel the one
// that commentStatus started.
constexpr const char* kTimeOutSelector = "commentTimedOut";

const char* titleOf(int vctype) {
    switch (vctype) {
        case AddCommentVC::kComment:
            return "评论";
        case AddCommentVC::kReply:
            return "回复评论";
        default:
            return "转发微博";
    }
}

// Counts UTF-16 units, not bytes or visible characters: 140 common Chinese characters pass
// although they take 420 bytes in UTF-8, while 71 emoji of two units each make 142 and are too
// long.
bool tooLong(const std::string& text) {
    return platform::utf16Length(text) > static_cast<std::size_t>(AddCommentVC::kMaxUnits);
}

}  // namespace

std::shared_ptr<AddCommentVC> AddCommentVC::composer(int vctype, std::shared_ptr<Status> status,
                                                     std::string weiboID) {
    auto screen = std::make_shared<AddCommentVC>();
    screen->setVctype(vctype);
    screen->setStatus(std::move(status));
    screen->setWeiboID(std::move(weiboID));
    return screen;
}

AddCommentVC::AddCommentVC() = default;

// Observers and timer are both registered under this address, so they have to be withdrawn before
// the object is gone.
AddCommentVC::~AddCommentVC() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    endConnection();
}

void AddCommentVC::viewDidLoad() {
    ViewController::viewDidLoad();
    imageV_ = std::make_shared<platform::ImageView>(platform::Rect{0, 0, 320, 262});
    // The image is dereferenced to make the stretched copy, so a missing one leaves the view
    // without a picture.
    if (auto image = platform::Image::imageNamed("input_window.png"))
        imageV_->setImage(image->stretchableImageWithLeftCapWidth(0, 20));
    contentV_ = std::make_shared<platform::TextView>(platform::Rect{10, 10, 300, 200});
    contentV_->setShowsHorizontalScrollIndicator(false);
    view()->addSubview(imageV_);
    view()->addSubview(contentV_);
    view()->setBackgroundColor(platform::Color::whiteColor());

    // The screen owns the controls that keep this closure. A strong pointer here would form a
    // cycle and the screen would never be destroyed.
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    auto onSubmit = [weak] {
        if (auto screen = std::static_pointer_cast<AddCommentVC>(weak.lock()))
            screen->submit();
    };
    // A reply gets a plain titled item and no submitButton_; the other kinds wrap a custom button
    // in the item. Code that touches the button must therefore allow for null.
    if (vctype_ == kReply) {
        submitItem_ = platform::BarButtonItem::withTitle(
            "发送", platform::BarButtonItemStyle::Plain, onSubmit);
    } else {
        submitButton_ = std::make_shared<platform::Button>(platform::Rect{0, 5, 49, 34});
        submitButton_->setBackgroundImage(platform::Image::imageNamed("bt_01@2x.png"),
                                          platform::ControlState::Normal);
        submitButton_->setTitle("提交", platform::ControlState::Normal);
        submitButton_->addAction([onSubmit](platform::Control&) { onSubmit(); },
                                 platform::ControlEvents::TouchUpInside, this);
        submitItem_ = platform::BarButtonItem::withCustomView(submitButton_);
    }
    navigationItem()->setRightBarButtonItem(submitItem_);
    // Freshly built controls take over the current state, so a view loaded again during a request
    // does not offer an enabled button.
    setSending(sending_);
    observeAnswers();
}

void AddCommentVC::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (auto nav = navigationController())
        nav->setNavigationBarHidden(false, false);
    setBackAction(
        core::showPushedTitleBar(*this, titleOf(vctype_), core::PushedTitleBarStyle::stretched(23)),
        *this, &AddCommentVC::backToFaController);
    if (contentV_)
        contentV_->becomeFirstResponder();
}

// Answers are not observed while the view is unloaded; the next viewDidLoad registers again.
void AddCommentVC::viewDidUnload() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    ViewController::viewDidUnload();
}

void AddCommentVC::observeAnswers() {
    auto self = std::static_pointer_cast<AddCommentVC>(shared_from_this());
    auto& center = platform::NotificationCenter::defaultCenter();
    // Dropping earlier registrations first keeps a repeated viewDidLoad from registering twice,
    // which would deliver one answer two times.
    center.removeObserver(this);
    center.addObserver(self, &AddCommentVC::didGetRepostResult, kMMSinaGotRepost);
    center.addObserver(self, &AddCommentVC::didFailRepost, kMMSinaRequestFailed);
}

// Any kind other than kComment and kReply is sent as a repost, matching the default title in
// titleOf.
void AddCommentVC::submit() {
    switch (vctype_) {
        case kComment:
            return commentStatus();
        case kReply:
            return commentComment();
        default:
            return repost();
    }
}

// The flag is what the submit methods test; the controls only mirror it. Either control may be
// null, as both are before the view has loaded.
void AddCommentVC::setSending(bool sending) {
    sending_ = sending;
    if (submitItem_)
        submitItem_->setEnabled(!sending);
    if (submitButton_)
        submitButton_->setEnabled(!sending);
}

void AddCommentVC::repost() {
    if (!contentV_ || sending_)
        return;
    contentV_->resignFirstResponder();
    // Only the upper limit is checked, so a repost may go out with an empty text, unlike a
    // comment.
    if (tooLong(contentV_->text()))
        return alert(kRepostTooLong, false);
    repostWithFlag(0);
}

// Uses the same facade call as a repost, told apart by flag 1 instead of 0, and so ends in the
// same two notification handlers.
void AddCommentVC::commentComment() {
    if (!contentV_ || sending_)
        return;
    contentV_->resignFirstResponder();
    repostWithFlag(1);
}

// Both flags are set before the call, so an answer posted while it is still running would already
// be recognised as this screen's own.
void AddCommentVC::repostWithFlag(int flag) {
    setSending(true);
    repostOut_ = true;
    WeiBoMessageManager::getInstance()->repost(weiboID_, contentV_->text(), flag);
}

// The notifications carry answers to other requests too, so three things must match: a repost is
// out here, the request type is Repost, and the id equals weiboID_. With weiboID_ "42", an answer
// for "43" is ignored.
bool AddCommentVC::isOwnRepostAnswer(const platform::Notification& notification) const {
    return repostOut_ &&
           notification.userInfo["requestType"].intValue() ==
               static_cast<int>(SinaRequestType::Repost) &&
           notification.userInfo["id"].text() == weiboID_;
}

void AddCommentVC::didGetRepostResult(const platform::Notification& notification) {
    if (!isOwnRepostAnswer(notification))
        return;
    // Clearing the flag makes a second answer for the same post fail isOwnRepostAnswer, so one
    // request shows one alert.
    repostOut_ = false;
    setSending(false);
    alert(kReposted, true);
}

void AddCommentVC::didFailRepost(const platform::Notification& notification) {
    if (!isOwnRepostAnswer(notification))
        return;
    repostOut_ = false;
    setSending(false);
    alert(kFailed, false);
}

std::string AddCommentVC::commentBody(const std::string& text, const std::string& weiboID,
                                      const std::string& token) {
    // The id is converted to a number first, so what is printed holds only digits and perhaps a
    // minus sign and needs no encoding. Text and token may hold "&" or "=", which would split the
    // fields if left unencoded. A weiboID of "42" gives "&id=42".
    const std::int64_t id = platform::Value(weiboID).longLongValue();
    return "comment=" + platform::formEncode(text) + "&id=" + std::to_string(id) +
           "&access_token=" + platform::formEncode(token);
}

void AddCommentVC::commentStatus() {
    if (!contentV_ || sending_)
        return;
    contentV_->resignFirstResponder();
    const std::string text = contentV_->text();
    // Refusal comes before setSending, so the button stays enabled and the user can correct the
    // text and submit again.
    if (text.empty() || tooLong(text))
        return alert(kCommentLength, false);

    platform::UrlRequest request = platform::UrlRequest::requestWithUrl(
        core::currentSettings().sina_api_base_url + "/2/comments/create.json");
    request.httpMethod = "POST";
    request.cachePolicy = platform::UrlCachePolicy::ReloadIgnoringLocalCacheData;
    request.timeoutInterval = kTimeOutSeconds;
    request.headers.set("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
    // Without a stored token the request is still sent, with an empty access_token field.
    const std::string body =
        commentBody(text, weiboID_, SinaSession::accessToken().value_or(std::string()));
    request.httpBody.assign(body.begin(), body.end());

    setSending(true);
    // Bytes and status of an earlier attempt have to be gone before the new connection can report,
    // or they would be judged as part of its answer.
    responseData_.clear();
    responseStatus_ = 0;
    auto self = std::static_pointer_cast<AddCommentVC>(shared_from_this());
    // The screen owns the connection, which gets only a weak reference back, so the two do not
    // keep each other alive.
    connection_ = platform::UrlConnection::connectionWithRequest(
        std::move(request), std::weak_ptr<platform::UrlConnectionDelegate>(self));
    // The connection's own limit is one of inactivity; this one holds for the whole request.
    std::weak_ptr<AddCommentVC> weak = self;
    // An answer that trickles in for longer than 5 seconds is cut off here even though bytes keep
    // arriving. The weak pointer lets the screen go before the timer fires.
    platform::RunLoop::main().performAfterDelay(this, kTimeOutSelector, kTimeOutSeconds, [weak] {
        if (auto screen = weak.lock()) {
            // No connection means the request has already ended, so a late timer must not add a
            // failure alert.
            if (!screen->connection_)
                return;
            screen->endConnection();
            screen->setSending(false);
            screen->alert(kFailed, false);
        }
    });
}

// Ends the timer and the connection together and may be called when neither exists. Moving the
// pointer out leaves connection_ null before cancel runs, so a nested or repeated call finds
// nothing to cancel, and the local copy keeps the connection alive until cancel returns.
void AddCommentVC::endConnection() {
    platform::RunLoop::main().cancelPerforms(this, kTimeOutSelector);
    if (auto connection = std::move(connection_))
        connection->cancel();
}

void AddCommentVC::connectionDidReceiveResponse(platform::UrlConnection&,
                                                const platform::HttpResponse& response) {
    // A response starts a new body, so bytes gathered before it are dropped; the pieces that
    // follow are appended in order.
    responseData_.clear();
    responseStatus_ = response.statusCode;
}

void AddCommentVC::connectionDidReceiveData(platform::UrlConnection&, const platform::Bytes& data) {
    responseData_.insert(responseData_.end(), data.begin(), data.end());
}

void AddCommentVC::connectionDidFinishLoading(platform::UrlConnection&) {
    // The timer is stopped before the answer is judged, so a result and a time-out cannot both be
    // shown.
    endConnection();
    setSending(false);
    const std::string body(responseData_.begin(), responseData_.end());
    responseData_.clear();
    // The service's error object is no comment, whatever else it holds.
    platform::JsonParseResult parsed = platform::parseJson(body);
    // The order matters: the dictionary is looked into only after parsing succeeded and the type
    // was checked. A status of 200 with both "text" and "error" still counts as failed, as does a
    // list or a status of 302.
    const bool created = responseStatus_ >= 200 && responseStatus_ < 300 && parsed.ok() &&
                         parsed.value.isDictionary() &&
                         parsed.value.dictionary().find("text") != nullptr &&
                         parsed.value.dictionary().find("error") == nullptr;
    // The same flag picks the message and decides whether the tap leaves the screen, so a failure
    // keeps the text for another try.
    alert(created ? kCommented : kFailed, created);
}

void AddCommentVC::connectionDidFailWithError(platform::UrlConnection&,
                                              const platform::HttpError&) {
    endConnection();
    setSending(false);
    alert(kFailed, false);
}

// With returnsOnTap false the delegate stays empty, so the tap is not reported to this screen and
// the user remains in the composer.
void AddCommentVC::alert(const std::string& title, bool returnsOnTap) {
    std::weak_ptr<platform::AlertViewDelegate> delegate;
    if (returnsOnTap)
        delegate = std::static_pointer_cast<AddCommentVC>(shared_from_this());
    auto box = std::make_shared<platform::AlertView>("", title, delegate, "确定");
    box->show();
}

void AddCommentVC::alertViewClickedButtonAtIndex(platform::AlertView&, int) {
    // The index is not looked at: only the success alerts have this screen as delegate, and they
    // carry a single button.
    backToFaController();
}

void AddCommentVC::backToFaController() {
    // The pop may release the last other reference to this screen, so it holds itself until the
    // method returns.
    auto keep = shared_from_this();
    // Leaving cancels a comment still under way; a repost already handed to the facade is not
    // cancelled here.
    endConnection();
    if (contentV_)
        contentV_->setText("");
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

}  // namespace microblog
