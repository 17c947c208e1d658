// The news centre against the sample site: the opening (banner first, then the district news),
// the channel layouts and their topics, offset paging that moves before every read, rows and
// detail pages, the empty-list alert, and a screen that goes away before its answers.

#include "features/news/XUSortListViewController.h"

#include "core/ui/kit/WaitView.h"
#include "core/ui/widgets/MenuScrollview.h"
#include "core/ui/widgets/TopScrollView.h"
#include "core/ui/widgets/UrlImageView.h"
#include "features/news/QKnewsDetailViewController.h"
#include "features/search/QKsearchNewsViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/web/WebView.h"
#include "tests/features/FeatureScreenFixture.h"

namespace {

using namespace platform;
using features::QKnewsDetailViewController;
using features::XUSortListViewController;

// Runs the news centre against a test server and checks which requests each action causes and what
// the screen shows afterwards. Opening asks the top news first and the district news after its
// answer; a channel tap asks a first page, and a pull-up asks the next offset. Most tests go
// through open(), channel() and loadOnePage(), which act on the shared screen and wait until it is
// quiet. The tests of late answers call didClick() or build the screen themselves, because those
// helpers would wait the race away.
class NewsCentreTest : public featuretest::FeatureScreenTest {
  protected:
    void open() {
        news = std::make_shared<XUSortListViewController>();
        showRoot(news);
        ASSERT_TRUE(waitForAnswer());
    }
    // Waits until the list answer has taken the overlay away.
    bool waitForAnswer() {
        // The result is kept while the screen settles and is laid out, so the frames and rows are
        // ready to read when the caller gets it.
        bool done = waitUntil([&] { return !news->view()->viewWithTag(core::kWaitViewTag); });
        settle(0.5);
        news->tableView()->layoutIfNeeded();
        return done;
    }
    // Calls the selection directly and not through a tap. It ends when the overlay is gone, which
    // also happens after a failed answer, so the fault tests can use it too.
    void channel(int index) {
        news->didClick(index);
        ASSERT_TRUE(waitForAnswer());
    }
    void loadOnePage() {
        ASSERT_TRUE(pullUpUntilLoading(*news));
        // Goes 0.01 s past the step delay, so the page read is due before isLoadingMore() is
        // checked.
        advance(core::DistrictListViewController::kStepDelaySeconds + 0.01);
        ASSERT_FALSE(news->isLoadingMore());
        settle(0.5);
    }
    // One entry for each list request in the log, further pages included. Tests that care about a
    // single action clear the log first.
    std::vector<std::string> topics() {
        std::vector<std::string> out;
        for (const auto& request : requestsTo("newscenter.ashx"))
            out.push_back(request.queryValue("topTiltle"));
        return out;
    }
    double height() { return news->view()->bounds().height(); }

