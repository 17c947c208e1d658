// The district newspaper list against the sample site: the first request and the row views,
// the page-index paging with its 50/51-row rule, an error answer, the tap rules, and a screen
// left and opened again while a page downloads (one request, the new rows show it running).

#include "features/newspaper/QKhightechNewsPaperViewController.h"

#include "features/newspaper/DownBtn.h"
#include "features/newspaper/NewspaperDownloadManager.h"
#include "features/newspaper/PageFileName.h"
#include "features/newspaper/QKnewspaperDetailViewController.h"
#include "platform/foundation/Files.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/features/FeatureScreenFixture.h"

namespace {

using namespace platform;
using features::DownBtn;
using features::NewspaperDownloadManager;
using features::QKhightechNewsPaperViewController;
using Screen = QKhightechNewsPaperViewController;

// The fixture owns the download manager and hands it to each screen it opens. Tests tap a row's
// button, then compare the views found by tag with the manager's state and the server's log.
// Because the manager is not the screen's own, a download can go on while the screen is dropped
// and built anew.
class NewspaperListTest : public featuretest::FeatureScreenTest {
  protected:
    void SetUp() override {
        FeatureScreenTest::SetUp();
        // A new manager for each test, shared by the screens opened within it. That sharing lets a
        // reopened screen find the download still running.
        downloads = std::make_shared<NewspaperDownloadManager>();
    }
    void open() {
        list = std::make_shared<Screen>(downloads);
        showRoot(list);
        // This screen gets a table only from a good answer, so the test of the failing answers
        // cannot use open().
        ASSERT_TRUE(waitUntil([&] { return list->tableView() != nullptr; }));
        settle();
        list->tableView()->layoutIfNeeded();
    }
    void loadOnePage() {
        ASSERT_TRUE(pullUpUntilLoading(*list));
        advance(core::DistrictListViewController::kStepDelaySeconds + 0.01);
        ASSERT_FALSE(list->isLoadingMore());
        settle(0.5);
    }
    // A row's views carry the row number added to a fixed base, so they can be looked up from the
    // list's view without the cell. The result is null for a row that has not been built.
    std::shared_ptr<DownBtn> button(int r) {
        return std::dynamic_pointer_cast<DownBtn>(
            list->view()->viewWithTag(r + Screen::kButtonTag));
    }
    std::string imageOf(int r) {
        auto b = button(r);
        auto image = b ? b->imageForState(ControlState::Normal) : nullptr;
        return image ? image->sourceName() : "<none>";
    }
    // Needs a row that is already built, since the view found is used without a check.
    double areaAlpha(int r) {
        return list->view()->viewWithTag(r + Screen::kProgressAreaTag)->alpha();
    }
    // Sends the button's event directly, with no touch position involved. The row has to be built
    // here too.
    void tap(int r) { button(r)->sendActionsForControlEvents(ControlEvents::TouchUpInside); }
    // The name under which the manager tracks the page's progress, and also the name of the
    // finished file.
    std::string fileOf(int r) { return features::pageFileName(list->cellArrContent()[r]); }
    std::size_t pageRequests(int r) {
        // The log is searched by path, so the server's base address is cut off the front. This
        // works only for pages that the test server itself delivers.
        std::string url = list->cellArrContent()[r]["loadurl"].text();
        return log().entriesForPath(url.substr(server->baseUrl().size())).size();
    }
    // Stretches each page's body over 3 seconds, so that a tap can still find the download
    // running.
    void slowPages() { server->switches().set("/newspaper/*", {.slowBodySeconds = 3}); }

