// The net spokesperson page: the forum in a web view under its title, one spinner and one more
// connection per load start, all spinners gone at the first end, and the connections still
// open cancelled when the screen goes.

#include "features/spokesperson/QKnetSpeakerController.h"

#include "platform/net/UrlConnection.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebView.h"
#include "tests/features/FeatureScreenFixture.h"

namespace {

using namespace platform;
using features::QKnetSpeakerController;

class NetSpeakerTest : public featuretest::FeatureScreenTest {
  protected:
    void SetUp() override {
        FeatureScreenTest::SetUp();
        Settings settings = core::currentSettings();
        settings.forum_site_url = forum();
        core::setCurrentSettings(settings);
    }
    std::string forum() const { return server->baseUrl() + "/forum/"; }
    void open() {
        speaker = std::make_shared<QKnetSpeakerController>();
        showRoot(speaker);
        settle();
    }
    static std::vector<std::shared_ptr<ActivityIndicatorView>> spinners(WebView& web) {
        std::vector<std::shared_ptr<ActivityIndicatorView>> found;
        for (const auto& sub : web.subviews())
            if (auto spinner = std::dynamic_pointer_cast<ActivityIndicatorView>(sub))
                found.push_back(spinner);
        return found;
    }
    std::size_t forumRequests() { return log().entriesForPath("/forum/").size(); }

    std::shared_ptr<QKnetSpeakerController> speaker;
};

TEST_F(NetSpeakerTest, ShowsTheForumUnderItsTitle) {
    open();
    ASSERT_TRUE(waitUntil([&] { return !speaker->webview()->isLoading(); }));
    EXPECT_EQ(speaker->webview()->request().url, forum());
    // The view's height as it was loaded, less 44.
    EXPECT_EQ(speaker->webview()->frame(),
              Rect(0, 0, 320, Screen::main().applicationFrame().height() - 44));
    EXPECT_EQ(speaker->webview()->superview(), speaker->view());
    EXPECT_TRUE(speaker->webview()->scalesPageToFit());
    EXPECT_EQ(speaker->titleLabel()->text(), "网络发言人");
    EXPECT_TRUE(spinners(*speaker->webview()).empty());
    // The page never shows a table: nothing to pull.
    EXPECT_TRUE(!speaker->tableView() || !speaker->tableView()->superview());
    EXPECT_EQ(speaker->popTableMenuV(), nullptr);
    // The page load and the connection of its start.
    ASSERT_TRUE(waitUntil([&] { return forumRequests() == 2; }));
    // A new title label on every appearance.
    auto first = speaker->titleLabel();
    speaker->viewWillAppear(false);
    EXPECT_NE(speaker->titleLabel(), first);
}

TEST_F(NetSpeakerTest, OneSpinnerPerStartAllGoneAtTheFirstEnd) {
    open();
    ASSERT_TRUE(waitUntil([&] { return !speaker->webview()->isLoading(); }));
    ASSERT_TRUE(waitUntil([&] { return forumRequests() == 2; }));
    auto& web = *speaker->webview();
    speaker->webViewDidStartLoad(web);
    speaker->webViewDidStartLoad(web);
    speaker->webViewDidStartLoad(web);
    auto shown = spinners(web);
    ASSERT_EQ(shown.size(), 3u);
    for (const auto& spinner : shown) {
        EXPECT_EQ(spinner->frame().size, Size(25, 25));
        EXPECT_EQ(spinner->center(), speaker->view()->center());
        EXPECT_EQ(spinner->activityIndicatorViewStyle(), ActivityIndicatorViewStyle::Gray);
    }
    ASSERT_TRUE(waitUntil([&] { return forumRequests() == 5; }));
    speaker->webViewDidFinishLoad(web);
    EXPECT_TRUE(spinners(web).empty());
    speaker->webViewDidStartLoad(web);
    speaker->webViewDidFailLoadWithError(web, WebViewError{});
    EXPECT_TRUE(spinners(web).empty());
}

TEST_F(NetSpeakerTest, TheConnectionsStillOpenAreCancelledWhenTheScreenGoes) {
    server->switches().set("/forum/", {.delaySeconds = 3});
    open();
    ASSERT_TRUE(waitUntil([&] { return speaker->openConnections() == 1; }));
    auto connections = speaker->connections();
    ASSERT_FALSE(connections.empty());
    // Gone: the navigation controller and the window let go of it.
    std::weak_ptr<QKnetSpeakerController> weak = speaker;
    speaker.reset();
    window.reset();
    nav.reset();
    settle();
    EXPECT_TRUE(weak.expired());
    for (const auto& connection : connections)
        EXPECT_TRUE(connection.expired());
}

TEST_F(NetSpeakerTest, LinksToOtherSchemesAreRefused) {
    open();
    WebNavigation navigation;
    navigation.request.url = "file:///etc/passwd";
    EXPECT_FALSE(speaker->webViewShouldStartLoadWithRequest(*speaker->webview(), navigation));
    navigation.request.url = forum() + "thread/1.html";
    EXPECT_TRUE(speaker->webViewShouldStartLoadWithRequest(*speaker->webview(), navigation));
}

}  // namespace