    std::shared_ptr<XUSortListViewController> news;
};

TEST_F(NewsCentreTest, OpeningFillsTheBannerFirstThenTheDistrictNews) {
    open();
    // The district queries in order (the pictures come meanwhile).
    std::vector<devserver::Request> all;
    // The log also holds the requests for pictures; the path prefix leaves only the district
    // queries.
    for (const auto& request : log().entries())
        if (request.path.starts_with("/qeltAPI/SelectMessage/"))
            all.push_back(request);
    // Two requests in a fixed order: the list is asked only after the top news has answered.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].path, "/qeltAPI/SelectMessage/newstop.ashx");
    EXPECT_EQ(all[0].queryValue("x"), "480");
    EXPECT_EQ(all[1].path, "/qeltAPI/SelectMessage/newscenter.ashx");
    EXPECT_EQ(all[1].queryValue("topTiltle"), "区内要闻");
    EXPECT_EQ(all[1].queryValue("x"), "100");
    EXPECT_FALSE(all[1].hasQuery("PageStart"));

    // Six top-news rows: the banner shows five.
    EXPECT_EQ(news->arr_scrollContent().size(), 6u);
    EXPECT_EQ(news->MenuScrollvi()->pageCount(), 5);
    EXPECT_FALSE(news->MenuScrollvi()->isHidden());
    EXPECT_EQ(news->arr_content().size(), 10u);
    EXPECT_EQ(news->titleLabel()->text(), "新闻中心");
    ASSERT_TRUE(news->searchButton());
    EXPECT_EQ(news->topScrollView()->frame(), Rect(0, 0, 320, 35));
    EXPECT_EQ(news->vw_bg()->frame().y(), 35);
    // The table lies in vw_bg, which itself starts at 35. Its top is therefore 35 + 135 = 170
    // points down the screen's view, and a height of height() - 170 ends it at the bottom edge.
    EXPECT_EQ(news->tableView()->frame(), Rect(0, 135, 320, height() - 170));
    EXPECT_EQ(news->tableView()->superview(), news->vw_bg());
    EXPECT_TRUE(AlertView::shownAlerts().empty());

    // The search button opens the keyword search form.
    news->searchButton()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    settle();
    EXPECT_TRUE(
        std::dynamic_pointer_cast<features::QKsearchNewsViewController>(nav->topViewController()));
}

TEST_F(NewsCentreTest, ChannelsHaveTheirFramesTopicsAndBanner) {
    open();
    struct Case {
        int channel;
        const char* topic;  // "" for the headlines, which ask the top news first
        bool bannerHidden;
        double y;
        double heightLess;  // the table's height is the view's less this
    };
    // The headlines come last, so that the way back to them is tried after channel 3 has hidden
    // the banner. Channels 0 and 1 ask the same topic; the top-news request, the table's place and
    // its height tell them apart.
    const Case cases[] = {
        {1, "区内要闻", false, 0, 0},
        {2, "部门公告", false, 0, 30},
        {3, "部门动态", true, 0, 30},
        {0, "区内要闻", false, 135, 170},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        // Cleared for each case, so that the topics and counts below belong to this channel's tap
        // alone.
        log().clear();
        channel(c.channel);
        EXPECT_EQ(news->countS(), c.channel);
        EXPECT_EQ(topics(), std::vector<std::string>{c.topic});
        EXPECT_EQ(requestsTo("newstop.ashx").size(), c.channel == 0 ? 1u : 0u);
        EXPECT_EQ(news->MenuScrollvi()->isHidden(), c.bannerHidden);
        EXPECT_EQ(news->tableView()->frame(), Rect(0, c.y, 320, height() - c.heightLess));
        EXPECT_FALSE(news->arr_content().empty());
    }
    // Choosing the headlines again appends the top news; the banner keeps its first five.
    EXPECT_EQ(news->arr_scrollContent().size(), 12u);
    EXPECT_EQ(news->MenuScrollvi()->pageCount(), 5);
}

TEST_F(NewsCentreTest, PagingAsksTenTwentyThirtyAndStartsAgainAfterAChannelTap) {
    open();
    // 区内要闻 holds 22 items: pages 10 and 20 bring rows, 30 and 40 none.
    std::vector<std::size_t> rows;
    // The rows go 10 + 10 = 20, then 20 + 2 = 22, and stay there. The offset moves on even after a
    // page without rows, so the fourth pull-up asks for 40 and does not repeat 30.
    for (int i = 0; i < 4; ++i) {
        loadOnePage();
        rows.push_back(news->arr_content().size());
    }
    EXPECT_EQ(pageStarts("newscenter.ashx"),
              (std::vector<std::string>{"", "10", "20", "30", "40"}));
    EXPECT_EQ(rows, (std::vector<std::size_t>{20, 22, 22, 22}));
    // Counts the pull-ups, and the offset is ten times this number: 4 belongs to the last request,
    // 40.
    EXPECT_EQ(news->num(), 4);
    // The headlines' next pages come from the district news.
    for (const auto& topic : topics())
        EXPECT_EQ(topic, "区内要闻");

    log().clear();
    channel(2);
    // The tap sets the count back, so the next pull-up asks for 10 again and not for 50.
    EXPECT_EQ(news->num(), 0);
    loadOnePage();
    loadOnePage();
    EXPECT_EQ(pageStarts("newscenter.ashx"), (std::vector<std::string>{"", "10", "20"}));
    EXPECT_EQ(topics(), (std::vector<std::string>{"部门公告", "部门公告", "部门公告"}));
    // Ten rows came with the tap and six with the pull-ups.
    EXPECT_EQ(news->arr_content().size(), 16u);
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

TEST_F(NewsCentreTest, RowsShowTitleAbstractDateAndThumbnail) {
    open();
    const auto& row = news->arr_content()[0];
    auto cell = news->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().height(), 69);
    EXPECT_EQ(cell->reuseIdentifier(), "SimpleTableIdentifier");
    ASSERT_EQ(cell->contentView()->subviews().size(), 2u);
    auto background = std::dynamic_pointer_cast<ImageView>(cell->contentView()->subviews()[0]);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->frame(), Rect(10, 3, 300, 66));
    // The labels are gathered in the order of the subviews, so the comparison also fixes the order
    // of title, abstract and date.
    std::vector<std::string> texts;
    for (const auto& view : background->subviews())
        if (auto label = std::dynamic_pointer_cast<Label>(view))
            texts.push_back(label->text());
    std::string date = row["newstime"].text().substr(0, 10);
    std::replace(date.begin(), date.end(), '/', '-');
    EXPECT_EQ(texts, (std::vector<std::string>{row["newstitle"].text(), row["newsabstract"].text(),
                                               date}));
    auto thumbnail =
        std::dynamic_pointer_cast<core::UrlImageView>(cell->contentView()->subviews()[1]);
    ASSERT_TRUE(thumbnail);
    // The thumbnail is a sibling of the background and not its child, so both frames are in the
    // content view's coordinates. It spans x 220 to 306 and y 7 to 65, inside the background's 10
    // to 310 and 3 to 69.
    EXPECT_EQ(thumbnail->frame(), Rect(220, 7, 86, 58));
    // The picture arrives from the server.
    ASSERT_TRUE(waitUntil([&] { return !thumbnail->pendingUrl(); }));
    ASSERT_TRUE(thumbnail->image());
    // Having an image is not enough; it must be another one than the local acquiescent_pic.png.
    EXPECT_NE(thumbnail->image(), Image::imageNamed("acquiescent_pic.png"));
}

