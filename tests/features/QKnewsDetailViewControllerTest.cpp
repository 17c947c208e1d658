// The news detail page (the article page's shape): the header follows the title's lines, the
// grey line shows the caller's text, the web view keeps 44 points free, overlays come and go
// with the loads, an address that forms no URL loads nothing, and a page that goes away while
// loading hears nothing more.

#include "features/news/QKnewsDetailViewController.h"

#include "core/ui/kit/WaitView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "platform/web/WebView.h"
#include "tests/features/FeatureScreenFixture.h"

namespace {

using namespace platform;
using features::QKnewsDetailViewController;

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

class NewsDetailTest : public featuretest::FeatureScreenTest {
  protected:
    // The base SetUp runs first, because showRoot belongs to the base fixture. The plain root lies
    // under each pushed page, so popping leaves something to return to, and the last test compares
    // the top controller with it.
    void SetUp() override {
        FeatureScreenTest::SetUp();
        root = std::make_shared<ViewController>();
        showRoot(root);
    }
    // Both texts are set before the push, so the page already has them when navigation shows it.
    // There is no settle here: the tests that watch the overlay have to step through the load
    // themselves, and the others settle after the call.
    std::shared_ptr<QKnewsDetailViewController> push(const std::string& url,
                                                     const std::string& title,
                                                     const std::string& time) {
        auto page = std::make_shared<QKnewsDetailViewController>(url);
        page->setTitleText(title);
        page->setTitleTime(time);
        nav->pushViewController(page, true);
        return page;
    }
    // Counts the direct subviews that carry the wait view's tag. A lookup with viewWithTag would
    // tell one overlay from none but not one from two, and overlapping loads put up two.
    static int overlays(const View& view) {
        int count = 0;
        for (const auto& sub : view.subviews())
            count += sub->tag() == core::kWaitViewTag ? 1 : 0;
        return count;
    }
    std::string article() { return server->baseUrl() + "/qeltAPI/Article/n001.html"; }

