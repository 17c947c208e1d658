/*
 * Builds the reply screen, checks the typed text and posts it. A submission runs from start to end
 * inside sure(): it validates the text, collects the fields, blocks the calling thread in
 * postWithin, then hands the outcome to requestFinished or requestFailed. pid has to be set before
 * that, since replyFields sends it as it stands. Leaving by the back button or after an accepted
 * reply pops the screen first and clears the text afterwards, so the object must outlive the pop.
 */
#include "microblog/tencent/commentWeiboVCViewController.h"

#include <chrono>
#include <future>
#include <thread>

#include "core/ui/kit/PushedTitleBar.h"
#include "microblog/tencent/WeiboEngine.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UrlBuilder.h"
#include "platform/foundation/Utf8.h"
#include "platform/net/SyncFetch.h"
#include "platform/tencent/TCWBEngine.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextView.h"

namespace microblog {

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The post on a worker thread of its own, waited for `limit` in all; nothing when it did not
// complete in time or failed.
std::optional<platform::FetchResult> postWithin(const std::string& url, Fields fields,
                                                double limit) {
    // The promise is shared with the worker because the thread is detached and may finish after
    // this function has given up; set_value then still has a live promise to write to. A future
    // taken from a promise does not block when destroyed, as one from std::async would, so a
    // timeout returns at once.
    auto promise = std::make_shared<std::promise<platform::FetchResult>>();
    std::future<platform::FetchResult> answer = promise->get_future();
    std::thread([promise, url, fields = std::move(fields), limit] {
        promise->set_value(platform::SyncFetch::postForm(url, fields, limit));
    }).detach();
    // Running out of time only ends the waiting: the worker goes on with its own request and its
    // late result is dropped.
    if (answer.wait_for(std::chrono::duration<double>(limit)) != std::future_status::ready)
        return std::nullopt;
    platform::FetchResult result = answer.get();
    if (!result.ok())
        return std::nullopt;
    return result;
}

}  // namespace

commentWeiboVCViewController::commentWeiboVCViewController() = default;

void commentWeiboVCViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto background = std::make_shared<platform::ImageView>(platform::Rect{0, 0, 320, 262});
    if (auto image = platform::Image::imageNamed("input_window.png"))
        background->setImage(image->stretchableImageWithLeftCapWidth(0, 20));
    textView_ = std::make_shared<platform::TextView>(platform::Rect{10, 10, 300, 200});
    textView_->setShowsHorizontalScrollIndicator(false);
    // The background goes in first so that the text view lies above it.
    view()->addSubview(background);
    view()->addSubview(textView_);
}

void commentWeiboVCViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (auto nav = navigationController())
        nav->setNavigationBarHidden(false, false);
    core::PushedTitleBar bar =
        core::showPushedTitleBar(*this, kTitle, core::PushedTitleBarStyle::stretched(23));
    // The button actions hold the screen weakly. A strong pointer would tie the screen to buttons
    // that it keeps alive itself, and neither would be freed. Once the screen is gone the cast
    // gives null and a tap does nothing.
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    auto self = [weak] {
        return std::static_pointer_cast<commentWeiboVCViewController>(weak.lock());
    };
    // Removal comes before addAction because both use this screen as the target; in the other
    // order the new action would be dropped too.
    bar.back->removeTarget(this);
    bar.back->addAction(
        [self](platform::Control&) {
            if (auto screen = self())
                screen->backToFaController();
        },
        platform::ControlEvents::TouchUpInside, this);
    auto submit = std::make_shared<platform::Button>(platform::Rect{0, 5, 49, 34});
    submit->setBackgroundImage(platform::Image::imageNamed("bt_01@2x.png"),
                               platform::ControlState::Normal);
    submit->setTitle(kSubmitTitle, platform::ControlState::Normal);
    submit->addAction(
        [self](platform::Control&) {
            if (auto screen = self())
                screen->sure();
        },
        platform::ControlEvents::TouchUpInside, this);
    navigationItem()->setRightBarButtonItem(platform::BarButtonItem::withCustomView(submit));
    view()->setBackgroundColor(platform::Color::whiteColor());
    if (textView_)
        textView_->becomeFirstResponder();
}

void commentWeiboVCViewController::backToFaController() {
    // The pop can release the navigation controller's hold on the screen, and textView_ is still
    // used after it.
    auto keep = shared_from_this();
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
    if (textView_)
        textView_->setText("");
}

Fields commentWeiboVCViewController::replyFields(const std::string& content) const {
    auto engine = weiboEngine();
    // Reads one login value, or gives an empty string when there is no engine, so the list keeps
    // its nine entries either way.
    auto value = [&](auto read) { return engine ? read(*engine) : std::string(); };
    return {
        {"access_token", value([](const platform::TCWBEngine& e) { return e.accessToken(); })},
        {"openid", value([](const platform::TCWBEngine& e) { return e.openId(); })},
        {"clientip", value([](const platform::TCWBEngine& e) { return e.ip(); })},
        {"oauth_consumer_key", value([](const platform::TCWBEngine& e) { return e.appKey(); })},
        {"oauth_version", "2.a"},
        {"scope", "all"},
        {"format", "json"},
        {"content", content},
        {"reid", pid},
    };
}

void commentWeiboVCViewController::sure() {
    if (!textView_)
        return;
    textView_->resignFirstResponder();
    std::string text = textView_->text();
    if (text.empty())
        return alert(kEmpty);
    // The limit counts UTF-16 units: 140 common Chinese characters pass, while 139 of them and one
    // emoji outside the basic plane make 141 and are refused.
    if (platform::utf16Length(text) > static_cast<std::size_t>(kMaxUnits))
        return alert(kTooLong);
    auto engine = weiboEngine();
    std::string base = engine ? engine->apiBaseUrl() : std::string();
    std::string url = platform::UrlBuilder(base, "/api/t/reply").text();
    // Keeps the screen alive through requestFinished, which touches textView_ after popping.
    auto keep = shared_from_this();
    std::optional<platform::FetchResult> answer =
        postWithin(url, replyFields(text), kTimeOutSeconds);
    if (!answer)
        return requestFailed();
    requestFinished(answer->response.text());
}

void commentWeiboVCViewController::requestFinished(const std::string& body) {
    if (!platform::isValidUtf8(body))
        return;
    platform::console("reply answer: " + body);
    platform::JsonParseResult parsed = platform::parseJson(body);
    const platform::Value* errcode = parsed.ok() && parsed.value.isDictionary()
                                         ? parsed.value.dictionary().find("errcode")
                                         : nullptr;
    // Success needs the integer 0. A body that is not a JSON object, has no "errcode" or holds it
    // as the string "0" falls through to the refusal alert.
    if (errcode && errcode->isInteger() && errcode->longLongValue() == 0) {
        alert(kDone);
        if (auto nav = navigationController())
            nav->popViewControllerAnimated(true);
        textView_->setText("");
        return;
    }
    alert(kRefused);
}

void commentWeiboVCViewController::requestFailed() {
    // Reached for a timeout and for a failed fetch alike, as postWithin turns both into an empty
    // result; the screen and its text stay for another try.
    alert(kNotSent);
}

void commentWeiboVCViewController::alert(const std::string& title) {
    auto box = std::make_shared<platform::AlertView>(
        title, "", std::weak_ptr<platform::AlertViewDelegate>{}, "确定");
    box->show();
}

}  // namespace microblog
