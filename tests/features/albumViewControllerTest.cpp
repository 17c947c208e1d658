// The album photos against the sample site, in both modes: the first request (album mode) or
// none (search mode), the 177-point rows with the cover button over each picture, the
// page-index paging that moves before every read, the viewer made once and reused, and a
// first request that brings no answer.

#include "features/impression/albumViewController.h"

#include "core/models/QKsecondAlbumModel.h"
#include "core/ui/kit/WaitView.h"
#include "core/ui/widgets/ImageBrowser.h"
#include "core/ui/widgets/KVNetDataCacheManager.h"
#include "core/ui/widgets/UrlImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "tests/features/FeatureScreenFixture.h"

namespace {

using namespace platform;
using features::albumViewController;

// Runs the album photo screen against the sample server and reads back both what it asked for and
// what it shows. A test makes a controller with initWithId or searchResults and hands it to
// open(), which keeps it in photos, mounts it and waits for its table. From then on loadOnePage()
// pulls in one more page, while coverOf() and captionOf() pick the button and the text out of a
// row. The helpers work on photos, so open() has to come before them. The last test mounts its
// screen itself, because open() would wait for a table that is not built there.
class AlbumPhotosTest : public featuretest::FeatureScreenTest {
  protected:
    void open(std::shared_ptr<albumViewController> screen) {
        photos = std::move(screen);
        showRoot(photos);
        ASSERT_TRUE(waitUntil([&] { return photos->tableView() != nullptr; }));
        settle();
        // Lays the rows out at once, so that the tests can ask the table for cells straight away.
        photos->tableView()->layoutIfNeeded();
    }
    // Returns void because gtest's ASSERT macros return from the function they stand in: a failure
    // here ends the helper, not the calling test.
    void loadOnePage() {
        ASSERT_TRUE(pullUpUntilLoading(*photos));
        // The extra hundredth carries the clock just past the step delay. The loading flag is
        // checked before settle(), so it has to fall with that delay.
        advance(core::DistrictListViewController::kStepDelaySeconds + 0.01);
        ASSERT_FALSE(photos->isLoadingMore());
        settle(0.5);
    }
    // Looks at the direct children of the content view alone and gives null when none is a button,
    // so check the result before using it.
    static std::shared_ptr<Button> coverOf(const std::shared_ptr<TableViewCell>& cell) {
        for (const auto& view : cell->contentView()->subviews())
            if (auto button = std::dynamic_pointer_cast<Button>(view))
                return button;
        return nullptr;
    }
    // The caption lies one level deeper than the cover, inside a frame view. The first label found
    // wins, and a row without one gives an empty string.
    static std::string captionOf(const std::shared_ptr<TableViewCell>& cell) {
        for (const auto& frame : cell->contentView()->subviews())
            for (const auto& view : frame->subviews())
                if (auto label = std::dynamic_pointer_cast<Label>(view))
                    return label->text();
        return {};
    }
    std::size_t districtRequests() {
        std::size_t count = 0;
        // rfind with position 0 can match only at the very start, so this is a prefix test:
        // "/pictures/photo/a1-1.png" adds 0, and picture loads stay out of the count.
        for (const auto& request : log().entries())
            count += request.path.rfind("/qeltAPI/", 0) == 0 ? 1 : 0;
        return count;
    }

    std::shared_ptr<albumViewController> photos;
};

TEST_F(AlbumPhotosTest, AlbumModeAsksItsFirstPageAndShowsTallRowsWithTheCoverOverThePicture) {
    auto screen = albumViewController::initWithId(1);
    screen->setName("软件园风光");
    open(screen);
    auto requests = requestsTo("photonext.ashx");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("method"), "photonext");
    EXPECT_EQ(requests[0].queryValue("id"), "1");
    EXPECT_EQ(requests[0].queryValue("x"), "480");
    // The first page goes out without a page index; PageStart appears from the second page on.
    EXPECT_FALSE(requests[0].hasQuery("PageStart"));
    // The first page brings 10 of this album's 14 photos.
    EXPECT_EQ(photos->arr_content().size(), 10u);
    EXPECT_EQ(photos->view()->viewWithTag(core::kWaitViewTag), nullptr);
    EXPECT_EQ(photos->titleLabel()->text(), "软件园风光");
    EXPECT_EQ(photos->tableView()->frame(), Rect(0, 0, 320, photos->view()->bounds().height()));

