// The district list-screen base: header texts through a pull, the 2-second steps, and the
// paging conventions (PageStart sequences, when the counter moves, key replacement, the stop
// rule, synchronous and asynchronous reads) against a server that answers pages of a chosen
// size in turn.

#include "core/ui/kit/DistrictListViewController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/widgets/ListFooterView.h"
#include "platform/widgets/ListHeaderView.h"
#include "tests/core/ScreenTestSupport.h"
#include "tests/support/DevServerFixture.h"

namespace {

using namespace platform;
using core::ListPaging;

// The smallest concrete screen over the base: a fixed list address, plain cells and a record of
// selected rows. Tests give it its first rows with fill(), without asking the server.
class ListScreen final : public core::DistrictListViewController {
  public:
    ListScreen(ListPaging paging, std::string address, core::ListHeaderTexts texts = {})
        : DistrictListViewController(paging, {}, std::move(texts)), address_(std::move(address)) {}

    void viewDidLoad() override {
        // The base's own set-up runs first; the table then comes from its makeTable, so tests
        // reach it through tableView().
        DistrictListViewController::viewDidLoad();
        view()->addSubview(makeTable({0, 0, 320, view()->bounds().height()}));
    }
    // Adds to the rows already there instead of replacing them, and the table shows them only
    // after the reload.
    void fill(int count) {
        for (int i = 0; i < count; ++i)
            mutableRows().push_back(Value(Dictionary{{"title", "row " + std::to_string(i)}}));
        tableView()->reloadData();
    }
    std::vector<int> selected;

  protected:
    std::shared_ptr<TableViewCell> cellForRow(const Value&, int) override { return makeRowCell(); }
    void didSelectRow(const Value&, int index) override { selected.push_back(index); }

  protected:
    // The base builds each request from this address by adding or replacing the paging keys.
    std::string nextPageListAddress() const override { return address_; }

