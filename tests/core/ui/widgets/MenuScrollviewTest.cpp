// The top-news banner in a window under the virtual clock. Its picture addresses are answered
// by the image loader at once (not http), so the pages keep their placeholder.

#include "core/ui/widgets/MenuScrollview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/widgets/SharedImageLoader.h"
#include "core/ui/widgets/UrlImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "tests/core/ScreenTestSupport.h"
#include "tests/support/TemporaryFolder.h"

using core::MenuScrollview;
using platform::Dictionary;
using platform::List;

namespace {

class RecordingBannerDelegate final : public core::MenuButtonClickedDelegate {
  public:
    void menubuttonclickedwithIndex(int index) override { taps.push_back(index); }
    std::vector<int> taps;
};

// Row i carries i in its address and in its caption, so a caption tells which row its page was
// built from. The addresses are not http, so no page waits for a download.
List topNewsRows(int count) {
    List rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(Dictionary{{"newstopurl", "file:///banners/头条 " + std::to_string(i)},
                                  {"newstoptitle", "头条新闻" + std::to_string(i)}});
    return rows;
}

}  // namespace

// Puts a banner of 320 x 140 into a window, with a loader of its own whose cache folder is
// temporary, so that no picture is left over from an earlier run.
class MenuScrollviewTest : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        platform::RemoteImageLoaderOptions options;
        options.cacheFolder = folder_ / "ImageCache";
        loader_ = std::make_unique<platform::RemoteImageLoader>(options);
        // Set before the banner exists, since its pages get their pictures through the shared
        // loader. Only a plain pointer is handed over; the fixture keeps the ownership.
        core::setSharedImageLoader(loader_.get());
        root_ = std::make_shared<platform::ViewController>();
        showInWindow(root_);
        banner_ = std::make_shared<MenuScrollview>(platform::Rect(0, 0, 320, 140));
        banner_->setMenuScrollDelegate(delegate_);
        root_->view()->addSubview(banner_);
    }
    void TearDown() override {
        // The views go first, then the shared pointer is cleared, and only then is the loader
        // destroyed, so that nothing can reach a loader that is gone.
        banner_.reset();
        root_.reset();
        window.reset();
        core::setSharedImageLoader(nullptr);
        loader_.reset();
        ScreenTest::TearDown();
    }

    std::vector<std::string> dotImages() const {
        std::vector<std::string> names;
        // A dot without a picture gives an empty name, so it shows up as a difference from
        // dotsLit() instead of being left out.
        for (const auto& dot : banner_->pgcontrol()->dotViews())
            names.push_back(dot->image() ? dot->image()->sourceName() : "");
        return names;
    }
    // The expected names for one lit dot: dotsLit(3, 1) is off, on, off. `page` must be below
    // `count`, so it cannot be used for a banner without pages.
    static std::vector<std::string> dotsLit(int count, int page) {
        std::vector<std::string> names(count, "page_off.png");
        names[page] = "page_on.png";
        return names;
    }
    // Screen point in the middle of the banner's picture area.
    platform::Point pictureCentre() const { return onScreen(*banner_, {160, 60}); }

    testing_support::TemporaryFolder folder_;
    std::unique_ptr<platform::RemoteImageLoader> loader_;
    std::shared_ptr<platform::ViewController> root_;
    std::shared_ptr<MenuScrollview> banner_;
    std::shared_ptr<RecordingBannerDelegate> delegate_ =
        std::make_shared<RecordingBannerDelegate>();
};

TEST_F(MenuScrollviewTest, EmptyUntilTheFirstRefresh) {
    EXPECT_FALSE(banner_->imgScrollView());
    // The pager and the dots do not exist before refresh(), so code that uses them has to expect
    // null.
    EXPECT_FALSE(banner_->pgcontrol());
    EXPECT_EQ(banner_->subviewCount(), 0u);
}

