/*
 * Runs one login in a web view and reports its end through one of two handlers. Each main-frame
 * navigation is compared with the redirect address before it loads, and a match ends the login.
 * The cancel button and the destructor are the other ways to end, and all three share ended_ so
 * that the first one wins.
 */
#include "platform/tencent/TCWBLoginViewController.h"

#include "platform/tencent/TCWBLoginAnswer.h"
#include "platform/tencent/TCWBScreenBar.h"
#include "platform/ui/Button.h"
#include "platform/web/WebView.h"

namespace platform {

TCWBLoginViewController::TCWBLoginViewController(std::string authorizeUrl, std::string redirectUri,
                                                 AnswerHandler onAnswer,
                                                 std::function<void()> onCancel)
    : authorizeUrl_(std::move(authorizeUrl)),
      redirectUri_(std::move(redirectUri)),
      onAnswer_(std::move(onAnswer)),
      onCancel_(std::move(onCancel)) {}

TCWBLoginViewController::~TCWBLoginViewController() {
    // Callers may have kept the web view through webView(), so it must not go on reporting to a
    // destroyed controller.
    if (webView_)
        webView_->setDelegate({});
    if (!ended_ && onCancel_)
        onCancel_();
}

void TCWBLoginViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    View& root = *view();
    root.setBackgroundColor(Color::whiteColor());
    // The controller keeps the button, so a strong capture in its action would form a cycle and
    // the destructor would never run.
    std::weak_ptr<ViewController> weak = weak_from_this();
    TCWBScreenBar bar = TCWBScreenBar::addTo(root, kTitle, kCancelTitle, [weak] {
        if (auto self = std::static_pointer_cast<TCWBLoginViewController>(weak.lock()))
            self->cancel();
    });
    cancelButton_ = bar.left;
    Size size = root.bounds().size;
    webView_ = std::make_shared<WebView>(
        Rect{0, TCWBScreenBar::kHeight, size.width, size.height - TCWBScreenBar::kHeight});
    webView_->setScalesPageToFit(true);
    // Set before loadRequest so that the first navigation is checked too.
    webView_->setDelegate(std::static_pointer_cast<TCWBLoginViewController>(shared_from_this()));
    root.addSubview(webView_);
    webView_->loadRequest(UrlRequest::requestWithUrl(authorizeUrl_));
}

void TCWBLoginViewController::cancel() {
    if (ended_)
        return;
    // Marked before the handler runs: the handler may release this screen or call cancel() again,
    // and neither may report a second end.
    ended_ = true;
    if (webView_)
        webView_->stopLoading();
    if (auto handler = std::move(onCancel_))
        handler();
}

bool TCWBLoginViewController::webViewShouldStartLoadWithRequest(WebView&,
                                                                const WebNavigation& navigation) {
    if (!navigation.mainFrame)
        return true;
    auto answer = tcwbLoginAnswer(navigation.request.url, redirectUri_);
    if (!answer)
        return true;
    // After the end a matching address is still refused, but nobody is told.
    if (!ended_) {
        ended_ = true;
        if (auto handler = std::move(onAnswer_))
            handler(*answer);
    }
    return false;
}

}  // namespace platform