  private:
    std::string address_;
};

// Shows one ListScreen at a time against a local server. `pages` and `served` steer the list
// answers; a test that shows several screens resets them, or the next screen carries on where the
// last one stopped.
class DistrictListTest : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        server = testing_support::startDevServer();
        ASSERT_NE(server, nullptr);
        // Answers pages of the sizes in `pages`, one per request, then empty ones.
        server->route("GET", "/list.ashx",
                      [this](const devserver::Request&, devserver::Response& r) {
                          // The lock covers `pages` and `served`, which the test changes as well.
                          // With pages {10, 0} the first request gets ten rows, the second none,
                          // and later ones find `served` past the end and get none either.
                          std::lock_guard lock(mutex);
                          int size = served < pages.size() ? pages[served] : 0;
                          ++served;
                          std::string rows;
                          // Titles start again at "more 0" on each page, and a comma goes before
                          // each row but the first.
                          for (int i = 0; i < size; ++i)
                              rows += std::string(i ? "," : "") + R"({"title":"more )" +
                                      std::to_string(i) + "\"}";
                          r.setJson(R"({"error":0,"errormsg":"","datas":[)" + rows + "]}");
                      });
        // The body is a well-formed answer with one row, so only the status 500 tells that the
        // read failed. A screen that looked at the body alone would add the row.
        server->route(
            "GET", "/failing.ashx", [](const devserver::Request&, devserver::Response& r) {
                r.status = 500;
                r.setJson(R"({"error":0,"errormsg":"","datas":[{"title":"from an error page"}]})");
            });
        server->route("GET", "/broken.ashx", [](const devserver::Request&, devserver::Response& r) {
            r.setContent("<html>not json</html>", "text/html");
        });
    }
    void TearDown() override {
        // Screen and window go while the server is still there. Resetting a server that a test has
        // already dropped does nothing.
        screen.reset();
        window.reset();
        server.reset();
        ScreenTest::TearDown();
    }

    // Asking for view() loads it and so makes the table, which fill() then needs. Ten rows of 44
    // points come to 440, more than the frame's 416, so the default list can scroll.
    std::shared_ptr<ListScreen> show(ListPaging paging, std::string path = "/list.ashx?method=m",
                                     core::ListHeaderTexts texts = {}, int rows = 10) {
        screen = std::make_shared<ListScreen>(paging, server->baseUrl() + path, std::move(texts));
        screen->view()->setFrame(Rect(0, 20, 320, 416));
        showInWindow(screen);
        screen->fill(rows);
        return screen;
    }

    // Twenty steps of 0.025 s and a rest of 0.2 s make 0.7 s. The rest before lifting the finger
    // keeps the release from carrying speed into the scroll.
    void drag(double fromY, double toY) {
        down({160, fromY});
        for (int i = 1; i <= 20; ++i)
            move({160, fromY + (toY - fromY) * i / 20}, 0.025);
        move({160, toY}, 0.2);
        up({160, toY});
    }
    // One drag covers 250 points, while a list of 30 rows is 1320 points long, so reaching the end
    // can take several. The loop stops once a load begins; false means none did in eight drags.
    bool pullUp() {
        for (int i = 0; i < 8 && !screen->isLoadingMore(); ++i)
            drag(400, 150);
        return screen->isLoadingMore();
    }
    // One load-more: the pull, the 2-second wait and, for asynchronous reads, the answer.
    void loadOnePage() {
        ASSERT_TRUE(pullUp());
        // The small extra time carries the clock just past the 2-second step. A synchronous read
        // has finished by then, so the wait that follows matters only for asynchronous ones.
        advance(core::DistrictListViewController::kStepDelaySeconds + 0.01);
        ASSERT_TRUE(waitUntil([&] { return !screen->isLoadingMore(); }));
        settle(0.5);
    }
    std::vector<std::string> pageStarts() {
        std::vector<std::string> starts;
        for (const auto& request : server->log().entriesForPath("/list.ashx"))
            starts.push_back(request.queryValue("PageStart"));
        return starts;
    }

    std::unique_ptr<devserver::Server> server;
    std::shared_ptr<ListScreen> screen;
    std::mutex mutex;
    std::vector<int> pages;
    std::size_t served = 0;
};

TEST_F(DistrictListTest, PageStartSequencesFollowTheConvention) {
    using S = ListPaging::Start;
    using A = ListPaging::Advance;
    struct Case {
        const char* name;
        ListPaging paging;
        std::vector<std::string> starts;  // for pages of 10, 10, 0, 0 rows
        std::size_t rows;
    };
    // An Offset start sends the counter times 10. From counter 1 with rows it sends 10, 20, 30
    // and, after the empty third page, 30 again. BeforeFetch raises 0 to 1 before its first
    // request, so it also begins at 10 but goes on to 40. The 30 rows are the ten from fill() and
    // two pages of ten.
    const Case cases[] = {
        // Page index moving with rows: the empty page is asked again.
        {"page index, with rows",
         ListPaging::of(S::PageIndex, 2, A::WithRows),
         {"2", "3", "4", "4"},
         30},
        // Offset moving before every fetch from 0 (the news centre).
        {"offset, before fetch",
         ListPaging::of(S::Offset, 0, A::BeforeFetch),
         {"10", "20", "30", "40"},
         30},
        // Page index moving after every fetch (the microblog directories).
        {"page index, after fetch",
         ListPaging::of(S::PageIndex, 2, A::AfterFetch),
         {"2", "3", "4", "5"},
         30},
        // Offset moving with rows from 1 (the recruitment list).
        {"offset, with rows",
         ListPaging::of(S::Offset, 1, A::WithRows),
         {"10", "20", "30", "30"},
         30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // pageStarts() reads the whole log, so requests of the case before must be gone.
        server->log().clear();
        {
            std::lock_guard lock(mutex);
            pages = {10, 10, 0, 0};
            served = 0;
        }
        show(c.paging);
        for (int i = 0; i < 4; ++i)
            loadOnePage();
        EXPECT_EQ(pageStarts(), c.starts);
        EXPECT_EQ(screen->rows().size(), c.rows);
        // pageNum carries the page size and not a page number, so it stays 10 while PageStart
        // moves. The address's own method key has to survive the added ones.
        for (const auto& request : server->log().entriesForPath("/list.ashx")) {
            EXPECT_EQ(request.queryValue("pageNum"), "10");
            EXPECT_EQ(request.queryValue("method"), "m");
        }
        // The list keeps offering more after empty pages.
        EXPECT_TRUE(screen->canLoadMore());
        EXPECT_TRUE(screen->listFooterView()->infoLabel()->isHidden());
    }
}

TEST_F(DistrictListTest, NewRowsFollowTheOldOnesInServerOrder) {
    pages = {3};
    show(ListPaging::of(ListPaging::Start::PageIndex, 2, ListPaging::Advance::WithRows));
    loadOnePage();
    // Ten filled rows and three new ones: index 9 is the last old row, index 10 the first new one.
    ASSERT_EQ(screen->rows().size(), 13u);
    EXPECT_EQ(screen->rows()[9]["title"].text(), "row 9");
    EXPECT_EQ(screen->rows()[10]["title"].text(), "more 0");
    EXPECT_EQ(screen->rows()[12]["title"].text(), "more 2");
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 13);
}