TEST_F(MenuScrollviewTest, AtMostFivePagesWithTheDotsAtTheRight) {
    struct Case {
        int rows;
        int pages;
        double dotsX;
    };
    // The left edge of the dots is 270 - 8 x pages: 230 for five, 246 for three, 262 for one and
    // 270 for none. Seven rows are cut to five pages and so give 230 as well.
    const Case cases[] = {{7, 5, 230}, {5, 5, 230}, {3, 3, 246}, {1, 1, 262}, {0, 0, 270}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // The same banner is refreshed for every case, so the accessors have to give the pager and
        // the dots of the latest refresh.
        banner_->refresh(topNewsRows(c.rows));
        auto pager = banner_->imgScrollView();
        ASSERT_TRUE(pager);
        EXPECT_EQ(pager->frame(), platform::Rect(0, 0, 320, 140));
        EXPECT_EQ(pager->contentSize(), (platform::Size{320.0 * c.pages, 140}));
        EXPECT_EQ(pager->tag(), 1000);
        EXPECT_TRUE(pager->isPagingEnabled());
        EXPECT_EQ(banner_->pageCount(), c.pages);
        EXPECT_EQ(banner_->pgcontrol()->frame(), platform::Rect(c.dotsX, 120, 80, 2));
        EXPECT_EQ(banner_->pgcontrol()->numberOfPages(), c.pages);
        // With no pages there is no dot to light, and dotsLit() would write outside its list.
        if (c.pages > 0) {
            EXPECT_EQ(dotImages(), dotsLit(c.pages, 0));
        }
        for (int i = 0; i < c.pages; ++i)
            EXPECT_TRUE(pager->viewWithTag(2300 + i)) << i;
        // The tag after the last one must be missing: for seven rows 2300 to 2304 exist and 2305
        // does not.
        EXPECT_FALSE(pager->viewWithTag(2300 + c.pages));
        // The rows are kept in full; only the pages are limited to five.
        EXPECT_EQ(banner_->arr_content().size(), static_cast<std::size_t>(c.rows));
    }
}

TEST_F(MenuScrollviewTest, EachPageIsAPictureWithItsButtonAndCaption) {
    List rows = topNewsRows(2);
    // Such a row still gets its page, with the placeholder and an empty caption, so page numbers
    // and row numbers stay the same.
    rows.push_back(Dictionary{{"other", 1}});  // neither address nor caption
    banner_->refresh(rows);
    auto pager = banner_->imgScrollView();
    std::vector<std::shared_ptr<core::UrlImageView>> pictures;
    std::vector<std::shared_ptr<platform::Label>> captions;
    // The pager holds pictures and captions side by side; they are sorted out by type, and each
    // kind is expected in page order.
    for (const auto& view : pager->subviews()) {
        if (auto picture = std::dynamic_pointer_cast<core::UrlImageView>(view))
            pictures.push_back(picture);
        if (auto caption = std::dynamic_pointer_cast<platform::Label>(view))
            captions.push_back(caption);
    }
    ASSERT_EQ(pictures.size(), 3u);
    ASSERT_EQ(captions.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pictures[i]->frame(), platform::Rect(320.0 * i, 0, 320, 140));
        // The button lies inside the picture, so the picture has to let touches through for a tap
        // to reach it.
        EXPECT_TRUE(pictures[i]->isUserInteractionEnabled());
        ASSERT_TRUE(pictures[i]->image());
        EXPECT_EQ(pictures[i]->image()->sourceName(), "acquiescent_banner.png");
        auto button = pictures[i]->viewWithTag(2300 + i);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->superview(), pictures[i]);
        EXPECT_EQ(button->frame(), platform::Rect(0, 0, 320, 140));
        // The caption belongs to the pager and not to the picture, so its x includes the page's
        // offset: 655 on page 2.
        EXPECT_EQ(captions[i]->frame(), platform::Rect(320.0 * i + 15, 115, 250, 10));
        EXPECT_EQ(captions[i]->textColor(), platform::Color::whiteColor());
        EXPECT_EQ(captions[i]->font().pointSize(), 10);
    }
    EXPECT_EQ(captions[0]->text(), "头条新闻0");
    EXPECT_EQ(captions[2]->text(), "");
}

