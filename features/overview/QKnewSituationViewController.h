#pragma once
// The district overview ("新区概况"): asks the overview endpoint first and, on its answer,
// shows the fixed overview page of the district server (the base address followed by
// kOverviewPagePath, whatever the answer's "url" says) in a web view filling the view; each
// answer adds one more web view. Each start of a page load puts a waiting overlay on the view
// and each finish takes one away. A request that brings no answer leaves the view blank. The
// title bar is a feature root's, with the search button on the right that pushes a new keyword
// search form. No control of the app opens it. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/models/commonBackDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebViewDelegate.h"

namespace platform {
class Button;
class Label;
class WebView;
}  // namespace platform

namespace features {

class QKnewSituationViewController final : public platform::ViewController,
                                           public core::commonBackDelegate,
                                           public platform::WebViewDelegate {
  public:
    static constexpr const char* kOverviewPagePath =
        "/qeltAPI/Account/fda8f414-aaf4-4865-872c-a328ac6c6a2b.html";
    // The overview page's address under the installed district server.
    static std::string overviewPageUrl();

    QKnewSituationViewController() = default;
    ~QKnewSituationViewController() override;

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    // The search button's action.
    void goTodetailPage(platform::Button& button);
    void doFinished(const platform::Value& code, const platform::Value& message,
                    const platform::Value& data) override;
    // A new web view over the view loading the overview page.
    void buildTbContent();

    void webViewDidStartLoad(platform::WebView& webView) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;

    const std::vector<std::shared_ptr<platform::WebView>>& webViews() const { return webViews_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& searchButton() const { return searchButton_; }

  private:
    std::vector<std::shared_ptr<platform::WebView>> webViews_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> searchButton_;
};

}  // namespace features