TEST_F(DistrictListTest, FooterSpinsForTwoSecondsPlusTheReadThenStops) {
    pages = {10};
    show(ListPaging{});
    ASSERT_TRUE(pullUp());
    auto spinner = screen->listFooterView()->activityIndicator();
    EXPECT_TRUE(spinner->isAnimating());
    // The pull took under 0.8 s since the load began.
    advance(1.2);
    EXPECT_TRUE(server->log().entriesForPath("/list.ashx").empty());  // not yet asked
    EXPECT_TRUE(spinner->isAnimating());
    // The load is now at least 2.2 s old, past the step. The default read is synchronous, so
    // request, answer and the footer's stop all fall within this one advance.
    advance(1.0);
    EXPECT_EQ(server->log().entriesForPath("/list.ashx").size(), 1u);
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_FALSE(screen->isLoadingMore());
}

TEST_F(DistrictListTest, AFailedOrUnparsableReadCountsAsAnEmptyPage) {
    show(ListPaging{}, "/broken.ashx?method=m");
    loadOnePage();
    EXPECT_EQ(screen->rows().size(), 10u);
    // The counter stays at its start of 2 because by default it moves only with rows.
    EXPECT_EQ(screen->pageCounter(), 2);
    EXPECT_FALSE(screen->listFooterView()->activityIndicator()->isAnimating());
    EXPECT_TRUE(AlertView::shownAlerts().empty());

    // A server that is gone: the same, without a message.
    server.reset();
    loadOnePage();
    EXPECT_EQ(screen->rows().size(), 10u);
    EXPECT_EQ(screen->state(), PullToRefreshState::Idle);
}

// A failed read differs from an empty page: an empty page still moves the counter under
// BeforeFetch and AfterFetch, a failed one leaves it alone under all three rules and both ways of
// reading.
TEST_F(DistrictListTest, AReadThatFailsOnItsWayMovesNothing) {
    using A = ListPaging::Advance;
    for (ListPaging::Fetch fetch :
         {ListPaging::Fetch::Synchronous, ListPaging::Fetch::Asynchronous}) {
        for (A advance : {A::WithRows, A::BeforeFetch, A::AfterFetch}) {
            // The tens digit is the advance rule, the last digit the way of reading.
            SCOPED_TRACE(static_cast<int>(advance) * 10 + static_cast<int>(fetch));
            ListPaging paging = ListPaging::of(ListPaging::Start::Offset, 1, advance);
            paging.fetch = fetch;
            paging.stopAtRows = 10;  // would end the list at once were the failure a page
            show(paging, "/failing.ashx?method=m", {}, 3);
            server->log().clear();
            loadOnePage();
            loadOnePage();
            EXPECT_EQ(screen->pageCounter(), 1);
            EXPECT_EQ(screen->rows().size(), 3u);
            EXPECT_TRUE(screen->canLoadMore());
            std::vector<std::string> starts;
            for (const auto& request : server->log().entriesForPath("/failing.ashx"))
                starts.push_back(request.queryValue("PageStart"));
            // The same page asked again.
            const char* first = advance == A::BeforeFetch ? "20" : "10";
            EXPECT_EQ(starts, (std::vector<std::string>{first, first}));
        }
    }
}