    std::shared_ptr<NewspaperDownloadManager> downloads;
    std::shared_ptr<Screen> list;
};

TEST_F(NewspaperListTest, FirstPageBuildsTheRowsOfThePages) {
    open();
    auto requests = requestsTo("NewspaperList.ashx");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("method"), "NewspaperList");
    EXPECT_EQ(requests[0].queryValue("pageNum"), "10");
    // Pages are counted from 1 here, not by row offset. Once the first has arrived, pageIndex
    // already names the next one to ask for, hence the 2 below.
    EXPECT_EQ(requests[0].queryValue("PageStart"), "1");
    EXPECT_EQ(list->cellArrContent().size(), 10u);
    EXPECT_EQ(list->pageIndex(), 2);
    EXPECT_EQ(list->titleLabel()->text(), "高新区报");
    // The table starts 8 below the top and is 8 shorter, so its lower edge still meets that of the
    // view.
    EXPECT_EQ(list->tableView()->frame(), Rect(0, 8, 320, list->view()->bounds().height() - 8));

    auto cell = list->tableView()->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().height(), 50);
    // The identifier names the row itself, so a dequeued cell can only return to the same row,
    // where the tags of its views still fit.
    EXPECT_EQ(cell->reuseIdentifier(), "section=0,row=1");
    const auto& row = list->cellArrContent()[1];
    auto area = list->view()->viewWithTag(1 + Screen::kProgressAreaTag);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->frame(), Rect(0, 0, 280, 44));
    EXPECT_EQ(area->alpha(), 0.0);
    // Searched from the area and not from the list, which shows that the bar lies inside it and is
    // hidden along with it.
    auto bar =
        std::dynamic_pointer_cast<ProgressView>(area->viewWithTag(1 + Screen::kProgressBarTag));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame(), Rect(15, 35, 175, 1));
    auto size = std::dynamic_pointer_cast<Label>(area->viewWithTag(1 + Screen::kSizeLabelTag));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->text(), " 0 M/0 M");
    EXPECT_EQ(button(1)->frame(), Rect(265, 3, 60, 43));
    EXPECT_EQ(imageOf(1), "bt_download_n.png");
    // The title label is searched for by its text among all labels of the cell; one match is
    // enough.
    bool titled = false;
    for (const auto& sub : cell->contentView()->subviews())
        if (auto label = std::dynamic_pointer_cast<Label>(sub))
            titled = titled ||
                     label->text() == "第" + row["periodical"].text() + "版" + row["time"].text();
    EXPECT_TRUE(titled);
}

TEST_F(NewspaperListTest, StopsOfferingMoreFromFiftyOneRows) {
    // Two totals on either side of the limit: 50 rows still offer more, 51 do not.
    for (int total : {50, 51}) {
        SCOPED_TRACE(total);
        server->route("*", "/qeltAPI/SelectMessage/NewspaperList.ashx",
                      [total](const devserver::Request& request, devserver::Response& r) {
                          // atoi gives 0 for a missing or unreadable number, which is raised to
                          // page 1.
                          int page =
                              std::max(1, std::atoi(request.queryValue("PageStart").c_str()));
                          std::string rows;
                          // Page 6 covers rows 50 to 59, cut at the total: none when it is 50, and
                          // just row 50 when it is 51.
                          for (int i = (page - 1) * 10; i < std::min(total, page * 10); ++i)
                              rows += std::string(rows.empty() ? "" : ",") + R"({"periodical":")" +
                                      std::to_string(i) +
                                      R"(","time":"t","title":"x","loadurl":"http://h/a.pdf"})";
                          r.setJson(R"({"error":0,"errormsg":"","datas":[)" + rows + "]}");
                      });
        open();
        // Four pulls lead from 10 rows to 50, and more must be on offer before each of them.
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(list->canLoadMore()) << list->cellArrContent().size();
            loadOnePage();
        }
        EXPECT_EQ(list->cellArrContent().size(), 50u);
        EXPECT_TRUE(list->canLoadMore());
        loadOnePage();
        EXPECT_EQ(list->cellArrContent().size(), static_cast<std::size_t>(total));
        EXPECT_EQ(list->canLoadMore(), total == 50);
        // The index is 2 after the first page and 6 after four pulls. The fifth moves it to 7 only
        // if it brought a row, so with 50 rows it stays on the empty page 6.
        EXPECT_EQ(list->pageIndex(), total == 50 ? 6 : 7);
    }
}

