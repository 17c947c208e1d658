#pragma once
// The login page of the Tencent microblog client library: the service's implicit-grant page
// in a web view under a bar with 取消. Only a navigation of the page itself to the registered
// redirect address (TCWBLoginAnswer.h) is the answer: it is refused and handed to `onAnswer`;
// every other address loads normally. 取消, or the screen going away before an answer, calls
// `onCancel`. Exactly one of the two is called, at most once. The screen never closes itself:
// its owner dismisses it. No address reaches the console. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"
#include "platform/web/WebViewDelegate.h"

namespace platform {

class Button;
class WebView;

class TCWBLoginViewController final : public ViewController, public WebViewDelegate {
  public:
    static constexpr const char* kTitle = "腾讯微博登录";
    static constexpr const char* kCancelTitle = "取消";

    using AnswerHandler = std::function<void(const std::map<std::string, std::string>&)>;

    TCWBLoginViewController(std::string authorizeUrl, std::string redirectUri,
                            AnswerHandler onAnswer, std::function<void()> onCancel);
    ~TCWBLoginViewController() override;

    void viewDidLoad() override;
    void cancel();

    bool webViewShouldStartLoadWithRequest(WebView& webView,
                                           const WebNavigation& navigation) override;

    const std::shared_ptr<WebView>& webView() const { return webView_; }
    const std::shared_ptr<Button>& cancelButton() const { return cancelButton_; }

  private:
    std::string authorizeUrl_;
    std::string redirectUri_;
    AnswerHandler onAnswer_;
    std::function<void()> onCancel_;
    bool ended_ = false;
    std::shared_ptr<WebView> webView_;
    std::shared_ptr<Button> cancelButton_;
};

}  // namespace platform