TEST_F(DistrictListTest, TheTableIsTheBaseOwnAndOnlyRowsInRangeReachTheScreen) {
    show(ListPaging{}, "/list.ashx?method=m", {}, 3);
    auto table = screen->tableView();
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(*table, {0, 2}), 44);
    EXPECT_NE(screen->rowAt(2), nullptr);
    EXPECT_EQ(screen->rowAt(3), nullptr);
    EXPECT_EQ(screen->rowAt(-1), nullptr);
    // With three rows only 0 and 2 of these five are in range, so the screen's didSelectRow hears
    // of those two alone.
    for (int row : {-1, 0, 2, 3, 99})
        screen->tableViewDidSelectRowAtIndexPath(*table, {0, row});
    EXPECT_EQ(screen->selected, (std::vector<int>{0, 2}));
    // Row 7 does not exist, yet the table must still be given a cell and not null.
    EXPECT_NE(screen->tableViewCellForRowAtIndexPath(*table, {0, 7}), nullptr);
}

TEST_F(DistrictListTest, ReplacedKeysTakeThePlaceOfTheListAddressOwn) {
    ListPaging paging;
    paging.keys = ListPaging::Keys::Replace;
    paging.advance = ListPaging::Advance::AfterFetch;
    pages = {10};
    show(paging, "/list.ashx?method=m&name=x&pageNum=10&PageStart=1");
    // Only the value of PageStart changes; the order of the keys stays. Asking for page 7 does not
    // move the counter, as the load below still requests page 2.
    EXPECT_EQ(screen->nextPageUrl(7),
              server->baseUrl() + "/list.ashx?method=m&name=x&pageNum=10&PageStart=7");
    loadOnePage();
    auto requests = server->log().entriesForPath("/list.ashx");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/list.ashx?method=m&name=x&pageNum=10&PageStart=2");

    // Without Replace the paging keys go at the end, even if the address already has one of them:
    // pageNum appears twice, first 5 and then 10. This screen is never shown, so its host is not
    // contacted.
    ListPaging appended;
    auto other = std::make_shared<ListScreen>(appended, "http://h/l.ashx?a=1&pageNum=5");
    EXPECT_EQ(other->nextPageUrl(3), "http://h/l.ashx?a=1&pageNum=5&pageNum=10&PageStart=3");
}

TEST_F(DistrictListTest, TheStopRuleTurnsLoadingOffAndShowsTheFooterLabel) {
    ListPaging paging;
    paging.stopAtRows = 15;
    // 10 + 4 = 14 rows stay below the limit of 15, so loading goes on; 14 + 4 = 18 reach it and
    // loading stops. The rows beyond 15 are kept.
    pages = {4, 4};
    show(paging);
    loadOnePage();
    EXPECT_TRUE(screen->canLoadMore());
    EXPECT_TRUE(screen->listFooterView()->infoLabel()->isHidden());
    loadOnePage();
    EXPECT_EQ(screen->rows().size(), 18u);
    EXPECT_FALSE(screen->canLoadMore());
    EXPECT_FALSE(screen->listFooterView()->infoLabel()->isHidden());
    // No more loads are started.
    drag(400, 150);
    EXPECT_FALSE(screen->isLoadingMore());
}

