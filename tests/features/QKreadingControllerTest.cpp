// The reading list against the sample site (23 books): the first request with pageNum, the more
// button's PageStart 2 and 3 without it, the short page that ends the list and the alert after
// it, a failed request that moves nothing, the row views, and the book page's address.

#include "features/reading/QKreadingController.h"

#include "core/ui/kit/WaitView.h"
#include "core/ui/widgets/UrlImageView.h"
#include "features/reading/QKreadingDetailViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/web/WebView.h"
#include "tests/features/FeatureScreenFixture.h"

namespace {

using namespace platform;
using features::QKreadingController;
using features::QKreadingDetailViewController;

class ReadingListTest : public featuretest::FeatureScreenTest {
  protected:
    // The list is the root controller here, so a book page pushed later makes two controllers. The
    // ASSERT_ inside leaves just this function when it fails; the test that called open() carries
    // on.
    void open() {
        list = std::make_shared<QKreadingController>();
        showRoot(list);
        ASSERT_TRUE(waitUntil([&] { return !list->arrContent().empty(); }));
        settle();
    }
    // Taps the more button and waits for its answer (or for the overlay to go).
    void more() {
        // The action is sent directly instead of tapping. The button sits in the table's footer,
        // below ten rows of 83 points, so it starts 830 points down and would first have to be
        // scrolled into view.
        list->moreButton()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
        // The overlay's absence ends the wait for an answer and for a failure alike. When the list
        // has ended, nothing is asked, no overlay is up and the wait returns at once.
        waitUntil([&] { return list->view()->viewWithTag(core::kWaitViewTag) == nullptr; });
        settle(0.1);
    }
    std::vector<std::string> pageNums() {
        std::vector<std::string> values;
        // A request without pageNum is recorded as "-", so that a missing parameter cannot be
        // mistaken for one sent empty.
        for (const auto& request : requestsTo("BooksList.ashx"))
            values.push_back(request.hasQuery("pageNum") ? request.queryValue("pageNum") : "-");
        return values;
    }

