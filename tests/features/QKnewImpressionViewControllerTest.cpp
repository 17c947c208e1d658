// The district impression against the sample site: the album grid (two covers a row, the row
// count, the tags and labels), a cover opening its photos, the album paging and its restart
// after a tab switch, the video list opening the player, and the tab rules: the tab showing
// asks nothing, and an answer that a switch superseded fills nothing.

#include "features/impression/QKnewImpressionViewController.h"

#include "core/ui/kit/WaitView.h"
#include "core/ui/widgets/TopScrollView.h"
#include "core/ui/widgets/UrlImageButton.h"
#include "core/ui/widgets/listTitleDisplayTb.h"
#include "features/impression/QKplayMovieViewController.h"
#include "features/impression/albumViewController.h"
#include "features/search/QKsearchNewsViewController.h"
#include "platform/media/FakeMoviePlayerBackend.h"
#include "platform/media/MoviePlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "tests/features/FeatureScreenFixture.h"

namespace {

using namespace platform;
using features::QKnewImpressionViewController;

// Tests start with `open()`, or create the screen themselves when the album answer must not be
// awaited. Tab 0 holds the albums and tab 1 the videos; both draw into `vw_bg()`, which is why
// many checks look at its subviews.
class ImpressionTest : public featuretest::FeatureScreenTest {
  protected:
    void SetUp() override {
        FeatureScreenTest::SetUp();
        Settings settings = core::currentSettings();
        settings.video_base_url = server->baseUrl();
        core::setCurrentSettings(settings);
        // The fake backend lets the player be prepared without real media. The factory is set for
        // the whole `MoviePlayer` class, so TearDown has to clear it again.
        MoviePlayer::setBackendFactory([](MoviePlayerBackendClient& client) {
            return std::make_unique<FakeMoviePlayerBackend>(client);
        });
    }
    void TearDown() override {
        MoviePlayer::setBackendFactory({});
        FeatureScreenTest::TearDown();
    }
    // The table exists only once the album answer has been taken in, so waiting for it is waiting
    // for the answer. The layout pass then makes sure that rows can be fetched as cells. A test
    // may call this repeatedly; each call replaces `screen` with a new one.
    void open() {
        screen = std::make_shared<QKnewImpressionViewController>();
        showRoot(screen);
        ASSERT_TRUE(waitUntil([&] { return screen->tableView() != nullptr; }));
        settle();
        screen->tableView()->layoutIfNeeded();
    }
    // The tabs are found by tag, counted up from `kFirstTabTag`, so `index` starts at 0.
    void tapTab(int index) {
        tapAt(centreOf(
            *screen->topScrollView()->viewWithTag(core::TopScrollView::kFirstTabTag + index)));
        settle(0.5);
    }
    // Suited to a switch that gets an answer: the wait ends when the screen has a video list,
    // which isn't there before the first one.
    void showVideos() {
        tapTab(1);
        ASSERT_TRUE(waitUntil([&] { return screen->listTitleDisplayT() != nullptr; }));
        settle();
    }
    void loadOnePage() {
        ASSERT_TRUE(pullUpUntilLoading(*screen));
        // The pull only schedules the load; it runs after the step delay. Going 0.01 seconds past
        // the delay makes it due, and the settling afterwards leaves time for the answer.
        advance(core::DistrictListViewController::kStepDelaySeconds + 0.01);
        ASSERT_FALSE(screen->isLoadingMore());
        settle(0.5);
    }
    // `count` albums of the sample's form.
    void serveAlbums(int count) {
        // Rows are joined with a comma before each but the first, so a count of 0 gives a valid
        // empty "datas" array. The ids and counts are strings.
        std::string rows;
        for (int i = 1; i <= count; ++i)
            rows += std::string(i > 1 ? "," : "") + R"({"id":")" + std::to_string(i) +
                    R"(","title":"册)" + std::to_string(i) + R"(","num":"3","url":")" +
                    server->baseUrl() + "/pictures/album/" + std::to_string(i) + R"(.png"})";
        std::string body = R"({"error":0,"errormsg":"","datas":[)" + rows + "]}";
        // The body is captured by value because the route is still in use after this function has
        // returned.
        server->route(
            "POST", "/qeltAPI/SelectMessage/selectphotolist.ashx",
            [body](const devserver::Request&, devserver::Response& r) { r.setJson(body); });
    }
    // The views laid on a grid row, left cover first.
    static std::vector<std::shared_ptr<View>> framesOf(const std::shared_ptr<TableViewCell>& cell) {
        return cell->contentView()->subviews();
    }
    // `labelIndex` counts labels alone and skips other views such as the cover: 0 is the title, 1
    // the photo count. With too few labels the result is an empty string, not a failure.
    static std::string textOf(const std::shared_ptr<View>& frame, int labelIndex) {
        int seen = 0;
        for (const auto& view : frame->subviews())
            if (auto label = std::dynamic_pointer_cast<Label>(view))
                if (seen++ == labelIndex)
                    return label->text();
        return {};
    }
    // A table that exists isn't necessarily on display, so this asks whether it is really among
    // the content's subviews.
    bool contentShowsAlbumGrid() {
        for (const auto& view : screen->vw_bg()->subviews())
            if (view == screen->tableView())
                return true;
        return false;
    }

    std::shared_ptr<QKnewImpressionViewController> screen;
};