TEST_F(DistrictListTest, AsynchronousReadsAppendWhenTheAnswerArrives) {
    ListPaging paging;
    paging.fetch = ListPaging::Fetch::Asynchronous;
    pages = {10, 0};
    show(paging);
    loadOnePage();
    loadOnePage();
    // The second request asks for 3, so the counter had moved when the first page's rows arrived.
    // The second page is empty and leaves 20 rows.
    EXPECT_EQ(pageStarts(), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(screen->rows().size(), 20u);
}

TEST_F(DistrictListTest, PullDownShowsTheHeaderTextsAndOnlyRedrawsTheRows) {
    for (const auto& texts : {core::ListHeaderTexts::chinese(), core::ListHeaderTexts::english()}) {
        SCOPED_TRACE(texts.loading);
        server->log().clear();
        // Rows enough to fill the table, so that a pull down asks for no more.
        show(ListPaging{}, "/list.ashx?method=m", texts, 30);
        auto header = screen->listHeaderView();
        ASSERT_TRUE(header);

        // A short pull: "pull" and nothing happens on release.
        down({160, 100});
        // A pull of 50 points stays short of the release point; the one of 350 points further down
        // goes past it.
        moveTo({160, 100}, {160, 150}, 10, 0.02);
        EXPECT_EQ(header->titleLabel()->text(), texts.pull);
        move({160, 150}, 0.2);
        up({160, 150});
        EXPECT_FALSE(screen->isRefreshing());

        settle(1);
        down({160, 100});
        moveTo({160, 100}, {160, 450}, 20, 0.02);
        EXPECT_EQ(header->titleLabel()->text(), texts.release);
        move({160, 450}, 0.2);
        up({160, 450});
        ASSERT_TRUE(screen->isRefreshing());
        EXPECT_EQ(header->titleLabel()->text(), texts.loading);
        EXPECT_TRUE(header->activityIndicator()->isAnimating());
        // 1.9 s is just before the end of the 2-second step, and the 0.2 s after it go just past.
        advance(1.9);
        EXPECT_TRUE(screen->isRefreshing());
        advance(0.2);
        EXPECT_FALSE(screen->isRefreshing());
        EXPECT_FALSE(header->activityIndicator()->isAnimating());
        EXPECT_EQ(screen->rows().size(), 30u);
        settle(1);
        // Once the refresh has ended and the table has settled, no room for the header may remain
        // above the rows.
        EXPECT_DOUBLE_EQ(screen->tableView()->contentInset().top, 0);
        EXPECT_EQ(server->log().size(), 0u);  // the server is not asked
    }
}

TEST_F(DistrictListTest, AScreenThatGoesAwayGetsNoStepAndNoPage) {
    for (auto fetch : {ListPaging::Fetch::Synchronous, ListPaging::Fetch::Asynchronous}) {
        ListPaging paging;
        paging.fetch = fetch;
        server->log().clear();
        pages = {10};
        served = 0;
        show(paging);
        ASSERT_TRUE(pullUp());
        // A weak pointer does not keep the screen alive, so it shows whether a waiting step or a
        // running request still holds it.
        std::weak_ptr<ListScreen> gone = screen;
        if (fetch == ListPaging::Fetch::Asynchronous) {
            // The read is out when the screen goes.
            server->switches().set("/list.ashx", {.delaySeconds = 0.5});
            advance(2.01);
            ASSERT_TRUE(waitUntil([&] { return server->log().size() >= 1; }));
        }
        // The window and the fixture both hold the screen, so both must let go before it can be
        // destroyed.
        window.reset();
        screen.reset();
        EXPECT_TRUE(gone.expired());
        // Three seconds carry the clock past the step that was still waiting. The condition after
        // it is never true, so that call simply waits 0.8 s, longer than the delayed answer's 0.5
        // s.
        advance(3);
        waitUntil([] { return false; }, 0.8);
        // In the synchronous round the screen went before its step, so no request may appear. The
        // asynchronous round had already sent one, so its log is not empty.
        if (fetch == ListPaging::Fetch::Synchronous) {
            EXPECT_TRUE(server->log().entriesForPath("/list.ashx").empty());
        }
        server->switches().clear();
    }
}

}  // namespace
