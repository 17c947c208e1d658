// The service hall against the sample site: the first request and the table, rows, the
// page-index paging (PageStart 2, 3, 4, and 4 again after an empty page), the item page.

#include "features/servicehall/QKserviceHallViewController.h"

#include "core/ui/kit/WaitView.h"
#include "features/servicehall/QKserviceHallDetailViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/web/WebView.h"
#include "tests/features/FeatureScreenFixture.h"

namespace {

using namespace platform;
using features::QKserviceHallDetailViewController;
using features::QKserviceHallViewController;

// Drives the service hall screen and its item page against a test server, comparing the requests
// the server logged with the rows and views that result. The hall tests build the screen, wait for
// its table or for the wait view to go, and then pull up, tap a row or call the screen's own
// methods. They share one pointer to the screen, so open() has to run before loadOnePage() has
// anything to pull. The last test stands outside the fixture because it only builds an item page
// from a dictionary and reads its date text.
class ServiceHallTest : public featuretest::FeatureScreenTest {
  protected:
    // The table is built only when the first answer comes, so waiting for a non-null tableView()
    // also waits for that answer. The forced layout lets the tests ask for row views straight
    // away.
    void open() {
        hall = std::make_shared<QKserviceHallViewController>();
        showRoot(hall);
        ASSERT_TRUE(waitUntil([&] { return hall->tableView() != nullptr; }));
        settle();
        hall->tableView()->layoutIfNeeded();
    }
    void loadOnePage() {
        ASSERT_TRUE(pullUpUntilLoading(*hall));
        // The step delay plus 0.01 s puts the delayed page read past its due time and not exactly
        // on it, so isLoadingMore() can be expected to be false right after.
        advance(core::DistrictListViewController::kStepDelaySeconds + 0.01);
        ASSERT_FALSE(hall->isLoadingMore());
        settle(0.5);
    }
    // The text of the row's title label (the label inside the row's container).
    static std::string rowTitle(const std::shared_ptr<TableViewCell>& cell) {
        // Looks exactly two levels down, content view and then container, and takes the first
        // label it meets. A label placed directly in the content view is passed over.
        for (const auto& container : cell->contentView()->subviews())
            for (const auto& view : container->subviews())
                if (auto label = std::dynamic_pointer_cast<Label>(view))
                    return label->text();
        // Without a label at that depth the result is an empty string, so a comparison with a real
        // title fails in the ordinary way.
        return {};
    }

