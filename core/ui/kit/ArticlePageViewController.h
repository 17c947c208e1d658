#pragma once
// The page that shows one list item: the title bar of an article page (the page's own title,
// a back button), a white header with the item's title (Helvetica 15, fitted to 300 points,
// any number of lines) and a grey line under it (Helvetica 12), and a web view below the
// header loading the item's address.
//
// The header is the title's height + 30 high; the web view fills the rest of the view, less a
// bottom margin. Each start of a load puts a waiting overlay on the view and each finish takes
// one away; a failed load is not reported and leaves its overlay. An address that is not a
// plain http or https URL (blanks, unescaped Chinese text, another scheme) loads nothing, and
// a link or redirect of the page to another scheme is refused. When
// the page goes, its web view's delegate is cleared and its load stopped, so nothing reaches
// a page that has gone. Main thread only.

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"
#include "platform/web/WebViewDelegate.h"

namespace platform {
class Label;
class View;
class WebView;
}  // namespace platform

namespace core {

// What differs between the article pages.
struct ArticlePageStyle {
    std::string barTitle;  // the title bar's text
    bool highlightedBarTitle = false;
    double greyLineX = 0;  // the grey line's x and width
    double greyLineWidth = 320;
    double webViewBottomMargin = 44;  // points kept free under the web view
};

class ArticlePageViewController : public platform::ViewController,
                                  public platform::WebViewDelegate {
  public:
    static constexpr double kHeaderWidth = 320;
    static constexpr double kTitleWidth = 300;

    ArticlePageViewController(ArticlePageStyle style, std::string url);
    ~ArticlePageViewController() override;

    const ArticlePageStyle& pageStyle() const { return style_; }

    // The item's address, the header's title and its grey line; set before the view loads.
    const std::string& str_html() const { return str_html_; }
    void setStr_html(std::string url) { str_html_ = std::move(url); }
    const std::string& titleText() const { return titleText_; }
    void setTitleText(std::string text) { titleText_ = std::move(text); }
    const std::string& titleTime() const { return titleTime_; }
    void setTitleTime(std::string text) { titleTime_ = std::move(text); }

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    // The back button's action: pops the page, animated.
    void backToRoot();

    // Only http and https loads, links and redirects included.
    bool webViewShouldStartLoadWithRequest(platform::WebView& webView,
                                           const platform::WebNavigation& navigation) override;
    void webViewDidStartLoad(platform::WebView& webView) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;

    const std::shared_ptr<platform::View>& headerView() const { return header_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& greyLineLabel() const { return greyLine_; }
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    const std::shared_ptr<platform::Label>& barTitleLabel() const { return barTitle_; }

    // Whether `text` forms a URL as it is (no blanks, no unescaped Chinese text) with the
    // scheme http or https.
    static bool formsLoadableUrl(const std::string& text);

  private:
    ArticlePageStyle style_;
    std::string str_html_;
    std::string titleText_;
    std::string titleTime_;
    std::shared_ptr<platform::View> header_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> greyLine_;
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<platform::Label> barTitle_;
};

}  // namespace core
