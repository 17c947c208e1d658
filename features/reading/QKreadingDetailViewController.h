#pragma once
// A book's introduction page ("简介信息"): the district server's page at the base address,
// "/qeltAPI" and the book row's "detailurl", in a web view. Each start of a load puts a
// waiting overlay on the page and each finish takes one away; a failed load leaves it. An
// address that forms no http or https URL loads nothing (a console line says so), and the web
// view follows no link to another scheme. When the page goes its web view's delegate is
// cleared and its load stopped. Main thread only.

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebViewDelegate.h"

namespace platform {
class Label;
class WebView;
}  // namespace platform

namespace features {

class QKreadingDetailViewController final : public platform::ViewController,
                                            public platform::WebViewDelegate {
  public:
    explicit QKreadingDetailViewController(platform::Dictionary dicContent);
    ~QKreadingDetailViewController() override;

    // The introduction page's address for a "detailurl" text; "" when it forms no http or
    // https URL.
    static std::string pageAddress(const std::string& detailUrl);

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void buildTbContent();
    // The back button's action: pops the page, animated.
    void backToFaController();

    bool webViewShouldStartLoadWithRequest(platform::WebView& webView,
                                           const platform::WebNavigation& navigation) override;
    void webViewDidStartLoad(platform::WebView& webView) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;

    const platform::Dictionary& dicContent() const { return dicContent_; }
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

  private:
    platform::Dictionary dicContent_;
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<platform::Label> titleLabel_;
};

}  // namespace features
