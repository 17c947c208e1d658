// The district overview against the sample site: the overview request, the fixed page whatever
// the answer's "url" says, one web view per answer with its overlay, a request without an
// answer, and the search button (also while the view is still blank).

#include "core/ui/kit/WaitView.h"
#include "features/overview/QKnewSituationViewController.h"
#include "features/search/QKsearchNewsViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/web/WebView.h"
#include "tests/features/FeatureScreenFixture.h"

namespace {

using namespace platform;
using features::QKnewSituationViewController;

// Used for replaced routes and for the delay and close switches; the log is searched by the file
// name alone.
constexpr const char* kSurveyPath = "/qeltAPI/SelectMessage/survey.ashx";

class OverviewTest : public featuretest::FeatureScreenTest {
  protected:
    // Waits just briefly and not for the answer, because two of the tests need the view while it
    // is blank. A test that needs the page has to wait for `webViews()` itself.
    void open() {
        overview = std::make_shared<QKnewSituationViewController>();
        showRoot(overview);
        settle(0.2);
    }
    std::shared_ptr<QKnewSituationViewController> overview;
};

TEST_F(OverviewTest, AnyAnswerShowsTheFixedOverviewPage) {
    server->route("POST", kSurveyPath, [](const devserver::Request&, devserver::Response& r) {
        // The answer names another page on purpose: if its "url" were followed, the address check
        // below would fail.
        r.setJson(R"({"error":0,"errormsg":"","url":"http://elsewhere.invalid/other.html"})");
    });
    open();
    ASSERT_TRUE(waitUntil([&] { return !overview->webViews().empty(); }));
    auto requests = requestsTo("survey.ashx");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("method"), "survey");
    EXPECT_EQ(overview->titleLabel()->text(), "新区概况");

    auto web = overview->webViews()[0];
    EXPECT_EQ(web->superview(), overview->view());
    EXPECT_EQ(web->frame(), Rect(0, 0, 320, overview->view()->bounds().height()));
    EXPECT_FALSE(web->scalesPageToFit());
    // Right after the web view appears its request may still be empty, and then "not loading"
    // alone would be true too early. Both conditions together mean that the page has been asked
    // for and has ended.
    ASSERT_TRUE(waitUntil([&] { return !web->request().url.empty() && !web->isLoading(); }));
    settle(0.2);
    EXPECT_EQ(web->request().url,
              server->baseUrl() + "/qeltAPI/Account/fda8f414-aaf4-4865-872c-a328ac6c6a2b.html");
    EXPECT_EQ(QKnewSituationViewController::overviewPageUrl(), web->request().url);
    EXPECT_EQ(overview->view()->viewWithTag(core::kWaitViewTag), nullptr);

    // Each answer adds one more web view over the earlier ones.
    overview->doFinished(Value(0), Value(""), Value("x"));
    // `doFinished` was called directly with an empty address, and it still adds a view.
    ASSERT_EQ(overview->webViews().size(), 2u);
    // The last subview is drawn on top, so the newest page covers the older one.
    EXPECT_EQ(overview->view()->subviews().back(), overview->webViews()[1]);
}

TEST_F(OverviewTest, ARequestWithoutAnAnswerLeavesTheViewBlank) {
    server->switches().set(kSurveyPath, {.closeEarly = true});
    open();
    ASSERT_TRUE(waitUntil([&] { return requestsTo("survey.ashx").size() == 1; }));
    // The log has the request before the screen learns that the connection was closed, so this
    // fixed wait of 0.3 seconds lets the failure arrive.
    waitUntil([] { return false; }, 0.3);
    EXPECT_TRUE(overview->webViews().empty());
    EXPECT_EQ(overview->view()->viewWithTag(core::kWaitViewTag), nullptr);
    // A failure is silent here: the overlay goes, and neither a page nor an alert comes.
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

TEST_F(OverviewTest, TheSearchButtonOpensTheFormWhileTheViewIsStillBlank) {
    // Longer than the 0.2 seconds of `open()`, so the answer is still out when the button is
    // tapped.
    server->switches().set(kSurveyPath, {.delaySeconds = 0.5});
    open();
    ASSERT_TRUE(overview->searchButton());
    EXPECT_TRUE(overview->webViews().empty());
    tapAt(centreOf(*overview->searchButton()));
    settle();
    EXPECT_TRUE(
        std::dynamic_pointer_cast<features::QKsearchNewsViewController>(nav->topViewController()));
}

}  // namespace
