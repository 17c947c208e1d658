/*
 * Builds an http or https address from a book row and shows that page in a web view.
 * buildTbContent does the main work once the view has loaded: it creates the web view, makes this
 * page its delegate, and only then starts the load, so the delegate methods see the load from its
 * first step. The same scheme test guards both the address built here and the navigations that
 * follow from it.
 */
#include "features/reading/QKreadingDetailViewController.h"

#include "core/net/CurrentSettings.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "core/ui/kit/UrlAdditions.h"
#include "core/ui/kit/WaitView.h"
#include "platform/foundation/Console.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebView.h"

namespace features {

namespace {

bool isWebAddress(const std::string& url) {
    std::string scheme = platform::urlScheme(url);
    return scheme == "http" || scheme == "https";
}

}  // namespace

QKreadingDetailViewController::QKreadingDetailViewController(platform::Dictionary dicContent)
    : dicContent_(std::move(dicContent)) {}

QKreadingDetailViewController::~QKreadingDetailViewController() {
    // webView_ is null until viewDidLoad has run. The delegate is cleared before the load is
    // stopped, so that stopping cannot call back into a page that is being destroyed.
    if (webView_) {
        webView_->setDelegate({});
        webView_->stopLoading();
    }
}

std::string QKreadingDetailViewController::pageAddress(const std::string& detailUrl) {
    auto path = core::urlWithString(detailUrl);
    if (!path)
        return {};
    // No slash is put between "/qeltAPI" and the text, so the text has to bring its own: "/a.html"
    // gives "/qeltAPI/a.html", while "a.html" would give "/qeltAPIa.html".
    auto url = core::urlWithString(core::currentSettings().district_base_url + "/qeltAPI" + *path);
    // The joined text is checked again because the base comes from the settings: if it is empty,
    // the text starts at "/qeltAPI", has no scheme and is refused.
    if (!url || !isWebAddress(*url))
        return {};
    return *url;
}

void QKreadingDetailViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // The bar's back button pops the page, as backToFaController does.
    titleLabel_ =
        core::showPushedTitleBar(*this, "简介信息", core::PushedTitleBarStyle::stretched(23)).title;
}

void QKreadingDetailViewController::backToFaController() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void QKreadingDetailViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    buildTbContent();
}

void QKreadingDetailViewController::buildTbContent() {
    webView_ = std::make_shared<platform::WebView>(
        platform::Rect{0, 0, 320, view()->bounds().height() - 44});
    webView_->setUserInteractionEnabled(true);
    webView_->setBackgroundColor(platform::Color::clear());
    webView_->setDelegate(
        std::static_pointer_cast<QKreadingDetailViewController>(shared_from_this()));
    std::string address = pageAddress(dicContent_["detailurl"].text());
    platform::console(address.empty() ? "书籍简介地址无效: " + dicContent_["detailurl"].text()
                                      : address);
    if (!address.empty())
        webView_->loadRequest(platform::UrlRequest::requestWithUrl(address));
    // The web view is added even when nothing was loaded, so a bad address leaves a blank page
    // with its title bar.
    view()->addSubview(webView_);
}

bool QKreadingDetailViewController::webViewShouldStartLoadWithRequest(
    platform::WebView&, const platform::WebNavigation& navigation) {
    return isWebAddress(navigation.request.url);
}

void QKreadingDetailViewController::webViewDidStartLoad(platform::WebView&) {
    core::showWaitView(view());
}

void QKreadingDetailViewController::webViewDidFinishLoad(platform::WebView&) {
    core::removeWaitView(view());
}

}  // namespace features