TEST_F(ImpressionTest, TheAlbumGridShowsTwoCoversARowWithNameAndCount) {
    open();
    auto requests = requestsTo("selectphotolist.ashx");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("method"), "photo");
    EXPECT_EQ(requests[0].queryValue("x"), "100");
    // The first page is asked without an offset; only later pages carry `PageStart`.
    EXPECT_FALSE(requests[0].hasQuery("PageStart"));
    EXPECT_EQ(screen->titleLabel()->text(), "新区印象");
    ASSERT_TRUE(screen->searchButton());
    // 70 points less than the view as it was loaded (the application frame).
    const double loaded = Screen::main().applicationFrame().height();
    EXPECT_EQ(screen->vw_bg()->frame(), Rect(0, 35, 320, loaded - 70));
    EXPECT_EQ(screen->view()->viewWithTag(core::kWaitViewTag), nullptr);
    ASSERT_EQ(screen->arr_content().size(), 10u);
    // The ten albums fill rows 0 to 4, and row 5 is an empty one at the end.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 6);  // 10 / 2 + 1

    auto cell = screen->tableView()->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().height(), 140);
    auto frames = framesOf(cell);
    ASSERT_EQ(frames.size(), 2u);
    // Across the 320 points: margin 10, cover 145, gap 10, cover 145, margin 10. Down the 140
    // points of the row: 5, 130, 5.
    EXPECT_EQ(frames[0]->frame(), Rect(10, 5, 145, 130));
    EXPECT_EQ(frames[1]->frame(), Rect(165, 5, 145, 130));
    // Two albums a row, so the right cover of row 1 is album 1 * 2 + 1 = 3. The same index is in
    // the cover's tag, 10000 + 3.
    const Value& album = screen->arr_content()[3];
    EXPECT_EQ(textOf(frames[1], 0), album["title"].text());
    EXPECT_EQ(textOf(frames[1], 1), album["num"].text() + "张");
    // The cover must be the first subview of its frame; the labels come after it.
    auto cover = std::dynamic_pointer_cast<core::UrlImageButton>(frames[1]->subviews()[0]);
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->tag(), 10003);
    EXPECT_EQ(cover->frame(), Rect(6, 3, 133, 105));
    EXPECT_TRUE(cover->backgroundPatternImage());
    EXPECT_TRUE(cover->isBackgroundImage());

    // A cover opens its album's photos.
    tapAt(centreOf(*cover));
    settle();
    auto photos =
        std::dynamic_pointer_cast<features::albumViewController>(nav->topViewController());
    ASSERT_TRUE(photos);
    EXPECT_FALSE(photos->issearch());
    // Despite its name, `count()` holds the album's id here, not a number of photos.
    EXPECT_EQ(photos->count(), album["id"].intValue());
    EXPECT_EQ(photos->name(), album["title"].text());
}

TEST_F(ImpressionTest, TheSearchButtonOpensTheKeywordSearchForm) {
    open();
    ASSERT_TRUE(screen->searchButton());
    EXPECT_EQ(screen->searchButton()->frame().width(), 55);
    EXPECT_EQ(screen->searchButton()->frame().height(), 40);
    // The action is sent to the button directly, so this test doesn't depend on where the button
    // lies.
    screen->searchButton()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    settle();
    auto form =
        std::dynamic_pointer_cast<features::QKsearchNewsViewController>(nav->topViewController());
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->titleLabel());
    EXPECT_EQ(form->titleLabel()->text(), "搜索");
}

