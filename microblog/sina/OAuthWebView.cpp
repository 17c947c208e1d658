/*
 * Signs the user out, loads the service's login page and watches its navigations for the one that
 * carries the answer. Each navigation passes webViewShouldStartLoadWithRequest(); the answer is
 * stopped there and handed to dialogDidSucceed(), which stores its values, tells the observers and
 * closes the page. The back button leaves through backToFaController() instead.
 */
#include "microblog/sina/OAuthWebView.h"

#include "core/net/CurrentSettings.h"
#include "core/ui/kit/PushedTitleBar.h"
#include "microblog/sina/LoginAnswer.h"
#include "microblog/sina/MainWindow.h"
#include "microblog/sina/SinaSession.h"
#include "microblog/sina/WRVStatusBarAlertWindow.h"
#include "microblog/sina/WeiBoHttpManager.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "platform/widgets/ActivityIndicatorBox.h"

namespace microblog {

OAuthWebView::OAuthWebView() = default;

OAuthWebView::~OAuthWebView() {
    if (webV_)
        webV_->setDelegate({});
}

void OAuthWebView::viewDidLoad() {
    ViewController::viewDidLoad();
    // The old session ends before the login address is loaded, so a user who leaves by the back
    // button stays signed out.
    SinaSession::signOut();
    webV_ = std::make_shared<platform::WebView>(platform::Rect{0, 0, 320, 436});
    webV_->setDelegate(std::static_pointer_cast<OAuthWebView>(shared_from_this()));
    view()->addSubview(webV_);
    // A client made only to build the address; it sends nothing.
    std::string address = WeiBoHttpManager::initWithDelegate({})->getOauthCodeUrl();
    webV_->loadRequest(platform::UrlRequest::requestWithUrl(address));
}

void OAuthWebView::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (auto nav = navigationController())
        nav->setNavigationBarHidden(false, false);
    core::PushedTitleBar bar = core::showPushedTitleBar(*this, kTitle);
    // The back button closes the page instead of popping it.
    bar.back->removeTarget(this);
    // The action holds the page weakly, because the page's own button would otherwise keep it
    // alive.
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    bar.back->addAction(
        [weak](platform::Control&) {
            if (auto self = std::static_pointer_cast<OAuthWebView>(weak.lock()))
                self->backToFaController();
        },
        platform::ControlEvents::TouchUpInside, this);
    view()->setBackgroundColor(platform::Color::whiteColor());
}

void OAuthWebView::viewDidUnload() {
    // The delegate is cleared before the web view is let go, as another owner could still hold it
    // and call back.
    if (webV_)
        webV_->setDelegate({});
    webV_.reset();
    ViewController::viewDidUnload();
}

void OAuthWebView::backToFaController() {
    // Closing may release the last owner of the page, so this reference keeps it alive until the
    // method ends.
    auto keep = shared_from_this();
    dismissModalViewControllerAnimated(true);
    platform::NotificationCenter::defaultCenter().post(kCompanyweibo);
}

bool OAuthWebView::isLoginAnswer(const platform::WebNavigation& navigation) {
    // A frame inside the page that reaches the redirect address does not count as the answer.
    if (!navigation.mainFrame)
        return false;
    return isLoginAnswerAddress(navigation.request.url, core::currentSettings().sina_redirect_url);
}

bool OAuthWebView::webViewShouldStartLoadWithRequest(platform::WebView&,
                                                     const platform::WebNavigation& navigation) {
    // The notice no longer stands above the page.
    if (auto& notice = WRVStatusBarAlertWindow::getInstance().window())
        notice->setWindowLevel(platform::WindowLevel::Normal);
    if (auto main = mainApplicationWindow())
        main->makeKeyAndVisible();
    // True lets the web view go on loading; false below stops it, so the redirect address itself
    // is not opened.
    if (!isLoginAnswer(navigation))
        return true;
    dialogDidSucceed(navigation.request.url);
    return false;
}

void OAuthWebView::dialogDidSucceed(const std::string& address) {
    auto answer = LoginAnswer::read(address);
    if (!answer)
        return;
    // Each value is stored on its own, and one missing from the answer leaves its setting
    // untouched. The token is replaced even by nothing, so token() reflects the latest answer.
    token_ = answer->accessToken;
    if (answer->cancelled)
        platform::console("Oauth canceled");
    auto defaults = platform::UserDefaults::standardUserDefaults();
    if (token_)
        SinaSession::setAccessToken(*token_);
    if (answer->uid)
        defaults->setString(*answer->uid, kSinaUserIDKey);
    if (answer->lifetimeSeconds) {
        std::int64_t s = *answer->lifetimeSeconds;
        // An "expires_in" of 7200 stores a date one hour from now; 3600 leaves s at 0 and no date
        // is written.
        if (s != 0) {
            defaults->setDate(
                platform::Date::now().timeIntervalSince1970() + static_cast<double>(s),
                kSinaExpirationDateKey);
        }
    }
    (void)defaults->synchronize();
    // Without a token nothing is posted and the page stays open.
    if (!token_)
        return;
    // Keeps the page alive while observers run and it closes. The post comes after the values are
    // stored, so an observer that reads them at once finds the new ones.
    auto keep = shared_from_this();
    platform::NotificationCenter::defaultCenter().post(kDidGetTokenInWebView);
    dismissModalViewControllerAnimated(true);
}

// Each start of a load puts up the box; the finish or failure of the load takes it down.
void OAuthWebView::webViewDidStartLoad(platform::WebView&) {
    platform::ActivityIndicatorBox::showInView(view(), kLoadingMessage);
}

void OAuthWebView::webViewDidFinishLoad(platform::WebView&) {
    platform::ActivityIndicatorBox::hide();
}

void OAuthWebView::webViewDidFailLoadWithError(platform::WebView&, const platform::WebViewError&) {
    // A refused answer or a page that does not load: the box does not stay up.
    platform::ActivityIndicatorBox::hide();
}

}  // namespace microblog
