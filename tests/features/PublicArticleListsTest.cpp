// The investment and policies lists against the sample site: the first request of each list,
// the overlay of the one and the empty table of the other, offset paging of the list's own id
// (PageStart 10, 20, and 20 again after an empty page), a first answer that never comes, and
// the article page with the server's date as it came.

#include <functional>

#include "core/ui/kit/WaitView.h"
#include "features/articles/QKattractInvestmentViewController.h"
#include "features/articles/QKpolicyRegulationsViewController.h"
#include "platform/ui/Label.h"
#include "platform/web/WebView.h"
#include "tests/features/FeatureScreenFixture.h"

namespace {

using namespace platform;
using features::PublicArticleListViewController;
using features::PublicArticlePageViewController;

// One set of expectations per list screen. The four tests below run the same body over both
// screens, so a difference between the two belongs in a field here and not in a copied test.
struct ListKind {
    const char* title;
    // Value that the request's id parameter must carry. It has the same text as the title in both
    // lists, yet the tests check the two separately.
    const char* id;
    // A factory and not an instance, because each pass needs a fresh controller whose first
    // request has yet to be sent.
    std::function<std::shared_ptr<PublicArticleListViewController>()> make;
    bool overlay;      // the overlay stands until the answer
    bool tableAtOnce;  // an empty table shows before it
};

const ListKind kInvestment{
    "招商引资", "招商引资",
    [] { return std::make_shared<features::QKattractInvestmentViewController>(); }, true, false};
const ListKind kPolicies{
    "政策法规", "政策法规",
    [] { return std::make_shared<features::QKpolicyRegulationsViewController>(); }, false, true};

class PublicArticleListsTest : public featuretest::FeatureScreenTest {
  protected:
    void open(const ListKind& kind) {
        list = kind.make();
        showRoot(list);
    }
    // Gives back whether rows arrived before waitUntil ran out, so callers assert on the result
    // before they index into the list.
    bool waitForRows() {
        bool done = waitUntil([&] { return !list->arr_content().empty(); });
        settle();
        // After a timeout the investment list may still have no table; the check lets the method
        // report false instead of going through a null pointer. The layout pass matters for
        // callers that ask for a cell straight afterwards.
        if (list->tableView())
            list->tableView()->layoutIfNeeded();
        return done;
    }
    // Returns void because the ASSERT macros need it. They leave only this helper, so after a
    // failed pull the calling test still runs on.
    void loadOnePage() {
        ASSERT_TRUE(pullUpUntilLoading(*list));
        // The small margin over the step delay makes the delayed step due, so loading has to be
        // over at the next check.
        advance(core::DistrictListViewController::kStepDelaySeconds + 0.01);
        ASSERT_FALSE(list->isLoadingMore());
        settle(0.5);
    }
    bool hasOverlay() { return list->view()->viewWithTag(core::kWaitViewTag) != nullptr; }

    std::shared_ptr<PublicArticleListViewController> list;
};

TEST_F(PublicArticleListsTest, FirstRequestWithOverlayOrEmptyTableThenTheRows) {
    for (const ListKind* kind : {&kInvestment, &kPolicies}) {
        SCOPED_TRACE(kind->title);
        // Holds the first answer back long enough to look at the screen before it; without the
        // delay the rows could already be there when the overlay is checked.
        server->switches().set("/qeltAPI/SelectMessage/Publiclist.ashx",
                               {.delaySeconds = 0.3, .times = 1});
        open(*kind);
        // Before the answer.
        EXPECT_EQ(hasOverlay(), kind->overlay);
        ASSERT_EQ(list->tableView() != nullptr, kind->tableAtOnce);
        if (kind->tableAtOnce) {
            EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
            EXPECT_EQ(list->tableView()->superview(), list->view());
        }
        ASSERT_TRUE(waitForRows());
        EXPECT_FALSE(hasOverlay());
        EXPECT_EQ(list->arr_content().size(), 10u);
        ASSERT_TRUE(list->tableView());
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 10);
        EXPECT_EQ(list->tableView()->frame(), Rect(0, 0, 320, list->view()->bounds().height()));
        ASSERT_TRUE(list->titleLabel());
        EXPECT_EQ(list->titleLabel()->text(), kind->title);
        // One block of ten has arrived, and the next offset follows from this count: 1 gives
        // PageStart 10, 2 gives 20.
        EXPECT_EQ(list->selectNum(), 1);

        auto requests = requestsTo("Publiclist.ashx");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].queryValue("method"), "Publiclist");
        EXPECT_EQ(requests[0].queryValue("id"), kind->id);
        // The first request leaves the parameter out altogether, which is the empty string that
        // heads the offsets in the next test.
        EXPECT_FALSE(requests[0].hasQuery("PageStart"));
        // Both screens post to the same address, so the second pass can count exactly one request
        // only with an emptied log.
        log().clear();
    }
}

