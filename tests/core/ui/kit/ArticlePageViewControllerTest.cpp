// The article page base lets its web view go only to http and https addresses: the first
// address, and every navigation after it (links, redirects, frames).

#include "core/ui/kit/ArticlePageViewController.h"

#include <gtest/gtest.h>

#include "platform/foundation/PercentEscape.h"
#include "platform/web/WebView.h"
#include "tests/core/ScreenTestSupport.h"
#include "tests/support/DevServerFixture.h"

namespace {

using namespace platform;

// Pushes article pages onto a navigation controller in a window, while a local server supplies one
// article and the redirects to it. The article's title is how a test sees that it was loaded.
class ArticlePageTest : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        server = testing_support::startDevServer();
        ASSERT_NE(server, nullptr);
        server->route("GET", "/article.html",
                      [](const devserver::Request&, devserver::Response& r) {
                          r.setContent("<html><title>文章</title></html>", "text/html");
                      });
        nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        showInWindow(nav);
    }
    void TearDown() override {
        settle(1);  // the pages' loads have ended; the window goes before its server
        nav.reset();
        ScreenTest::TearDown();
        server.reset();
    }

    // The push is not animated, so a very short advance is enough before the caller looks at the
    // web view.
    std::shared_ptr<core::ArticlePageViewController> open(const std::string& url) {
        auto page = std::make_shared<core::ArticlePageViewController>(
            core::ArticlePageStyle{.barTitle = "新闻中心"}, url);
        nav->pushViewController(page, false);
        advance(0.01);
        return page;
    }
    // The target is escaped because it has to travel as a single query value, even with ":" and
    // "/" in it.
    std::string redirectTo(const std::string& to, int times = 1) const {
        return server->baseUrl() + "/redirect?times=" + std::to_string(times) +
               "&to=" + escapeQueryComponent(to);
    }

    std::unique_ptr<devserver::Server> server;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(ArticlePageTest, EveryNavigationMustGoToAWebAddress) {
    // The page only supplies a web view here. The cases call the deciding method directly, so none
    // of their addresses is fetched.
    auto page = open("about:blank");
    struct Case {
        const char* url;
        bool mainFrame;
        bool redirect;
        bool allowed;
    };
    // The scheme alone decides, in upper or lower case: "HTTPS" passes, and a frame or a redirect
    // is judged like a main page. An empty address has no scheme and is refused.
    const Case cases[] = {
        {"http://h/a.html", true, false, true},
        {"HTTPS://h/a.html", true, true, true},
        {"https://h/frame.html", false, false, true},
        {"file:///etc/passwd", true, true, false},
        {"javascript:alert(1)", true, false, false},
        {"tel:12345", true, false, false},
        {"data:text/html,<b>x</b>", false, false, false},
        {"about:blank", false, false, false},
        {"ftp://h/a.pdf", true, false, false},
        {"", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        WebNavigation navigation{UrlRequest::requestWithUrl(c.url),
                                 WebViewNavigationType::LinkClicked, c.mainFrame, c.redirect};
        EXPECT_EQ(page->webViewShouldStartLoadWithRequest(*page->webView(), navigation), c.allowed);
    }
}

TEST_F(ArticlePageTest, RedirectsAreFollowedOnlyToWebAddresses) {
    // Three redirects in a row are followed, and the request then names the final address, not the
    // first.
    auto followed = open(redirectTo("/article.html", 3));
    ASSERT_TRUE(waitUntil([&] { return !followed->webView()->isLoading(); }));
    EXPECT_EQ(followed->webView()->request().url, server->baseUrl() + "/article.html");
    EXPECT_EQ(followed->webView()->pageTitle(), "文章");

    auto refused = open(redirectTo("file:///etc/hostname"));
    // A refused redirect must also end the load, or this wait would run out.
    ASSERT_TRUE(waitUntil([&] { return !refused->webView()->isLoading(); }));
    // rfind from position 0 tests for a prefix: the request still holds an http address and has
    // not become the file one. The empty title below shows that no page came from the file.
    EXPECT_EQ(refused->webView()->request().url.rfind("http://", 0), 0u)
        << refused->webView()->request().url;
    EXPECT_TRUE(refused->webView()->pageTitle().empty());
}

}  // namespace
