/*
 * Asks a model for its first page and uses the answer only as a signal to load a fixed page in a
 * web view. viewDidLoad starts the request, doFinished checks that an answer came, and
 * buildTbContent creates the web view with this controller as its delegate. The start and finish
 * callbacks then show and remove the waiting overlay, and the destructor detaches the web views.
 */
#include "features/overview/QKnewSituationViewController.h"

#include "core/models/QKnewSituationModel.h"
#include "core/net/CurrentSettings.h"
#include "core/ui/kit/FeatureTitleBar.h"
#include "core/ui/kit/SearchBarButton.h"
#include "core/ui/kit/WaitView.h"
#include "features/search/QKsearchNewsViewController.h"
#include "platform/ui/Label.h"
#include "platform/web/WebView.h"

namespace features {

// kOverviewPagePath begins with a slash, so all trailing slashes of the base are dropped first; a
// base ending in "//" still gives a single slash at the join. An empty base gives the bare path.
std::string QKnewSituationViewController::overviewPageUrl() {
    std::string base = core::currentSettings().district_base_url;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + kOverviewPagePath;
}

QKnewSituationViewController::~QKnewSituationViewController() {
    // The delegate is cleared before loading stops, so that stopping cannot call back into a
    // controller that is being destroyed.
    for (const auto& webView : webViews_) {
        webView->setDelegate({});
        webView->stopLoading();
    }
}

void QKnewSituationViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    titleLabel_ = core::showFeatureTitleBar(*this, "新区概况");
    titleLabel_->setHighlighted(true);
    searchButton_ = core::showSearchBarButton(
        std::static_pointer_cast<QKnewSituationViewController>(shared_from_this()),
        &QKnewSituationViewController::goTodetailPage);
}

void QKnewSituationViewController::goTodetailPage(platform::Button&) {
    QKsearchNewsViewController::pushNewForm(*this);
}

void QKnewSituationViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    core::QKnewSituationModel::requestFirstPage(
        std::static_pointer_cast<QKnewSituationViewController>(shared_from_this()));
}

void QKnewSituationViewController::doFinished(const platform::Value& code, const platform::Value&,
                                              const platform::Value&) {
    // No answer came (nothing arrived, or it was not JSON): the view stays blank.
    if (code.isNil())
        return;
    buildTbContent();
}

void QKnewSituationViewController::buildTbContent() {
    auto webView =
        std::make_shared<platform::WebView>(platform::Rect{0, 0, 320, view()->bounds().height()});
    webView->setUserInteractionEnabled(true);
    webView->setBackgroundColor(platform::Color::clear());
    webView->setDelegate(
        std::static_pointer_cast<QKnewSituationViewController>(shared_from_this()));
    webView->loadRequest(platform::UrlRequest::requestWithUrl(overviewPageUrl()));
    view()->addSubview(webView);
    // Kept so that the destructor can reach each web view.
    webViews_.push_back(webView);
}

void QKnewSituationViewController::webViewDidStartLoad(platform::WebView&) {
    core::showWaitView(view());
}

void QKnewSituationViewController::webViewDidFinishLoad(platform::WebView&) {
    core::removeWaitView(view());
}

}  // namespace features