TEST_F(NewspaperListTest, AnErrorAnswerOrNoAnswerLeavesTheScreenWithoutATable) {
    struct Case {
        const char* name;
        devserver::Switches switches;
        std::string body;
    };
    const Case cases[] = {
        {"error 1", {}, R"({"error":1,"errormsg":"x","datas":[]})"},
        {"no answer", {.closeEarly = true}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body = c.body;
        if (!body.empty())
            server->route(
                "POST", "/qeltAPI/SelectMessage/NewspaperList.ashx",
                [body](const devserver::Request&, devserver::Response& r) { r.setJson(body); });
        server->switches().set("/qeltAPI/SelectMessage/NewspaperList.ashx", c.switches);
        // The log is not emptied between the cases, so a new request shows as a rise over this
        // count.
        const auto before = requestsTo("NewspaperList.ashx").size();
        list = std::make_shared<Screen>(downloads);
        showRoot(list);
        ASSERT_TRUE(waitUntil([&] { return requestsTo("NewspaperList.ashx").size() > before; }));
        waitUntil([] { return false; }, 0.3);
        EXPECT_EQ(list->tableView(), nullptr);
        // An alert is tolerated after the error answer but not required; when no answer came there
        // must be none.
        EXPECT_TRUE(AlertView::shownAlerts().empty() || std::string(c.name) == "error 1");
        server->switches().clear();
    }
}

TEST_F(NewspaperListTest, TapsStartPauseContinueAndOpenAFinishedPage) {
    open();
    // Set before the first tap, or the page could be complete before it can be paused.
    slowPages();
    tap(0);
    EXPECT_EQ(imageOf(0), "bt_pause_n.png");
    EXPECT_EQ(areaAlpha(0), 1.0);
    EXPECT_TRUE(button(0)->showProgress);
    // Waits until part of the page has arrived, so that the pause below interrupts a transfer that
    // has really begun.
    ASSERT_TRUE(waitUntil([&] { return downloads->progressOf(fileOf(0))->bytesRead > 0; }));
    // Another row waits while one downloads.
    tap(1);
    EXPECT_EQ(imageOf(1), "bt_download_n.png");
    EXPECT_EQ(pageRequests(1), 0u);
    tap(0);  // pause
    EXPECT_EQ(imageOf(0), "bt_continue_n.png");
    EXPECT_EQ(areaAlpha(0), 1.0);
    EXPECT_FALSE(downloads->isRunning());
    // Lifted before the continue, so the rest of the page comes quickly enough for the wait below.
    server->switches().clear();
    tap(0);  // continue
    EXPECT_EQ(imageOf(0), "bt_pause_n.png");
    ASSERT_TRUE(waitUntil([&] { return !downloads->isRunning(); }));
    EXPECT_EQ(imageOf(0), "bt_reading_n.png");
    EXPECT_EQ(areaAlpha(0), 0.0);
    EXPECT_TRUE(button(0)->downloadSucceed);
    // The tag base alone is the tag of row 0. Its text is tested only for its form and for having
    // left the initial value, so the sizes of the sample pages may change.
    auto size = std::dynamic_pointer_cast<Label>(list->view()->viewWithTag(Screen::kSizeLabelTag));
    EXPECT_TRUE(size->text().ends_with(" M"));
    EXPECT_NE(size->text(), " 0 M/0 M");

    // A finished page opens, also while another page downloads.
    slowPages();
    tap(1);
    ASSERT_TRUE(downloads->isRunning());
    // The same tap that started, paused and continued this row now opens it, because its page is
    // complete.
    tap(0);
    settle();
    auto viewer = std::dynamic_pointer_cast<features::QKnewspaperDetailViewController>(
        nav->topViewController());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->filePath(), NewspaperDownloadManager::documentsPath(fileOf(0)));
    EXPECT_EQ(viewer->titleStr(), list->cellArrContent()[0]["title"].text());
    EXPECT_TRUE(downloads->isRunning());
    // Ends the slow transfer, so the test does not finish with a download still running.
    downloads->pause();
}