TEST_F(MenuScrollviewTest, DotFollowsThePageUnderThePagerCentreAndStaysInRange) {
    banner_->refresh(topNewsRows(5));
    struct Case {
        double x;
        int page;
    };
    // The page is (x + 160) / 320 rounded down: 448 gives 1.9 and so 1, while 512 gives 2.1 and so
    // 2. At 1536 the result would be 5, which is held to the last page, 4. At -100 the centre is
    // still over page 0.
    const Case cases[] = {{640, 2}, {448, 1}, {512, 2}, {1280, 4}, {1536, 4}, {-100, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        banner_->imgScrollView()->setContentOffset({c.x, 0});
        EXPECT_EQ(banner_->pgcontrol()->currentPage(), c.page);
        EXPECT_EQ(dotImages(), dotsLit(5, c.page));
    }
}

TEST_F(MenuScrollviewTest, SwipePastTheLastPageBouncesBackToIt) {
    banner_->refresh(topNewsRows(3));
    auto pager = banner_->imgScrollView();
    // 640 is the third and last page, so the swipe to the left can only pull beyond the end.
    pager->setContentOffset({640, 0});
    platform::Point start = onScreen(*banner_, {250, 60});
    down(start);
    moveTo(start, {start.x - 200, start.y}, 10, 0.02);
    up({start.x - 200, start.y}, 0.02);
    settle(2);
    // After the bounce the offset is exactly the last page's again, and the dot has not moved on.
    EXPECT_EQ(pager->contentOffset().x, 640);
    EXPECT_EQ(banner_->pgcontrol()->currentPage(), 2);
    EXPECT_EQ(dotImages(), dotsLit(3, 2));

    // One page back with a swipe to the right.
    start = onScreen(*banner_, {60, 60});
    down(start);
    moveTo(start, {start.x + 200, start.y}, 10, 0.02);
    up({start.x + 200, start.y}, 0.02);
    settle(2);
    // The 200 points of the swipe bring the offset to about 440, and paging then settles it on a
    // full page, 320.
    EXPECT_EQ(pager->contentOffset().x, 320);
    EXPECT_EQ(dotImages(), dotsLit(3, 1));
}

TEST_F(MenuScrollviewTest, TappingAPictureTellsTheDelegateItsIndex) {
    banner_->refresh(topNewsRows(7));
    tapAt(pictureCentre());
    settle(0.5);
    // The screen point of the tap stays the same; moving the pager puts page 4 under it.
    banner_->imgScrollView()->setContentOffset({320 * 4, 0});
    tapAt(pictureCentre());
    settle(0.5);
    EXPECT_EQ(delegate_->taps, (std::vector<int>{0, 4}));

    // A later refresh's pages lie on top: the tap is one of theirs.
    banner_->refresh(topNewsRows(2));
    banner_->imgScrollView()->setContentOffset({320, 0});
    tapAt(pictureCentre());
    settle(0.5);
    // The older pager was left at page 4, so a tap that reached it would have added a 4 instead of
    // the 1.
    EXPECT_EQ(delegate_->taps, (std::vector<int>{0, 4, 1}));
    // Two pages: 270 - 8 x 2 = 254.
    EXPECT_EQ(banner_->pgcontrol()->frame().x(), 254);
}

TEST_F(MenuScrollviewTest, TapWithoutADelegateDoesNothing) {
    banner_->refresh(topNewsRows(2));
    // The fixture lets go of its delegate after the pages are built; the test only needs the tap
    // to run through to the end.
    delegate_.reset();
    tapAt(pictureCentre());
    settle(0.5);
    SUCCEED();
}

TEST_F(MenuScrollviewTest, BuiltAtOnceWithContent) {
    // The rows given here make the pages at once, without a call to refresh() and without a
    // window.
    auto banner = MenuScrollview::initWithFrame({0, 0, 320, 140}, topNewsRows(4));
    ASSERT_TRUE(banner->imgScrollView());
    EXPECT_EQ(banner->pageCount(), 4);
    EXPECT_EQ(banner->pgcontrol()->frame().x(), 238);
    // This list does not follow the content: it holds three names although there are four rows.
    EXPECT_EQ(banner->slideImages(), (std::vector<std::string>{"1.png", "2.png", "3.png"}));
}