TEST_F(NewsCentreTest, ARowAndABannerPictureOpenTheDetailPage) {
    open();
    // Held by value, so the expected texts stay at hand while the detail page is open.
    const auto row = news->arr_content()[1];
    news->tableViewDidSelectRowAtIndexPath(*news->tableView(), {0, 1});
    settle();
    auto page = std::dynamic_pointer_cast<QKnewsDetailViewController>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->str_html(), row["url"].text());
    EXPECT_EQ(page->titleText(), row["newstitle"].text());
    std::string date = row["newstime"].text().substr(0, 10);
    std::replace(date.begin(), date.end(), '/', '-');
    EXPECT_EQ(page->titleTime(), "供销部门: " + row["dept"].text() + "  发布日期: " + date);
    ASSERT_TRUE(waitUntil([&] { return !page->webView()->isLoading(); }));
    // Brings the list back to the top of the stack, so that the page found after the banner call
    // can only be a new one.
    page->backToRoot();
    settle();
    EXPECT_EQ(nav->topViewController(), news);

    const auto top = news->arr_scrollContent()[3];
    news->menubuttonclickedwithIndex(3);
    settle();
    page = std::dynamic_pointer_cast<QKnewsDetailViewController>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->str_html(), top["url"].text());
    EXPECT_EQ(page->titleText(), top["newstoptitle"].text());
    // A banner item hands over its time as the server sent it, whereas a list row's time is cut to
    // the date and joined with the department.
    EXPECT_EQ(page->titleTime(), top["newstime"].text());  // unchanged
    page->backToRoot();
    settle();

    // Indexes outside the rows open nothing.
    news->menubuttonclickedwithIndex(40);
    // All three indexes are out of range: 40 for the six top-news rows, 99 for the ten list rows,
    // and 7 for the channels 0 to 3.
    news->tableViewDidSelectRowAtIndexPath(*news->tableView(), {0, 99});
    news->didClick(7);
    settle();
    EXPECT_EQ(nav->topViewController(), news);
    // The refused channel 7 is not recorded as the current one either.
    EXPECT_EQ(news->countS(), 0);
}