    std::shared_ptr<QKreadingController> list;
};

TEST_F(ReadingListTest, PagesToTheEndThenSaysThereIsNoMore) {
    open();
    EXPECT_EQ(list->arrContent().size(), 10u);
    // currentPage is the page to ask for next: 2 once the first has arrived, and 4 after three
    // pages.
    EXPECT_EQ(list->currentPage(), 2);
    EXPECT_EQ(list->titleLabel()->text(), "书香阅读");
    EXPECT_EQ(list->view()->viewWithTag(core::kWaitViewTag), nullptr);
    EXPECT_EQ(list->tableView()->frame(),
              Rect(0, 0, 320, Screen::main().applicationFrame().height() - 44));
    EXPECT_EQ(list->tableView()->tableFooterView()->frame().size, Size(320, 50));
    EXPECT_EQ(list->moreButton()->frame(), Rect(20, 8, 280, 35));

    // The 23 books come as 10, 10 and 3. A full page leaves the list open, so after 20 books the
    // end is not yet known; the page of 3 is the one that closes it.
    more();
    EXPECT_EQ(list->arrContent().size(), 20u);
    EXPECT_FALSE(list->contentEnd());
    more();  // the 3 last books: the list ends
    EXPECT_EQ(list->arrContent().size(), 23u);
    EXPECT_TRUE(list->contentEnd());
    EXPECT_EQ(list->currentPage(), 4);
    // Reaching the end is silent. The alert comes with the next tap, when the reader asks for more
    // and there is none.
    EXPECT_TRUE(AlertView::shownAlerts().empty());

    more();  // nothing is asked any more
    // Four pages' worth of asking gave three requests: the last tap was answered from contentEnd
    // without going to the server.
    EXPECT_EQ(pageStarts("BooksList.ashx"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(pageNums(), (std::vector<std::string>{"10", "-", "-"}));
    for (const auto& request : requestsTo("BooksList.ashx"))
        EXPECT_EQ(request.queryValue("method"), "bookslist");
    settle();
    auto alerts = AlertView::shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, "无更多内容");
    EXPECT_EQ(list->view()->viewWithTag(core::kWaitViewTag), nullptr);
}

TEST_F(ReadingListTest, AFailedRequestMovesNothingAndTheSamePageIsAskedAgain) {
    open();
    // The connection is closed early for one request, so the first tap below fails and the second
    // reaches a working server.
    server->switches().set("/qeltAPI/SelectMessage/BooksList.ashx",
                           {.closeEarly = true, .times = 1});
    more();
    EXPECT_EQ(list->view()->viewWithTag(core::kWaitViewTag), nullptr);
    // The page number moves on with an answer, not with the request. It is still 2 after the
    // failure, so the next tap asks for page 2 again and the starts read 1, 2, 2. Counting up when
    // sending would have skipped ten books.
    EXPECT_EQ(list->currentPage(), 2);
    EXPECT_FALSE(list->contentEnd());
    EXPECT_EQ(list->arrContent().size(), 10u);
    more();
    EXPECT_EQ(list->arrContent().size(), 20u);
    EXPECT_EQ(pageStarts("BooksList.ashx"), (std::vector<std::string>{"1", "2", "2"}));
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

TEST_F(ReadingListTest, AShortFirstPageEndsTheListAtOnce) {
    // The route is replaced before the list is shown, because showing it sends the first request.
    // An empty page is shorter than a full one, so the list ends with no rows.
    server->route("POST", "/qeltAPI/SelectMessage/BooksList.ashx",
                  [](const devserver::Request&, devserver::Response& r) {
                      r.setJson(R"({"error":0,"errormsg":"","datas":[]})");
                  });
    // open() cannot be used here: it waits for rows, and this answer brings none. The end flag is
    // the sign that the answer has arrived.
    list = std::make_shared<QKreadingController>();
    showRoot(list);
    ASSERT_TRUE(waitUntil([&] { return list->contentEnd(); }));
    more();
    settle();
    ASSERT_EQ(AlertView::shownAlerts().size(), 1u);
    // Still the one request from opening. The tap on the more button brought the alert and asked
    // nothing.
    EXPECT_EQ(requestsTo("BooksList.ashx").size(), 1u);
}

TEST_F(ReadingListTest, ARowShowsCoverTitleAndArrowAndOpensTheBookPage) {
    open();
    auto cell = list->tableView()->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().height(), 83);
    EXPECT_EQ(cell->reuseIdentifier(), "SimpleTableIdentifier");
    // After the cell's own (empty) text label: the background, then the cover.
    auto subviews = cell->contentView()->subviews();
    // The count is asserted before the subviews are taken by position, as a shorter list would
    // make the indexing below run past its end.
    ASSERT_EQ(subviews.size(), 3u);
    EXPECT_EQ(cell->textLabel()->text(), "");
    auto background = std::dynamic_pointer_cast<ImageView>(subviews[1]);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->frame(), Rect(0, 0, 320, 83));
    auto cover = std::dynamic_pointer_cast<core::UrlImageView>(subviews[2]);
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->frame(), Rect(3, 3, 60, 77));
    ASSERT_EQ(background->subviews().size(), 2u);
    auto title = std::dynamic_pointer_cast<Label>(background->subviews()[0]);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), list->arrContent()[1]["title"].text());
    // The title sits between cover and arrow: the cover ends at 3 + 60 = 63, the title runs from
    // 68 to 288 and the arrow starts at 302. Vertically it covers 5 to 78 of the row's 83 points,
    // which leaves 5 above and below.
    EXPECT_EQ(title->frame(), Rect(68, 5, 220, 73));
    EXPECT_EQ(background->subviews()[1]->frame(), Rect(302, 33.5, 9, 15));

    const auto row = list->arrContent()[1].dictionary();
    list->tableViewDidSelectRowAtIndexPath(*list->tableView(), {0, 1});
    // Row 99 lies beyond the ten loaded rows and has to be ignored. The check for two controllers
    // below covers it: a second push would make three.
    list->tableViewDidSelectRowAtIndexPath(*list->tableView(), {0, 99});  // nothing
    settle();
    auto page = std::dynamic_pointer_cast<QKreadingDetailViewController>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_EQ(page->titleLabel()->text(), "简介信息");
    EXPECT_EQ(page->webView()->frame(),
              Rect(0, 0, 320, Screen::main().applicationFrame().height() - 44));
    ASSERT_TRUE(waitUntil([&] { return !page->webView()->isLoading(); }));
    EXPECT_EQ(page->webView()->request().url,
              server->baseUrl() + "/qeltAPI" + row["detailurl"].text());
    EXPECT_EQ(page->view()->viewWithTag(core::kWaitViewTag), nullptr);
}

// A plain test without the fixture, since pageAddress is static and needs neither a screen nor a
// server. It sets the district's address in the current settings by itself.
TEST(ReadingBookPage, AnAddressThatFormsNoWebUrlLoadsNothing) {
    Settings settings;
    settings.district_base_url = "http://district.example";
    core::setCurrentSettings(settings);
    EXPECT_EQ(QKreadingDetailViewController::pageAddress("/Book/b1.html"),
              "http://district.example/qeltAPI/Book/b1.html");
    // An address that cannot be used comes back as an empty string. The path can be the cause,
    // with raw Chinese text here and a space in the next line, and so can the base, whose ftp
    // scheme is refused below even with a good path.
    EXPECT_EQ(QKreadingDetailViewController::pageAddress("/Book/第一.html"), "");
    EXPECT_EQ(QKreadingDetailViewController::pageAddress("/a b.html"), "");
    settings.district_base_url = "ftp://district.example";
    core::setCurrentSettings(settings);
    EXPECT_EQ(QKreadingDetailViewController::pageAddress("/Book/b1.html"), "");
    // The settings are shared by the whole process, so the defaults are put back; otherwise later
    // tests would start with the ftp address.
    core::setCurrentSettings({});
}

}  // namespace