TEST_F(NewspaperListTest, LeavingAndOpeningAgainDuringADownloadNeitherLosesNorDoublesIt) {
    open();
    // Longer than in the other tests, since this one transfer has to last through closing the
    // screen, opening it again and seeing its size change.
    server->switches().set("/newspaper/*", {.slowBodySeconds = 8});
    tap(2);
    ASSERT_TRUE(waitUntil([&] { return downloads->progressOf(fileOf(2))->bytesRead > 0; }));
    // Kept as a copy because fileOf reads through the list, which is released next.
    const std::string file = fileOf(2);
    std::weak_ptr<Screen> gone = list;
    // The window and the navigation go as well as the fixture's pointer, so that nothing here
    // keeps the screen alive. That it then expires shows that the running download does not hold
    // it.
    list.reset();
    window.reset();
    nav.reset();
    settle();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(downloads->isRunning());

    open();
    EXPECT_EQ(imageOf(2), "bt_pause_n.png");
    EXPECT_EQ(areaAlpha(2), 1.0);
    EXPECT_EQ(imageOf(3), "bt_download_n.png");
    // The new rows follow the running download.
    auto size =
        std::dynamic_pointer_cast<Label>(list->view()->viewWithTag(2 + Screen::kSizeLabelTag));
    // Already past the initial text, so the new label took over the current progress. The change
    // awaited below shows that it also hears of further progress.
    const std::string before = size->text();
    EXPECT_NE(before, " 0 M/0 M");
    ASSERT_TRUE(waitUntil([&] { return size->text() != before; }));
    // Still a single request: opening the screen again joined the running download and did not
    // start another.
    EXPECT_EQ(pageRequests(2), 1u);
    // A tap on it pauses that download; the next continues it to its end.
    tap(2);
    EXPECT_FALSE(downloads->isRunning());
    EXPECT_EQ(imageOf(2), "bt_continue_n.png");
    server->switches().clear();
    tap(2);
    ASSERT_TRUE(waitUntil([&] { return !downloads->isRunning(); }));
    EXPECT_EQ(imageOf(2), "bt_reading_n.png");
    // One request for the start and one for the continuation. This must be counted before the page
    // is fetched for comparison, as that fetch goes to the same address.
    EXPECT_EQ(pageRequests(2), 2u);
    // A separate fetch of the whole page serves as the measure. The file was put together across a
    // pause, so bytes lost or written twice at the seam would show up here.
    auto whole = HttpRequest::requestWithUrl(list->cellArrContent()[2]["loadurl"].text());
    whole->startSynchronous();
    const Bytes& expected = whole->responseData();
    // A file that cannot be read compares as empty text and fails against the page's content.
    EXPECT_EQ(readFile(NewspaperDownloadManager::documentsPath(file)).valueOr(""),
              std::string(expected.begin(), expected.end()));
}

TEST_F(NewspaperListTest, APausedRowShowsContinueWhenBuiltAgain) {
    open();
    slowPages();
    tap(0);
    ASSERT_TRUE(waitUntil([&] { return downloads->progressOf(fileOf(0))->bytesRead > 0; }));
    tap(0);
    // Has the table build its rows again, so the continue image must come from the state kept for
    // the paused page. The layout pass makes sure the rows are there before they are looked up.
    list->tableView()->reloadData();
    list->tableView()->layoutIfNeeded();
    EXPECT_EQ(imageOf(0), "bt_continue_n.png");
    EXPECT_EQ(areaAlpha(0), 1.0);
}

}  // namespace