TEST_F(ImpressionTest, TheGridHasHalfTheAlbumsPlusOneRows) {
    struct Case {
        int albums;
        int rows;
        int coversInLastRow;
    };
    // Rows are n / 2 + 1 in whole numbers. An even count ends in an empty row (4 gives 3 rows, 0
    // gives 1), while an odd count has its single cover there (5 gives 3, 1 gives 1).
    for (const auto& c : {Case{4, 3, 0}, Case{5, 3, 1}, Case{0, 1, 0}, Case{1, 1, 1}}) {
        SCOPED_TRACE(c.albums);
        serveAlbums(c.albums);
        open();
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), c.rows);
        // Asked of the screen's own cell method and not of the table, so the last row needn't be
        // visible.
        auto last = screen->tableViewCellForRowAtIndexPath(*screen->tableView(), {0, c.rows - 1});
        EXPECT_EQ(framesOf(last).size(), static_cast<std::size_t>(c.coversInLastRow));
        // An empty album list is no reason for an alert, unlike an empty video list.
        EXPECT_TRUE(AlertView::shownAlerts().empty());
    }
}

TEST_F(ImpressionTest, AlbumPagesAskOffsetsAndStartAgainAfterATabSwitch) {
    open();  // 13 albums: 10, then 3, then none
    loadOnePage();
    EXPECT_EQ(screen->arr_content().size(), 13u);
    loadOnePage();
    loadOnePage();
    // The offset is `selectNum()` times 10. The second page brings 3 albums and moves the number
    // from 1 to 2, so the next offset is 20. That page is empty and doesn't move it, so the
    // following pull asks for 20 again.
    EXPECT_EQ(pageStarts("selectphotolist.ashx"), (std::vector<std::string>{"", "10", "20", "20"}));
    EXPECT_EQ(screen->selectNum(), 2);
    // 13 / 2 + 1 = 7.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 7);

    showVideos();
    tapTab(0);
    ASSERT_TRUE(waitUntil([&] { return contentShowsAlbumGrid(); }));
    settle();
    // The switch starts the albums afresh, so the next page is the second one again, at offset 10.
    EXPECT_EQ(screen->selectNum(), 1);
    loadOnePage();
    EXPECT_EQ(pageStarts("selectphotolist.ashx").back(), "10");
}

TEST_F(ImpressionTest, AnAlbumLoadMoreStillWaitingAtASwitchIsDropped) {
    open();
    ASSERT_TRUE(pullUpUntilLoading(*screen));
    tapTab(1);  // before the load-more's step
    ASSERT_TRUE(waitUntil([&] { return screen->listTitleDisplayT() != nullptr; }));
    // Goes well past the moment the load would have run. Had the switch not dropped it, a request
    // with offset "10" would now be in the log.
    advance(core::DistrictListViewController::kStepDelaySeconds + 0.5);
    settle();
    EXPECT_FALSE(screen->isLoadingMore());
    EXPECT_EQ(pageStarts("selectphotolist.ashx"), std::vector<std::string>{""});
    // The switch also empties the album list and puts the page number back to 1.
    EXPECT_TRUE(screen->arr_content().empty());
    EXPECT_EQ(screen->selectNum(), 1);
}

// Tapping the selected tab must not send its request again. Both tabs are tried, and each list
// ends with exactly one request.
TEST_F(ImpressionTest, TheTabShowingAsksNothing) {
    open();
    tapTab(0);
    EXPECT_EQ(requestsTo("selectphotolist.ashx").size(), 1u);
    showVideos();
    tapTab(1);
    settle();
    EXPECT_EQ(requestsTo("Publiclist.ashx").size(), 1u);
    EXPECT_EQ(requestsTo("selectphotolist.ashx").size(), 1u);
}

TEST_F(ImpressionTest, TheVideoListPlaysATitleInAPreparedPlayer) {
    open();
    showVideos();
    auto requests = requestsTo("Publiclist.ashx");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("id"), "视频");
    EXPECT_EQ(requests[0].queryValue("pageNum"), "11");
    EXPECT_EQ(requests[0].queryValue("PageStart"), "1");
    EXPECT_TRUE(screen->movieIf());
    EXPECT_FALSE(contentShowsAlbumGrid());
    auto list = screen->listTitleDisplayT();
    EXPECT_EQ(list->superview(), screen->vw_bg());
    ASSERT_FALSE(list->arr_TbContent().empty());
    // Row 1 of the list is the second entry. It is copied, so the later comparisons don't depend
    // on the list.
    const Value video = list->arr_TbContent()[1];

    list->layoutIfNeeded();
    auto row = list->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(row);
    tapAt(centreOf(*row));
    settle();
    auto player =
        std::dynamic_pointer_cast<features::QKplayMovieViewController>(nav->topViewController());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->titleStr(), video["title"].text());
    // The address is the base URL with the entry's "dept" as a path segment.
    EXPECT_EQ(player->movieurl(), server->baseUrl() + "/player/getM3U8/vid/" +
                                      video["dept"].text() + "/type/mp4/v.m3u8");
    ASSERT_TRUE(player->mp2());
    EXPECT_TRUE(player->mp2()->isPreparedToPlay());
    // The index comes straight from the list's callback, so one beyond the entries has to be
    // ignored: no second player may open.
    screen->ListTitleTbSelectSpecificRow(99);  // outside the list: nothing
    settle();
    EXPECT_EQ(nav->topViewController(), player);
}