TEST_F(PublicArticleListsTest, LoadMoreAsksOffsetsOfItsOwnListAndRepeatsTheEmptyPage) {
    for (const ListKind* kind : {&kInvestment, &kPolicies}) {
        SCOPED_TRACE(kind->title);
        open(*kind);
        ASSERT_TRUE(waitForRows());
        // 15 and 14 articles: a page of 10 came first, then the rest, then nothing.
        std::size_t total = list->arr_content().size();
        // For 15 articles the first pull asks offset 10 and brings 5 rows. The second asks 20 and
        // gets none, so the block count stays at 2 and the third asks 20 again.
        for (int i = 0; i < 3; ++i)
            loadOnePage();
        auto requests = requestsTo("Publiclist.ashx");
        EXPECT_EQ(pageStarts("Publiclist.ashx"), (std::vector<std::string>{"", "10", "20", "20"}));
        for (const auto& request : requests)
            EXPECT_EQ(request.queryValue("id"), kind->id);
        EXPECT_GT(list->arr_content().size(), total);
        EXPECT_LT(list->arr_content().size(), 20u);
        EXPECT_EQ(list->selectNum(), 2);
        // An empty page does not end the paging; otherwise the third pull could not have sent its
        // request.
        EXPECT_TRUE(list->canLoadMore());
        log().clear();
    }
}

TEST_F(PublicArticleListsTest, AFirstAnswerThatNeverComesTakesTheOverlayDownAndBuildsNothing) {
    for (const ListKind* kind : {&kInvestment, &kPolicies}) {
        SCOPED_TRACE(kind->title);
        server->switches().set("/qeltAPI/SelectMessage/Publiclist.ashx", {.closeEarly = true});
        open(*kind);
        ASSERT_TRUE(waitUntil([&] { return requestsTo("Publiclist.ashx").size() == 1; }));
        // A condition that is never true makes this a plain wait of 0.3 s, time for the broken
        // connection to reach the screen after the server has logged the request.
        waitUntil([] { return false; }, 0.3);
        EXPECT_FALSE(hasOverlay());
        // The policies list keeps the empty table it showed at once; no table came after it.
        EXPECT_EQ(list->tableView() != nullptr, kind->tableAtOnce);
        // Counts the table views among the subviews, since a second table laid over the first
        // would not show through tableView() alone. Each match adds one.
        std::size_t tables = 0;
        for (const auto& view : list->view()->subviews())
            tables += std::dynamic_pointer_cast<TableView>(view) != nullptr;
        EXPECT_EQ(tables, kind->tableAtOnce ? 1u : 0u);
        EXPECT_TRUE(list->arr_content().empty());
        server->switches().clear();
        log().clear();
    }
}

TEST_F(PublicArticleListsTest, TheArticlePageShowsTheListTitleAndTheDateAsItCame) {
    for (const ListKind* kind : {&kInvestment, &kPolicies}) {
        SCOPED_TRACE(kind->title);
        open(*kind);
        ASSERT_TRUE(waitForRows());
        // Taken from the same index that is tapped next, so the page can be compared with the data
        // of its own row.
        auto row = list->arr_content()[3].dictionary();
        tapAt(centreOf(*list->tableView()->cellForRowAtIndexPath({0, 3})));
        settle();
        auto page =
            std::dynamic_pointer_cast<PublicArticlePageViewController>(nav->topViewController());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->barTitleLabel()->text(), kind->title);
        EXPECT_EQ(page->titleLabel()->text(), row["title"].text());
        // "yyyy/MM/dd HH:mm:ss", time of day included.
        EXPECT_EQ(row["date"].text().size(), 19u);
        EXPECT_EQ(page->greyLineLabel()->text(), row["date"].text());
        // 80 plus half of 160 puts the label's centre at 160, the middle of the 320 wide screen.
        EXPECT_EQ(page->greyLineLabel()->frame().x(), 80);
        EXPECT_EQ(page->greyLineLabel()->frame().width(), 160);
        ASSERT_TRUE(waitUntil([&] { return !page->webView()->isLoading(); }));
        EXPECT_EQ(page->webView()->request().url, row["url"].text());

        nav->popViewControllerAnimated(false);
        settle();
        // Far past the last row. The page was popped first, so the list still being on top shows
        // that nothing was pushed for it.
        list->selectSpecificRow(99);
        settle();
        EXPECT_EQ(nav->topViewController(), list);
    }
}

}  // namespace
