#pragma once
// The net spokesperson page (feature 4, "网络发言人"): the district's public forum website, at
// the forum address of the settings, in a full-screen web view under the feature title bar.
// The page neither refreshes nor loads more: the list base's table never goes on screen.
//
// Each start of a load adds one grey spinner at the centre of the view and opens one more
// connection for the address being loaded, whose answer is not read; the first load to end,
// finished or failed, removes every spinner. The web view follows no link to another scheme
// than http and https. When the screen goes, its web view's delegate is cleared, its load
// stopped and the connections still open are cancelled. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "features/forum/popTableMenu.h"
#include "platform/net/UrlConnectionDelegate.h"
#include "platform/web/WebViewDelegate.h"
#include "platform/widgets/PullToRefreshTableController.h"

namespace platform {
class Label;
class UrlConnection;
class WebView;
}  // namespace platform

namespace features {

class QKnetSpeakerController final : public platform::PullToRefreshTableController,
                                     public platform::WebViewDelegate,
                                     public platform::UrlConnectionDelegate {
  public:
    static constexpr double kSpinnerSide = 25;

    ~QKnetSpeakerController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void buildNavBar();
    // Removes every spinner among the web view's own subviews.
    void removeActivityView();

    bool webViewShouldStartLoadWithRequest(platform::WebView& webView,
                                           const platform::WebNavigation& navigation) override;
    void webViewDidStartLoad(platform::WebView& webView) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void webViewDidFailLoadWithError(platform::WebView& webView,
                                     const platform::WebViewError& error) override;

    const std::shared_ptr<platform::WebView>& webview() const { return webview_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    // The connections opened at load starts that have not ended yet.
    std::size_t openConnections() const;
    const std::vector<std::weak_ptr<platform::UrlConnection>>& connections() const {
        return connections_;
    }
    // The forum's filter menu: the page declares it but never makes one.
    const std::shared_ptr<popTableMenu>& popTableMenuV() const { return popTableMenuV_; }

  private:
    std::shared_ptr<platform::WebView> webview_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::vector<std::weak_ptr<platform::UrlConnection>> connections_;
    std::shared_ptr<popTableMenu> popTableMenuV_;
};

}  // namespace features
