#pragma once
// The Sina login page: the service's OAuth 2 implicit-grant page for phones in a web view.
//
// Opening the page signs the user out (token, account id and expiry removed). The answer is a
// navigation of the page itself to the registered redirect address (same scheme, host, port and
// path) with the token in its fragment: it is refused, the token goes to the secret store, the
// account id and the expiry (the token's lifetime less one hour) to the user defaults,
// "didGetTokenInWebView" is posted and the page closes. Every other address loads normally. The
// back button closes the page and posts "companyweibo". No address, token or key reaches the
// console. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"
#include "platform/web/WebViewDelegate.h"

namespace platform {
class WebView;
}

namespace microblog {

inline constexpr const char* kDidGetTokenInWebView = "didGetTokenInWebView";
inline constexpr const char* kCompanyweibo = "companyweibo";

class OAuthWebView final : public platform::ViewController, public platform::WebViewDelegate {
  public:
    static constexpr const char* kTitle = "登录";
    static constexpr const char* kLoadingMessage = "正在载入...";

    OAuthWebView();
    ~OAuthWebView() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    void backToFaController();
    // Takes the values of a redirect address's fragment and stores them.
    void dialogDidSucceed(const std::string& address);
    // Whether `navigation` is the login's answer: the page itself going to the redirect address.
    static bool isLoginAnswer(const platform::WebNavigation& navigation);

    bool webViewShouldStartLoadWithRequest(platform::WebView& webView,
                                           const platform::WebNavigation& navigation) override;
    void webViewDidStartLoad(platform::WebView& webView) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void webViewDidFailLoadWithError(platform::WebView& webView,
                                     const platform::WebViewError& error) override;

    const std::shared_ptr<platform::WebView>& webV() const { return webV_; }
    const std::optional<std::string>& token() const { return token_; }

  private:
    std::shared_ptr<platform::WebView> webV_;
    std::optional<std::string> token_;
};

}  // namespace microblog