    std::shared_ptr<ViewController> root;
};

TEST_F(NewsDetailTest, HeaderFollowsTheTitleLines) {
    // The expected title heights are multiples of this measured line, so the test holds no fixed
    // figure for the font's line height.
    const double oneLine = sizeWithFont("区内", Font::fontWithName("Helvetica", 15), {304, 0},
                                        LineBreakMode::WordWrap, 0)
                               .height;
    struct Case {
        const char* name;
        std::string title;
        int lines;
    };
    const Case cases[] = {
        {"one line", "高新区召开会议", 1},
        // 49 characters of about 15 points each in 304: three lines.
        {"three lines", repeated("高新区召开会议", 7), 3},
        {"empty", "", 0},
    };
    // The web view's lower edge is compared with the application frame's height, not with the
    // bounds the page's view has at the time of the check.
    const double loaded = Screen::main().applicationFrame().height();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = push("about:blank", c.title, "供销部门: 经发局  发布日期: 2013-06-28");
        settle();
        double titleHeight = page->titleLabel()->frame().height();
        if (c.lines == 0) {
            EXPECT_EQ(titleHeight, 0);
        } else {
            // The tolerance grows by one point a line, so the three-line title may differ from
            // three times the measured line by up to 3 points.
            EXPECT_NEAR(titleHeight, oneLine * c.lines, c.lines * 1.0);
        }
        EXPECT_EQ(page->titleLabel()->frame().origin, (Point{10, 8}));
        EXPECT_EQ(page->titleLabel()->frame().width(), 300);
        // The header is 30 points taller than the title. The grey line starts 15 below the title's
        // height and is 12 tall, so it ends at +27 and leaves 3 points. With an empty title the
        // header is 30 high and the grey line covers 15 to 27.
        EXPECT_EQ(page->headerView()->frame(), Rect(0, 0, 320, titleHeight + 30));
        EXPECT_EQ(page->greyLineLabel()->frame(), Rect(0, titleHeight + 15, 320, 12));
        EXPECT_EQ(page->greyLineLabel()->text(), "供销部门: 经发局  发布日期: 2013-06-28");
        // The web view starts under the header and ends 44 points above the loaded view's end.
        EXPECT_EQ(page->webView()->frame().y(), titleHeight + 30);
        // The lower edge does not depend on the title, so a longer title makes the web view
        // shorter instead of pushing it down. Its height is loaded - 44 - (titleHeight + 30).
        EXPECT_EQ(page->webView()->frame().maxY(), loaded - 44);
        EXPECT_EQ(page->barTitleLabel()->text(), "新闻详情");
        EXPECT_EQ(page->barTitleLabel()->frame().size, (Size{120, 23}));
        nav->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(NewsDetailTest, OverlayComesWithTheLoadAndGoesWhenItFinishes) {
    auto page = push(article(), "t", "d");
    // A short step instead of a settle: if the load ran to its end here, the overlay would be gone
    // before the next line could count it.
    advance(0.01);
    ASSERT_TRUE(waitUntil([&] { return overlays(*page->view()) == 1; }));
    ASSERT_TRUE(waitUntil([&] { return !page->webView()->isLoading(); }));
    // The overlay is counted a moment after loading ends, so its removal need not fall in the same
    // instant as the change of isLoading.
    settle(0.1);
    EXPECT_EQ(overlays(*page->view()), 0);
    EXPECT_EQ(page->webView()->request().url, article());
    EXPECT_TRUE(page->webView()->scalesPageToFit());

    // Two loads started: two overlays until both end.
    page->webViewDidStartLoad(*page->webView());
    // The delegate methods are called by hand, so the two starts overlap for certain and no server
    // timing is involved.
    page->webViewDidStartLoad(*page->webView());
    EXPECT_EQ(overlays(*page->view()), 2);
    // One finish takes down one overlay: 2, then 1, then 0. If a finish cleared them all, the page
    // would look ready while the other load was still running.
    page->webViewDidFinishLoad(*page->webView());
    EXPECT_EQ(overlays(*page->view()), 1);
    page->webViewDidFinishLoad(*page->webView());
    EXPECT_EQ(overlays(*page->view()), 0);
}

TEST_F(NewsDetailTest, AnAddressThatFormsNoUrlLoadsNothing) {
    // Two ways to be refused: the first two strings form no address at all (raw Chinese text with
    // a space, and nothing), while the last two are well formed but use a scheme other than http
    // or https.
    for (std::string url :
         {std::string("http://h/有 空格.html"), std::string(""), std::string("javascript:alert(1)"),
          std::string("file:///etc/passwd")}) {
        SCOPED_TRACE(url);
        auto page = push(url, "t", "d");
        settle();
        EXPECT_FALSE(page->webView()->isLoading());
        // The empty request shows that no load was begun. isLoading alone would also be false
        // after a load that had already ended.
        EXPECT_TRUE(page->webView()->request().url.empty());
        EXPECT_EQ(overlays(*page->view()), 0);
        nav->popViewControllerAnimated(false);
        settle();
    }
    // The counterpart to the refusals: an upper-case scheme, a percent-escaped space and a query
    // are accepted, so the rule does not simply turn down anything unusual.
    EXPECT_TRUE(core::ArticlePageViewController::formsLoadableUrl("HTTPS://h/a%20b.html?x=1"));
}

TEST_F(NewsDetailTest, APageThatGoesAwayWhileLoadingHearsNothingMore) {
    // The delay keeps the article's answer pending while the page is sent away below.
    server->switches().set("/qeltAPI/Article/*", {.delaySeconds = 0.5});
    // The page is watched through a weak pointer, since a strong one would itself keep it alive.
    // The web view is held strongly for the opposite reason: it must outlive the page so that its
    // delegate and loading state can still be read.
    std::weak_ptr<QKnewsDetailViewController> gone;
    std::shared_ptr<WebView> webView;
    {
        auto page = push(article(), "t", "d");
        advance(0.01);
        ASSERT_TRUE(waitUntil([&] { return overlays(*page->view()) == 1; }));
        webView = page->webView();
        gone = page;
        EXPECT_TRUE(webView->isLoading());
        // Leaves in the middle of the load. The block's end then drops the test's own strong
        // reference, so anything still holding the page would show up as a weak pointer that has
        // not expired.
        page->backToRoot();
    }
    settle();
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_TRUE(gone.expired());
    // The web view no longer names the page and its load has stopped.
    EXPECT_EQ(webView->delegate(), nullptr);
    EXPECT_FALSE(webView->isLoading());
    // The condition is never true, so this just lets 0.8 seconds pass. That is longer than the 0.5
    // second delay, so a late answer has had its chance to put an overlay on the root.
    waitUntil([] { return false; }, 0.8);
    EXPECT_EQ(overlays(*root->view()), 0);
}

}  // namespace
