/*
 * Shows the forum page named in the current settings, with a spinner over the web view while it
 * loads. When a load starts, webViewDidStartLoad adds the spinner and also opens a UrlConnection
 * to the same address, with this controller as its delegate. connections_ holds these connections
 * weakly, for counting and for cancelling them in the destructor. A load that ends, whether
 * finished or failed, goes through removeActivityView.
 */
#include "features/spokesperson/QKnetSpeakerController.h"

#include <algorithm>

#include "core/net/CurrentSettings.h"
#include "core/ui/kit/FeatureTitleBar.h"
#include "platform/net/UrlConnection.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebView.h"

namespace features {

QKnetSpeakerController::~QKnetSpeakerController() {
    if (webview_) {
        // The delegate is cleared first, so that stopping the load cannot call into a controller
        // that is being destroyed.
        webview_->setDelegate({});
        webview_->stopLoading();
    }
    // A connection that is already gone locks to null and is skipped.
    for (const auto& weak : connections_)
        if (auto connection = weak.lock())
            connection->cancel();
}

void QKnetSpeakerController::viewDidLoad() {
    PullToRefreshTableController::viewDidLoad();
    webview_ = std::make_shared<platform::WebView>(
        platform::Rect{0, 0, 320, view()->bounds().height() - 44});
    webview_->setDelegate(std::static_pointer_cast<QKnetSpeakerController>(shared_from_this()));
    webview_->setScalesPageToFit(true);
    view()->addSubview(webview_);
    // An empty forum address starts no load, so the web view stays blank and no spinner appears.
    std::string forum = core::currentSettings().forum_site_url;
    if (!forum.empty())
        webview_->loadRequest(platform::UrlRequest::requestWithUrl(forum));
}

void QKnetSpeakerController::viewWillAppear(bool) {
    // The list base's appearance step is left out: there is no table to show.
    view()->setBackgroundColor(platform::Color::whiteColor());
    buildNavBar();
}

void QKnetSpeakerController::buildNavBar() {
    titleLabel_ = core::showFeatureTitleBar(*this, "网络发言人");
    titleLabel_->setHighlighted(true);
}

void QKnetSpeakerController::removeActivityView() {
    if (!webview_)
        return;
    // No reference to a spinner is kept, so spinners are recognised by type among the web view's
    // subviews; other subviews stay.
    for (const auto& sub : webview_->subviews())
        if (std::dynamic_pointer_cast<platform::ActivityIndicatorView>(sub))
            sub->removeFromSuperview();
}

// Counts connections that are both alive and loading: with one gone, one finished but still held
// and one loading, the result is 1.
std::size_t QKnetSpeakerController::openConnections() const {
    return static_cast<std::size_t>(
        std::count_if(connections_.begin(), connections_.end(), [](const auto& weak) {
            auto connection = weak.lock();
            return connection && connection->isLoading();
        }));
}

bool QKnetSpeakerController::webViewShouldStartLoadWithRequest(
    platform::WebView&, const platform::WebNavigation& navigation) {
    std::string scheme = platform::urlScheme(navigation.request.url);
    // Links such as mailto or tel are refused, so they start no load and get no spinner.
    return scheme == "http" || scheme == "https";
}

void QKnetSpeakerController::webViewDidStartLoad(platform::WebView& webView) {
    auto spinner = std::make_shared<platform::ActivityIndicatorView>(
        platform::ActivityIndicatorViewStyle::Gray);
    spinner->setFrame({0, 0, kSpinnerSide, kSpinnerSide});
    // The frame only gives the size; centring has to come after it, or the spinner would sit in
    // the corner.
    spinner->setCenter(view()->center());
    spinner->startAnimating();
    webView.addSubview(spinner);

    // Entries of connections that are gone are dropped before a new one is added, so the list does
    // not grow with each load.
    std::erase_if(connections_, [](const auto& weak) { return weak.expired(); });
    connections_.push_back(platform::UrlConnection::connectionWithRequest(
        platform::UrlRequest::requestWithUrl(webView.request().url),
        std::static_pointer_cast<QKnetSpeakerController>(shared_from_this())));
}

void QKnetSpeakerController::webViewDidFinishLoad(platform::WebView&) {
    removeActivityView();
}

// Without this the spinner would keep turning over a page that failed to load.
void QKnetSpeakerController::webViewDidFailLoadWithError(platform::WebView&,
                                                         const platform::WebViewError&) {
    removeActivityView();
}

}  // namespace features
