/*
 * Lays out an article page from top to bottom, each part placed by the measured height of the
 * title, then loads the address in a web view that reports back to the page. The texts and the
 * address are read once, in viewDidLoad, so later setter calls change nothing on screen. The
 * scheme is checked twice: for the first address before loading, and for each navigation the web
 * view asks about.
 */
#include "core/ui/kit/ArticlePageViewController.h"

#include "core/ui/kit/ControlFactories.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "core/ui/kit/UrlAdditions.h"
#include "core/ui/kit/WaitView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebView.h"

namespace core {

using platform::Color;
using platform::Rect;

ArticlePageViewController::ArticlePageViewController(ArticlePageStyle style, std::string url)
    : style_(std::move(style)), str_html_(std::move(url)) {}

ArticlePageViewController::~ArticlePageViewController() {
    // The web view exists only if the view was loaded. Its delegate is cleared before the stop, so
    // stopping cannot call into a page being destroyed.
    if (webView_) {
        webView_->setDelegate({});
        webView_->stopLoading();
    }
}

bool ArticlePageViewController::formsLoadableUrl(const std::string& text) {
    auto url = urlWithString(text);
    if (!url)
        return false;
    std::string scheme = platform::urlScheme(*url);
    return scheme == "http" || scheme == "https";
}

void ArticlePageViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    barTitle_ = showPushedTitleBar(*this, style_.barTitle,
                                   PushedTitleBarStyle::detail(23, style_.highlightedBarTitle))
                    .title;
}

void ArticlePageViewController::backToRoot() {
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void ArticlePageViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    const auto& root = view();

    header_ = std::make_shared<platform::View>(Rect{0, 0, kHeaderWidth, 50});
    header_->setBackgroundColor(Color::whiteColor());
    root->addSubview(header_);

    // Fitted in the header's frame moved to x = 10 and inset by 8, then 300 wide at (10, 8).
    titleLabel_ = std::make_shared<platform::Label>(Rect{18, 8, 304, 34});
    titleLabel_->setText(titleText_);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setBackgroundColor(Color::clear());
    titleLabel_->setFont(platform::Font::fontWithName("Helvetica", 15));
    titleLabel_->sizeToFit();
    // An empty title counts as height 0 whatever sizeToFit leaves, so the header is then 30 high
    // with the grey line at y = 15.
    double titleHeight = titleText_.empty() ? 0 : titleLabel_->frame().height();
    titleLabel_->setFrame({10, 8, kTitleWidth, titleHeight});
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    header_->addSubview(titleLabel_);

    // A title 36 high gives a header of 66; the grey line runs from 51 to 63, leaving 3 points
    // below it.
    double headerHeight = titleHeight + 30;
    header_->setFrame({0, 0, kHeaderWidth, headerHeight});

    greyLine_ = std::make_shared<platform::Label>(
        Rect{style_.greyLineX, titleHeight + 15, style_.greyLineWidth, 12});
    greyLine_->setText(titleTime_);
    greyLine_->setNumberOfLines(0);
    greyLine_->setTextAlignment(platform::TextAlignment::Center);
    greyLine_->setBackgroundColor(Color::clear());
    greyLine_->setTextColor(Color::gray());
    greyLine_->setFont(platform::Font::fontWithName("Helvetica", 12));
    header_->addSubview(greyLine_);

    // With bounds 460 high, a header of 66 and a margin of 44, the web view gets 350. A title too
    // tall for the view would make this negative, hence the clamp to 0 below.
    double height = root->bounds().height() - headerHeight - style_.webViewBottomMargin;
    webView_ = std::make_shared<platform::WebView>(
        Rect{0, headerHeight, kHeaderWidth, std::max(0.0, height)});
    webView_->setUserInteractionEnabled(true);
    webView_->setBackgroundColor(Color::whiteColor());
    // shared_from_this needs the page to be owned by a shared_ptr already, so the view must not be
    // loaded from the constructor.
    webView_->setDelegate(std::static_pointer_cast<ArticlePageViewController>(shared_from_this()));
    webView_->setScalesPageToFit(true);
    if (formsLoadableUrl(str_html_))
        webView_->loadRequest(platform::UrlRequest::requestWithUrl(str_html_));
    root->addSubview(webView_);
}

bool ArticlePageViewController::webViewShouldStartLoadWithRequest(
    platform::WebView&, const platform::WebNavigation& navigation) {
    std::string scheme = platform::urlScheme(navigation.request.url);
    return scheme == "http" || scheme == "https";
}

void ArticlePageViewController::webViewDidStartLoad(platform::WebView&) {
    showWaitView(view());
}

void ArticlePageViewController::webViewDidFinishLoad(platform::WebView&) {
    removeWaitView(view());
}

}  // namespace core