    auto cell = photos->tableView()->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().height(), 177);
    EXPECT_EQ(captionOf(cell), photos->arr_content()[1]["title"].text());
    auto cover = coverOf(cell);
    ASSERT_TRUE(cover);
    // The tag is the row number, here row 1 of section 0.
    EXPECT_EQ(cover->tag(), 1);
    EXPECT_EQ(cover->frame(), Rect(10, 8, 300, 141));
    // The cover is the topmost view of the row where the picture lies.
    EXPECT_EQ(cell->contentView()->subviews().back(), cover);
}

TEST_F(AlbumPhotosTest, EveryPullAsksTheNextPageIndexAlsoAfterAnEmptyPage) {
    open(albumViewController::initWithId(1));  // 14 photos
    EXPECT_EQ(photos->selectNum(), 1);
    std::vector<std::size_t> shown;
    for (int i = 0; i < 3; ++i) {
        loadOnePage();
        shown.push_back(photos->arr_content().size());
    }
    // The empty string stands for the first request, which has no PageStart. The index then goes
    // up from 1 by one with each of the three pulls and ends at 4.
    EXPECT_EQ(pageStarts("photonext.ashx"), (std::vector<std::string>{"", "2", "3", "4"}));
    // Page 2 adds the last 4 photos to the first 10. Pages 3 and 4 are empty and leave the 14 in
    // place, yet the index still moves.
    EXPECT_EQ(shown, (std::vector<std::size_t>{14, 14, 14}));
    EXPECT_EQ(photos->selectNum(), 4);
    for (const auto& request : requestsTo("photonext.ashx")) {
        EXPECT_EQ(request.queryValue("id"), "1");
        EXPECT_EQ(request.queryValue("x"), "480");
    }

    // A read that fails on its way asks the same page again.
    server->switches().set("/qeltAPI/SelectMessage/photonext.ashx",
                           {.closeEarly = true, .times = 1});
    loadOnePage();
    loadOnePage();
    auto starts = pageStarts("photonext.ashx");
    // The index goes from 4 to 5 before the read, and the closed connection must take it back to
    // 4. The next pull therefore moves to 5 once more; without that step back it would ask for
    // page 6.
    EXPECT_EQ(std::vector<std::string>(starts.end() - 2, starts.end()),
              (std::vector<std::string>{"5", "5"}));
}

TEST_F(AlbumPhotosTest, SearchModeShowsTheHitsAtOnceSendsNothingAndPagesTheSearchAddress) {
    platform::List hits;
    for (int i = 0; i < 3; ++i)
        hits.push_back(Dictionary{
            {"url", server->baseUrl() + "/pictures/photo/a1-" + std::to_string(i + 1) + ".png"},
            {"title", "hit " + std::to_string(i)}});
    const std::string searchUrl = core::QKsecondAlbumModel::address("2");
    auto screen = albumViewController::searchResults(hits, searchUrl, "园区");
    EXPECT_TRUE(screen->issearch());
    open(screen);
    // Counts the API requests alone, since the pictures of the hits may well be loading by now.
    EXPECT_EQ(districtRequests(), 0u);
    EXPECT_EQ(photos->view()->viewWithTag(core::kWaitViewTag), nullptr);
    EXPECT_EQ(photos->arr_content().size(), 3u);
    EXPECT_EQ(photos->titleLabel()->text(), "园区");
    EXPECT_EQ(captionOf(photos->tableView()->cellForRowAtIndexPath({0, 2})), "hit 2");

    loadOnePage();
    auto requests = requestsTo("photonext.ashx");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("id"), "2");
    EXPECT_EQ(requests[0].queryValue("pageNum"), "10");
    // The hits handed in count as page 1, so the first pull on the search address already asks for
    // page 2.
    EXPECT_EQ(requests[0].queryValue("PageStart"), "2");
    // With 10 photos to a page, page 2 of the 19 holds photos 11 to 19, which makes 9 more behind
    // the 3 hits.
    EXPECT_EQ(photos->arr_content().size(), 3u + 9u);  // album 2 has 19 photos
}

