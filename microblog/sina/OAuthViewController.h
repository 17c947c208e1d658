#pragma once
// An empty login page: a web view under the login title bar that loads nothing. Its back button
// pops it without animation. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"
#include "platform/web/WebViewDelegate.h"

namespace platform {
class WebView;
}

namespace microblog {

class OAuthViewController final : public platform::ViewController,
                                  public platform::WebViewDelegate {
  public:
    static constexpr const char* kTitle = "登录";

    ~OAuthViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backToFaController();

    const std::shared_ptr<platform::WebView>& webview() const { return webview_; }
    const std::optional<std::string>& token() const { return token_; }

  private:
    std::shared_ptr<platform::WebView> webview_;
    std::optional<std::string> token_;
};

}  // namespace microblog