TEST_F(NewsCentreTest, AnEmptyListAlertsAndEmptiesTheChannel) {
    open();
    // Set after the opening, so the screen has rows to lose and only the channel tap meets the
    // empty list.
    server->route("POST", "/qeltAPI/SelectMessage/newscenter.ashx",
                  [](const devserver::Request&, devserver::Response& r) {
                      r.setJson(R"({"error":0,"errormsg":"","datas":[]})");
                  });
    channel(3);
    ASSERT_EQ(AlertView::shownAlerts().size(), 1u);
    EXPECT_EQ(AlertView::shownAlerts()[0].message, "没有传进信息");
    EXPECT_TRUE(news->arr_content().empty());
    // An empty list is still an answer: channel 3's layout is applied and its banner state too. A
    // request that fails leaves both as they were.
    EXPECT_EQ(news->tableView()->frame(), Rect(0, 0, 320, height() - 30));
    EXPECT_TRUE(news->MenuScrollvi()->isHidden());
}

TEST_F(NewsCentreTest, AListOrTopNewsThatBringsNoAnswerKeepsWhatIsShown) {
    open();
    // A second page is read first. With 20 rows and one step of paging behind it, a state that was
    // wrongly reset to the first page would show.
    loadOnePage();
    const List shown = news->arr_content();
    ASSERT_EQ(shown.size(), 20u);
    const Rect frame = news->tableView()->frame();
    const std::size_t banner = news->arr_scrollContent().size();
    struct Case {
        const char* name;
        const char* path;
        devserver::Switches fault;
        int channel;
    };
    // The first three faults hit the list itself. The last hits the top news, which the headlines
    // need before they ask for a list.
    const Case cases[] = {
        {"list not JSON", "/qeltAPI/SelectMessage/newscenter.ashx", {.notJson = true}, 3},
        {"list closed", "/qeltAPI/SelectMessage/newscenter.ashx", {.closeEarly = true}, 2},
        {"list refused", "/qeltAPI/SelectMessage/newscenter.ashx", {.resetConnection = true}, 1},
        {"top news closed", "/qeltAPI/SelectMessage/newstop.ashx", {.closeEarly = true}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->switches().set(c.path, c.fault);
        // Counted before the tap, to show in the top-news case that no list request followed.
        std::size_t lists = requestsTo("newscenter.ashx").size();
        channel(c.channel);
        EXPECT_EQ(news->view()->viewWithTag(core::kWaitViewTag), nullptr);
        EXPECT_EQ(news->arr_content(), shown);
        EXPECT_EQ(news->tableView()->frame(), frame);
        EXPECT_EQ(news->arr_scrollContent().size(), banner);
        if (std::string(c.path).ends_with("newstop.ashx")) {
            // The top news never came, so the district news was not asked after it.
            EXPECT_EQ(requestsTo("newscenter.ashx").size(), lists);
        }
        server->switches().clear();
    }
    // A pull-up after a tapped channel's list failed goes on with the rows shown: the district
    // news' third page, not a page of the channel tapped.
    server->switches().set("/qeltAPI/SelectMessage/newscenter.ashx", {.closeEarly = true});
    // The tap asks for channel 3, but its list fails, so the 20 rows of the district news stay on
    // the screen.
    channel(3);
    server->switches().clear();
    log().clear();
    loadOnePage();
    EXPECT_EQ(topics(), std::vector<std::string>{"区内要闻"});
    // Two pages are on the screen, so the next offset is 20. None of the failed taps has set the
    // paging back, and the last two rows bring the count to 22.
    EXPECT_EQ(pageStarts("newscenter.ashx"), std::vector<std::string>{"20"});
    EXPECT_EQ(news->arr_content().size(), 22u);
    // Follows the rows on the screen and not the last tap, which was on channel 3.
    EXPECT_EQ(news->shownChannel(), 0);
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

TEST_F(NewsCentreTest, AnswersForAChannelLeftOnlyTakeTheirOverlayDown) {
    {
        SCOPED_TRACE("top news that comes after the user moved on");
        server->switches().set("/qeltAPI/SelectMessage/newstop.ashx", {.delaySeconds = 0.6});
        // Built by hand, because open() would wait for the delayed answer, and the channel tap has
        // to come before it.
        news = std::make_shared<XUSortListViewController>();
        showRoot(news);
        // The top-news request must have reached the server before the user moves on; otherwise no
        // late answer would be on its way.
        ASSERT_TRUE(waitUntil([&] { return log().size() >= 1; }));
        channel(3);
        waitUntil([] { return false; }, 0.8);  // the late top news arrives meanwhile
        // One topic only: the late top news did not go on to ask for the district news, and its
        // rows were dropped as well.
        EXPECT_EQ(topics(), (std::vector<std::string>{"部门动态"}));
        EXPECT_TRUE(news->arr_scrollContent().empty());
        EXPECT_TRUE(news->MenuScrollvi()->isHidden());
        EXPECT_EQ(news->view()->viewWithTag(core::kWaitViewTag), nullptr);
        server->switches().clear();
    }
    {
        SCOPED_TRACE("a channel's list that comes after the next channel's");
        // The delay holds for one request only. The first channel's list is kept back for 0.6 s,
        // and the next channel's can overtake it.
        server->switches().set("/qeltAPI/SelectMessage/newscenter.ashx",
                               {.delaySeconds = 0.6, .times = 1});
        std::size_t asked = requestsTo("newscenter.ashx").size();
        // Called directly, since channel() would wait for the very answer that is meant to be
        // late.
        news->didClick(1);
        // The district news reaches the server first, so it is the one held back.
        ASSERT_TRUE(waitUntil([&] { return requestsTo("newscenter.ashx").size() > asked; }));
        channel(2);
        // The rows of channel 2 as they stand now, to be compared again after more time than the
        // 0.6 s delay has passed.
        const List announcements = news->arr_content();
        waitUntil([] { return false; }, 0.8);
        settle(0.5);
        EXPECT_EQ(requestsTo("newscenter.ashx").back().queryValue("topTiltle"), "部门公告");
        EXPECT_EQ(news->arr_content(), announcements);
        EXPECT_EQ(news->tableView()->frame(), Rect(0, 0, 320, height() - 30));
        EXPECT_EQ(news->view()->viewWithTag(core::kWaitViewTag), nullptr);
    }
    {
        SCOPED_TRACE("a next page asked before the channel tap");
        ASSERT_TRUE(pullUpUntilLoading(*news));
        // Comes between the pull-up and the end of its step delay, while the next page is still to
        // be read. The tap must cancel that step.
        channel(1);
        EXPECT_FALSE(news->isLoadingMore());
        // Passes the moment at which the cancelled step would have run.
        advance(core::DistrictListViewController::kStepDelaySeconds + 0.01);
        settle(0.5);
        // The latest request has no offset, so it is the tap's own first page. A page from the old
        // pull-up would have shown an offset and added to the ten rows.
        EXPECT_EQ(pageStarts("newscenter.ashx").back(), "");
        EXPECT_EQ(news->arr_content().size(), 10u);
        EXPECT_EQ(news->num(), 0);
    }
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

TEST_F(NewsCentreTest, AScreenThatGoesAwayBeforeItsAnswersHearsNothing) {
    server->switches().set("/qeltAPI/SelectMessage/newstop.ashx", {.delaySeconds = 0.5});
    // Watches the screen without keeping it alive.
    std::weak_ptr<XUSortListViewController> gone;
    {
        // A local pointer and not the fixture's member, which would hold the screen. After this
        // block only what showRoot() set up can still own it.
        auto screen = std::make_shared<XUSortListViewController>();
        gone = screen;
        showRoot(screen);
        // Makes sure a request is under way; otherwise the screen would go with nothing left to
        // answer.
        ASSERT_TRUE(waitUntil([&] { return log().size() >= 1; }));
    }
    window.reset();
    nav.reset();
    EXPECT_TRUE(gone.expired());
    // Waits longer than the 0.5 s delay, so the answer has had time to arrive after the screen was
    // gone.
    waitUntil([] { return false; }, 1.0);
    // The top news reached nobody, so no list was asked.
    EXPECT_TRUE(requestsTo("newscenter.ashx").empty());
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

}  // namespace