TEST_F(AlbumPhotosTest, APhotoOpensFullScreenAndTheViewerIsReused) {
    open(albumViewController::initWithId(1));
    EXPECT_FALSE(photos->browserView());
    // A tap on the caption or the white frame opens nothing.
    auto cell = photos->tableView()->cellForRowAtIndexPath({0, 0});
    // The cover ends at y = 8 + 141 = 149 in the row, so a tap at y = 160 falls below it.
    tapAt(onScreen(*cell, {160, 5 + 149 + 6}));
    settle(0.5);
    EXPECT_FALSE(photos->browserView());

    tapAt(centreOf(*coverOf(cell)));
    settle(0.5);
    auto viewer = photos->browserView();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->superview(), window);
    EXPECT_TRUE(Application::shared().isStatusBarHidden());
    ASSERT_TRUE(viewer->imageView()->image());
    EXPECT_EQ(viewer->bigImageURL(), photos->arr_content()[0]["url"].text());
    // The cast turns the screen into its delegate base first, so that two pointers of the same
    // type are compared.
    EXPECT_EQ(viewer->theDelegate().get(), static_cast<core::ImageBrowserDelegate*>(photos.get()));
    // The large picture the cache brings changes nothing here.
    auto shown = viewer->imageView()->image();
    // Waits until the large picture is in the cache; checking the image earlier would not show
    // that its arrival leaves the view alone.
    ASSERT_TRUE(waitUntil([&] {
        return core::KVNetDataCacheManager::getInstance()
            ->dataForUrl(viewer->bigImageURL())
            .has_value();
    }));
    EXPECT_EQ(viewer->imageView()->image(), shown);

    tapAt({160, 284});
    settle(0.5);
    EXPECT_EQ(viewer->superview(), nullptr);
    EXPECT_FALSE(Application::shared().isStatusBarHidden());

    // The same photo again: the same viewer, and its address is not read a second time.
    const std::string path =
        "/pictures/photo/" + photos->arr_content()[0]["url"].text().substr(
                                 photos->arr_content()[0]["url"].text().rfind('/') + 1);
    // The path is rebuilt from the file name after the last slash, because the log is searched by
    // path without the host. The count is taken before the second showing, to compare with
    // afterwards.
    std::size_t reads = log().entriesForPath(path).size();
    photos->showBigImageAt(0);
    EXPECT_EQ(photos->browserView(), viewer);
    EXPECT_EQ(viewer->superview(), window);
    EXPECT_EQ(log().entriesForPath(path).size(), reads);
    // Dismissed first, so that a null superview after the call with index 99 means that nothing
    // was opened.
    viewer->dismiss();
    photos->showBigImageAt(99);  // outside the photos: nothing
    EXPECT_EQ(viewer->superview(), nullptr);
}

TEST_F(AlbumPhotosTest, AFirstRequestWithoutAnAnswerTakesTheOverlayDownAndBuildsNothing) {
    // No number of times is given, unlike in the paging test, where one failure is followed by a
    // good read.
    server->switches().set("/qeltAPI/SelectMessage/photonext.ashx", {.closeEarly = true});
    photos = albumViewController::initWithId(1);
    showRoot(photos);
    // The overlay going away is the sign that the request has ended, as no table will come to wait
    // for.
    ASSERT_TRUE(
        waitUntil([&] { return photos->view()->viewWithTag(core::kWaitViewTag) == nullptr; }));
    EXPECT_FALSE(photos->tableView());
    EXPECT_TRUE(photos->arr_content().empty());
}

}  // namespace