    std::shared_ptr<QKserviceHallViewController> hall;
};

TEST_F(ServiceHallTest, AFirstRequestThatBringsNoAnswerBuildsNoList) {
    for (devserver::Switches fault :
         {devserver::Switches{.notJson = true}, devserver::Switches{.closeEarly = true}}) {
        // The fault must be set before the screen is built and shown, because that is what sends
        // the first request.
        server->switches().set("/qeltAPI/SelectMessage/Publiclist.ashx", fault);
        hall = std::make_shared<QKserviceHallViewController>();
        showRoot(hall);
        // open() is no use here, since it waits for a table that does not come. The wait view
        // going away is the sign that the request has ended.
        ASSERT_TRUE(waitUntil([&] { return !hall->view()->viewWithTag(core::kWaitViewTag); }));
        settle();
        EXPECT_EQ(hall->tableView(), nullptr);
        EXPECT_TRUE(hall->arr_content().empty());
    }
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

TEST_F(ServiceHallTest, FirstAnswerFillsANewTableUnderTheTitleBar) {
    open();
    auto requests = requestsTo("Publiclist.ashx");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("method"), "Publiclist");
    EXPECT_EQ(requests[0].queryValue("id"), "服务大厅");
    // The first request carries no page index at all. The parameter appears with the first
    // pull-up, which asks for page 2.
    EXPECT_FALSE(requests[0].hasQuery("PageStart"));
    EXPECT_EQ(hall->arr_content().size(), 10u);
    EXPECT_EQ(hall->view()->viewWithTag(core::kWaitViewTag), nullptr);
    EXPECT_EQ(hall->tableView()->frame(), Rect(0, 0, 320, hall->view()->bounds().height()));
    EXPECT_EQ(hall->tableView()->superview(), hall->view());
    ASSERT_TRUE(hall->titleLabel());
    EXPECT_EQ(hall->titleLabel()->text(), "服务大厅");
    EXPECT_TRUE(hall->listHeaderView());
    EXPECT_TRUE(hall->listFooterView());

    auto cell = hall->tableView()->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().height(), 55);
    EXPECT_EQ(cell->reuseIdentifier(), "SimpleTableIdentifier");
    EXPECT_EQ(cell->accessoryType(), TableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_EQ(rowTitle(cell), hall->arr_content()[1]["title"].text());
    // A row index beyond the rows shows row 0's title; every row view is new.
    auto beyond = hall->tableViewCellForRowAtIndexPath(*hall->tableView(), {0, 99});
    EXPECT_EQ(rowTitle(beyond), hall->arr_content()[0]["title"].text());
    // Asking the screen directly for row 1 gives another object than the one the table holds, so
    // the reuse identifier does not mean that a row view is reused.
    EXPECT_NE(hall->tableViewCellForRowAtIndexPath(*hall->tableView(), {0, 1}), cell);
}

TEST_F(ServiceHallTest, LoadMoreAsksPageIndexesAndRepeatsTheEmptyPage) {
    open();
    // The counter holds the page to ask next, so it is already 2 when only the first page has been
    // read.
    EXPECT_EQ(hall->selectNum(), 2);
    // 23 items: pages of 10, 10, 3, then nothing.
    std::vector<std::size_t> rows;
    // The count goes 10 + 10 = 20, then 20 + 3 = 23, and stays there. The counter moves to 3 and 4
    // after the pages that bring rows; the empty page 4 leaves it alone, so the last pull-up asks
    // for 4 again.
    for (int i = 0; i < 4; ++i) {
        loadOnePage();
        rows.push_back(hall->arr_content().size());
    }
    EXPECT_EQ(pageStarts("Publiclist.ashx"), (std::vector<std::string>{"", "2", "3", "4", "4"}));
    EXPECT_EQ(rows, (std::vector<std::size_t>{20, 23, 23, 23}));
    EXPECT_EQ(hall->selectNum(), 4);
    // Neither the short page nor the empty ones end the paging; a further pull-up stays possible.
    EXPECT_TRUE(hall->canLoadMore());
    for (const auto& request : requestsTo("Publiclist.ashx"))
        EXPECT_EQ(request.queryValue("id"), "服务大厅");
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

TEST_F(ServiceHallTest, ARowOpensItsItemPage) {
    open();
    auto row = hall->arr_content()[2].dictionary();
    tapAt(centreOf(*hall->tableView()->cellForRowAtIndexPath({0, 2})));
    settle();
    auto page =
        std::dynamic_pointer_cast<QKserviceHallDetailViewController>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->str_html(), row["url"].text());
    EXPECT_EQ(page->titleLabel()->text(), row["title"].text());
    EXPECT_EQ(page->barTitleLabel()->text(), "详情");
    // The date line: 160 wide at x 80, the server date as yyyy-MM-dd.
    const std::string date = row["date"].text();  // "yyyy/MM/dd HH:mm:ss"
    // The first ten characters are the date: "2013/05/06 09:05:03" gives "2013/05/06", which
    // becomes "2013-05-06".
    std::string shown = date.substr(0, 10);
    std::replace(shown.begin(), shown.end(), '/', '-');
    EXPECT_EQ(page->greyLineLabel()->text(), shown);
    EXPECT_EQ(page->greyLineLabel()->frame().x(), 80);
    EXPECT_EQ(page->greyLineLabel()->frame().width(), 160);
    // The web view reaches the bottom of the page's view as it was loaded (the application
    // frame; the news detail page keeps 44 points free there).
    double header = page->headerView()->frame().height();
    double loaded = Screen::main().applicationFrame().height();
    // The web view begins where the header ends and takes the rest of the loaded height, so the
    // two meet without a gap or an overlap.
    EXPECT_EQ(page->webView()->frame(), Rect(0, header, 320, loaded - header));
    ASSERT_TRUE(waitUntil([&] { return !page->webView()->isLoading(); }));
    EXPECT_EQ(page->webView()->request().url, row["url"].text());
    EXPECT_EQ(page->view()->viewWithTag(core::kWaitViewTag), nullptr);

    // An index outside the rows opens nothing.
    nav->popViewControllerAnimated(false);
    settle();
    // No row can be tapped for these indexes, so the selection method is called directly, once
    // past the ten rows and once below zero.
    hall->selectSpecificRow(99);
    hall->selectSpecificRow(-1);
    settle();
    EXPECT_EQ(nav->topViewController(), hall);
}

TEST_F(ServiceHallTest, AnEmptyOrMissingListShowsAnEmptyTable) {
    struct Case {
        const char* name;
        const char* body;
    };
    // The third case has a list, but its elements are a number, a string and a null. None of them
    // is a dictionary, and none becomes a row.
    for (const auto& c : {Case{"empty datas", R"({"error":0,"errormsg":"","datas":[]})"},
                          Case{"no datas", R"({"error":0,"errormsg":""})"},
                          Case{"rows of another kind", R"({"error":0,"datas":[1,"x",null]})"}}) {
        SCOPED_TRACE(c.name);
        // The handler captures this string by value, so the body it sends does not depend on the
        // loop variable.
        std::string body = c.body;
        server->route(
            "POST", "/qeltAPI/SelectMessage/Publiclist.ashx",
            [body](const devserver::Request&, devserver::Response& r) { r.setJson(body); });
        // open() succeeds here because an answer did arrive: the table is built even with no rows,
        // unlike after a failed request.
        open();
        EXPECT_EQ(hall->view()->viewWithTag(core::kWaitViewTag), nullptr);
        EXPECT_TRUE(hall->arr_content().empty());
        EXPECT_EQ(hall->tableView()->numberOfRowsInSection(0), 0);
        EXPECT_TRUE(AlertView::shownAlerts().empty());
    }
}

TEST(ServiceHallItemPage, ADateOutsideTheServerFormatShowsAnEmptyLine) {
    struct Case {
        const char* date;
        const char* shown;
    };
    // Only the full date and time is accepted. The bare "2013-05-06" gives an empty text although
    // it already looks like the wanted result.
    for (const auto& c :
         {Case{"2013/05/06 09:05:03", "2013-05-06"}, Case{"2013-05-06", ""}, Case{"", ""}}) {
        QKserviceHallDetailViewController page(Dictionary{{"title", "t"}, {"date", c.date}});
        EXPECT_EQ(page.titleTime(), c.shown) << c.date;
    }
}

}  // namespace