// A slash, "?" or "#" left as it is would change the structure of the address, and ".." could be
// resolved to the parent folder. Hence even the dots are escaped in that case, and other text is
// escaped by its UTF-8 bytes. The base ends in a slash here, which must not become a double one.
TEST_F(ImpressionTest, TheDeptIsOneEscapedPathSegment) {
    struct Case {
        const char* dept;
        const char* segment;
    };
    for (const auto& c : {Case{"yx2013promo", "yx2013promo"}, Case{"a/b?c#d", "a%2Fb%3Fc%23d"},
                          Case{"..", "%2E%2E"}, Case{"视频", "%E8%A7%86%E9%A2%91"}})
        EXPECT_EQ(
            QKnewImpressionViewController::playlistAddress("http://v.example/", c.dept),
            std::string("http://v.example/player/getM3U8/vid/") + c.segment + "/type/mp4/v.m3u8")
            << c.dept;
}

TEST_F(ImpressionTest, ALateAlbumAnswerAfterASwitchToVideosIsDropped) {
    // Long enough for the switch to happen first. `open()` can't be used here: it waits for the
    // album table, which must not appear in this test.
    server->switches().set("/qeltAPI/SelectMessage/selectphotolist.ashx", {.delaySeconds = 0.6});
    screen = std::make_shared<QKnewImpressionViewController>();
    showRoot(screen);
    settle(0.1);
    tapTab(1);
    ASSERT_TRUE(waitUntil([&] { return screen->listTitleDisplayT() != nullptr; }));
    ASSERT_TRUE(
        waitUntil([&] { return screen->view()->viewWithTag(core::kWaitViewTag) == nullptr; }));
    // Both answers are in: the album one only took its overlay down.
    waitUntil([] { return false; }, 0.8);
    settle();
    EXPECT_EQ(screen->view()->viewWithTag(core::kWaitViewTag), nullptr);
    EXPECT_TRUE(screen->arr_content().empty());
    EXPECT_FALSE(screen->tableView());
    // The video list has to be the only content; a late grid would show up as a second subview.
    EXPECT_EQ(screen->vw_bg()->subviews().size(), 1u);
    EXPECT_EQ(screen->vw_bg()->subviews()[0], screen->listTitleDisplayT());
}

TEST_F(ImpressionTest, AnEmptyVideoListSaysSoAndAFailedOneSaysNothing) {
    open();
    server->route("POST", "/qeltAPI/SelectMessage/Publiclist.ashx",
                  [](const devserver::Request&, devserver::Response& r) {
                      r.setJson(R"({"error":0,"errormsg":"","datas":[]})");
                  });
    showVideos();
    ASSERT_EQ(AlertView::shownAlerts().size(), 1u);
    // An empty answer is still an answer: it raises the alert and also leaves an empty list on the
    // screen.
    EXPECT_EQ(AlertView::shownAlerts()[0].message, "没有数据");
    EXPECT_TRUE(screen->listTitleDisplayT()->arr_TbContent().empty());

    AlertView::resetAlerts();
    // The pattern covers both tabs' requests, so each switch from here on ends without an answer.
    server->switches().set("/qeltAPI/SelectMessage/*", {.closeEarly = true});
    tapTab(0);
    // With no answer neither a table nor a list appears, so the overlay going away is the sign
    // that the request has ended.
    ASSERT_TRUE(
        waitUntil([&] { return screen->view()->viewWithTag(core::kWaitViewTag) == nullptr; }));
    tapTab(1);
    ASSERT_TRUE(
        waitUntil([&] { return screen->view()->viewWithTag(core::kWaitViewTag) == nullptr; }));
    settle();
    EXPECT_TRUE(AlertView::shownAlerts().empty());
    // The switches removed the earlier content and the failed requests put nothing in its place.
    EXPECT_TRUE(screen->vw_bg()->subviews().empty());
}

}  // namespace
