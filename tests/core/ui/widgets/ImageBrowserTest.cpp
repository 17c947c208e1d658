// The picture viewer in a window under the virtual clock (pinch, tap, dismiss, the cache's
// answers through the delegate), the GIF view's frames on the virtual clock, and the scaling
// modes.

#include "core/ui/widgets/ImageBrowser.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/widgets/GifView.h"
#include "core/ui/widgets/ImageResize.h"
#include "core/ui/widgets/KVNetDataCacheManager.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/Layer.h"
#include "tests/core/ScreenTestSupport.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/DevServerFixture.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/devserver/GifWriter.h"

using core::GifView;
using core::ImageBrowser;
using platform::Bytes;
using platform::Dictionary;
using platform::ImagePtr;

namespace {

// A white picture.
ImagePtr solidPicture(double width, double height) {
    platform::ImageContext context({width, height});
    cairo_set_source_rgb(context.cairo(), 1, 1, 1);
    cairo_paint(context.cairo());
    return context.image();
}

// A GIF of `frames` frames of 4 x 4 pixels, frame k all in colour k, 1 s a frame in the file.
Bytes gifOf(int frames) {
    // A pixel value is an index into this palette, so `frames` must not go above 4: frame 0 is
    // red, 1 green, 2 blue, 3 yellow.
    std::vector<devserver::GifColour> palette = {
        {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    std::vector<std::vector<std::uint8_t>> pixels;
    for (int k = 0; k < frames; ++k)
        pixels.emplace_back(16, static_cast<std::uint8_t>(k));
    std::string gif = devserver::encodeGif(4, 4, palette, pixels, 100);
    return Bytes(gif.begin(), gif.end());
}

// Keeps the answers in the order they came, so a test can check both how many were passed on and
// what each held.
class RecordingBrowserDelegate final : public core::ImageBrowserDelegate {
  public:
    void browserDidGetOriginImage(const Dictionary& answer) override { answers.push_back(answer); }
    std::vector<Dictionary> answers;
};

// The viewer is built and set up for every test but stays outside the window until open() adds it,
// so a test can also drive loadImage() on its own.
class ImageBrowserTest : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        root = std::make_shared<platform::ViewController>();
        showInWindow(root);
        browser = ImageBrowser::initWithFrame({0, 0, 320, 568});
        browser->setUp();
    }
    void TearDown() override {
        // The cache is one instance for the whole process, so what one test leaves in it could
        // answer a lookup in the next.
        core::KVNetDataCacheManager::getInstance()->freeMemory();
        browser.reset();
        ScreenTest::TearDown();
    }
    // As the callers open it.
    void open(ImagePtr picture, const std::string& bigUrl = "") {
        browser->setImage(std::move(picture));
        browser->setTheDelegate(delegate);
        browser->setBigImageURL(bigUrl);
        // Must come after the delegate and the address are set: an address the cache already holds
        // is answered inside this call.
        browser->loadImage();
        // Hidden here by the caller, so that a test can tell whether closing the viewer shows the
        // bar again.
        platform::Application::shared().setStatusBarHidden(true);
        window->addSubview(browser);
        advance(0);
    }
    // Sends one whole gesture with the scale going in ten even steps from 1 to `to`: for 3 the
    // moves carry 1.2, 1.4 and so on up to 3. Each step moves the virtual clock by 0.02 s, and 0.5
    // s more pass after the end, so callers read a zoom that has settled.
    void pinch(double to) {
        app().sendPinch(platform::TouchPhase::Began, {160, 284}, 1, now());
        for (int i = 1; i <= 10; ++i) {
            advance(0.02);
            app().sendPinch(platform::TouchPhase::Moved, {160, 284}, 1 + (to - 1) * i / 10, now());
        }
        advance(0.02);
        app().sendPinch(platform::TouchPhase::Ended, {160, 284}, to, now());
        advance(0.5);
    }

    std::shared_ptr<platform::ViewController> root;
    std::shared_ptr<ImageBrowser> browser;
    std::shared_ptr<RecordingBrowserDelegate> delegate =
        std::make_shared<RecordingBrowserDelegate>();
};

TEST_F(ImageBrowserTest, SetUpGivesABlackAspectFitViewerWithItsOneSubview) {
    // The scroll view is the only direct child and the picture lies inside it, so a view added to
    // the viewer itself, such as the GIF overlay, does not zoom with the picture.
    EXPECT_EQ(browser->subviews().size(), 1u);
    EXPECT_EQ(browser->subviews()[0], browser->aScrollView());
    EXPECT_EQ(browser->imageView()->superview(), browser->aScrollView());
    EXPECT_EQ(browser->imageView()->frame(), platform::Rect(0, 0, 320, 568));
    EXPECT_EQ(browser->aScrollView()->backgroundColor(), platform::Color::black());
    EXPECT_EQ(browser->imageView()->contentMode(), platform::ContentMode::ScaleAspectFit);
    EXPECT_EQ(browser->aScrollView()->minimumZoomScale(), 1);
    EXPECT_EQ(browser->aScrollView()->maximumZoomScale(), 50);
}

TEST_F(ImageBrowserTest, PinchZoomsBetweenOneAndFiftyAndATapClosesAndReopens) {
    auto picture = solidPicture(100, 80);
    open(picture);
    EXPECT_EQ(browser->imageView()->image(), picture);
    pinch(3);
    // Compared with a tolerance because the scale is the result of floating point steps; the two
    // limits below are checked as exact values.
    EXPECT_NEAR(browser->aScrollView()->zoomScale(), 3, 1e-9);
    // Far beyond the maximum of 50, so the zoom has to stop there.
    pinch(200);
    EXPECT_DOUBLE_EQ(browser->aScrollView()->zoomScale(), 50);
    // Far below the minimum of 1, even starting from zoom 50.
    pinch(0.001);
    EXPECT_DOUBLE_EQ(browser->aScrollView()->zoomScale(), 1);
    // Leaves the viewer zoomed in, so that the check for zoom 1 after reopening shows a reset and
    // not just an untouched value.
    pinch(4);

    // Created only now, so that it records the closing and not the pinches before it.
    testing_support::ConsoleRecorder console;
    tapAt({160, 284});
    advance(0.5);
    EXPECT_EQ(browser->superview(), nullptr);
    EXPECT_FALSE(platform::Application::shared().isStatusBarHidden());
    EXPECT_FALSE(browser->isObserving());
    EXPECT_TRUE(console.contains("dismiss"));
    // It keeps its picture and opens again at zoom 1.
    EXPECT_EQ(browser->image(), picture);
    open(picture);
    EXPECT_DOUBLE_EQ(browser->aScrollView()->zoomScale(), 1);
    EXPECT_EQ(browser->superview(), window);
    // "tapClicked" from anyone closes it too.
    platform::NotificationCenter::defaultCenter().post(core::kTapClickedNotification);
    // No time passes between the post and this check: the viewer has to close inside the post.
    EXPECT_EQ(browser->superview(), nullptr);
}

TEST_F(ImageBrowserTest, DismissTakesTheGifOverlayAndStopsHearingTheCache) {
    // The large picture's address is one that refuses connections, so the only answers in this
    // test are those posted by hand below.
    open(solidPicture(10, 10), "http://127.0.0.1:1/big.gif");
    auto gif = GifView::initWithFrame({0, 0, 320, 568}, gifOf(4));
    // The tag marks the view as the overlay that dismiss() takes away along with the viewer.
    gif->setTag(ImageBrowser::kOverlayTag);
    browser->addSubview(gif);
    auto& cache = *core::KVNetDataCacheManager::getInstance();
    // The address is not the viewer's own: answers are passed on without being filtered by URL, so
    // a delegate has to compare the key itself.
    cache.sendNotificationWithKey("http://elsewhere/x.png", platform::Value(Bytes{1}), {});
    // Every answer reaches the delegate, once, also a second loadImage later.
    browser->loadImage();
    cache.sendNotificationWithKey("http://elsewhere/y.png", platform::Value(Bytes{2}), {});
    // One answer before the second loadImage() and one after it. Had that call added a second
    // observer, y.png would have arrived twice and the count would be 3.
    ASSERT_EQ(delegate->answers.size(), 2u);
    EXPECT_EQ(delegate->answers[1]["KVNetDataCacheURLKey"].text(), "http://elsewhere/y.png");

    browser->dismiss();
    EXPECT_EQ(gif->superview(), nullptr);
    // Taking the overlay out of the viewer also stops its timer; otherwise frames would go on
    // running for a view nobody sees.
    EXPECT_FALSE(gif->isAnimating());
    cache.sendNotificationWithKey("http://elsewhere/z.png", platform::Value(Bytes{3}), {});
    // Still the two from before: z.png was posted after dismiss() had ended the observing.
    EXPECT_EQ(delegate->answers.size(), 2u);
}

TEST_F(ImageBrowserTest, AHeldLargePictureReachesTheDelegateBeforeLoadImageReturns) {
    auto server = testing_support::startDevServer();
    ASSERT_TRUE(server);
    server->route("GET", "/big.png", [](const devserver::Request&, devserver::Response& r) {
        r.setContent("large", "image/png");
    });
    const std::string big = server->baseUrl() + "/big.png";
    auto& cache = *core::KVNetDataCacheManager::getInstance();
    // Fills the cache before the viewer is involved; the delegate is not set yet, so this download
    // does not reach it.
    cache.getDataWithURL(big);
    ASSERT_TRUE(waitUntil([&] { return cache.dataForUrl(big).has_value(); }));
    delegate->answers.clear();

    browser->setImage(solidPicture(10, 10));
    browser->setTheDelegate(delegate);
    browser->setBigImageURL(big);
    browser->loadImage();
    // Checked straight after the call with no waiting, so the answer can only have come from
    // inside loadImage().
    ASSERT_EQ(delegate->answers.size(), 1u);
    EXPECT_EQ(delegate->answers[0]["KVNetDataCacheURLKey"].text(), big);
    // The index also shows that this was a hit: a held URL is answered with the index as asked, -1
    // included, while a finished download leaves a negative index out.
    EXPECT_EQ(delegate->answers[0]["KVNetDataCacheIndex"].intValue(), -1);
    browser->dismiss();

    // Without a large URL nothing is asked.
    delegate->answers.clear();
    // Counted before the call so that the comparison afterwards shows no new request, whatever was
    // asked earlier in the test.
    std::size_t asked = server->log().entriesForPath("/big.png").size();
    browser->setBigImageURL("");
    browser->loadImage();
    EXPECT_TRUE(delegate->answers.empty());
    EXPECT_EQ(server->log().entriesForPath("/big.png").size(), asked);
    browser->dismiss();
}

TEST_F(ImageBrowserTest, SavingWritesAPngAndTellsSuccessOnlyWhenWritten) {
    testing_support::TemporaryFolder pictures;
    ::setenv("XDG_PICTURES_DIR", (pictures.path() + "/Pictures").c_str(), 1);
    // The list of shown alerts is shared by all tests, so it is emptied here and again at the end.
    platform::AlertView::resetAlerts();
    EXPECT_FALSE(browser->saveImage().ok());  // nothing shown yet
    // The picture is 20 x 10, so the width read back from the file tells that this picture was the
    // one written.
    open(solidPicture(20, 10));
    ASSERT_TRUE(browser->saveImage().ok());
    auto files = std::vector<std::filesystem::path>(
        std::filesystem::directory_iterator(pictures.path() + "/Pictures"), {});
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".png");
    auto saved = platform::Image::imageWithContentsOfFile(files[0].string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pixelWidth(), 20);
    // One alert after two calls: the first save, with no picture set, failed without showing any.
    ASSERT_EQ(platform::AlertView::shownAlerts().size(), 1u);
    EXPECT_EQ(platform::AlertView::shownAlerts()[0].message, "ImageSaveSucced");

    // A folder that cannot be made: a failure, and no alert.
    ASSERT_TRUE(platform::writeFileAtomically(pictures.path() + "/file", "x").ok());
    ::setenv("XDG_PICTURES_DIR", (pictures.path() + "/file/Pictures").c_str(), 1);
    EXPECT_FALSE(browser->saveImage().ok());
    // The count is still 1, from the successful save.
    EXPECT_EQ(platform::AlertView::shownAlerts().size(), 1u);
    ::unsetenv("XDG_PICTURES_DIR");
    platform::AlertView::resetAlerts();
}

// --- the GIF view ---------------------------------------------------------------------------

class GifViewTest : public screentest::ScreenTest {};

TEST_F(GifViewTest, FramesRunOneTwoThreeZeroEveryTwelveHundredthsWhateverTheFileSays) {
    auto gif = GifView::initWithFrame({0, 0, 4, 4}, gifOf(4));
    ASSERT_EQ(gif->count(), 4u);
    // Read before any time passes: with several frames the view starts at frame 1, not at frame 0.
    std::vector<std::size_t> shown{gif->index()};
    std::vector<std::uint32_t> colours{gif->layer()->contents()->pixelAt(0, 0)};
    for (int i = 0; i < 5; ++i) {
        // The step is the view's own constant, not the 1 s a frame written in the file, and each
        // step has to move exactly one frame on.
        advance(GifView::kFrameSeconds);
        shown.push_back(gif->index());
        colours.push_back(gif->layer()->contents()->pixelAt(0, 0));
    }
    // Five steps from frame 1 go 2, 3, then round to 0, then 1 and 2.
    EXPECT_EQ(shown, (std::vector<std::size_t>{1, 2, 3, 0, 1, 2}));
    // Pixels read as alpha, red, green, blue from the highest byte down, so this is opaque green.
    EXPECT_EQ(colours[0], 0xFF00FF00u);  // frame 1 is green
    EXPECT_EQ(colours[3], 0xFFFF0000u);  // frame 0 is red
    // Half a period later nothing has changed.
    advance(GifView::kFrameSeconds / 2);
    EXPECT_EQ(gif->index(), 2u);
}

TEST_F(GifViewTest, OneFrameShowsItAndNoFrameRunsNoTimer) {
    auto single = GifView::initWithFrame({0, 0, 4, 4}, gifOf(1));
    advance(1);
    // A single frame stays at index 0, unlike the longer GIFs, which begin at 1.
    EXPECT_EQ(single->index(), 0u);
    ASSERT_TRUE(single->layer()->contents());
    EXPECT_EQ(single->layer()->contents()->pixelAt(0, 0), 0xFFFF0000u);

    // Three bytes that are not a GIF give a view with no frames and no picture rather than no view
    // at all.
    auto none = GifView::initWithFrame({0, 0, 4, 4}, Bytes{'n', 'o', 't'});
    EXPECT_EQ(none->count(), 0u);
    EXPECT_FALSE(none->isAnimating());
    EXPECT_FALSE(none->layer()->contents());
}

TEST_F(GifViewTest, TheTimerStopsWhenTheViewLeavesOrGoes) {
    auto holder = std::make_shared<platform::View>(platform::Rect{0, 0, 10, 10});
    auto gif = GifView::initWithFrame({0, 0, 4, 4}, gifOf(4));
    holder->addSubview(gif);
    // Leaving the superview is enough to stop the timer, although the test still holds the view.
    gif->removeFromSuperview();
    EXPECT_FALSE(gif->isAnimating());
    std::size_t index = gif->index();
    advance(1);
    EXPECT_EQ(gif->index(), index);

    // A view that goes without leaving a superview is not kept alive by its timer.
    std::weak_ptr<GifView> weak = gif;
    auto other = GifView::initWithFrame({0, 0, 4, 4}, gifOf(3));
    std::weak_ptr<GifView> weakOther = other;
    // The holder gave the view up above, so this was the last strong reference; a timer holding
    // another one would keep `weak` from expiring.
    gif.reset();
    other.reset();
    advance(1);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(weakOther.expired());
}

// --- scaling modes --------------------------------------------------------------------------

TEST(ImageResize, ModesOfAWidePictureAndAPictureThatFits) {
    auto wide = solidPicture(400, 200);
    struct Case {
        int mode;
        platform::Size size;
    };
    // 400 x 200 into 100 x 100: mode 0 scales by the smaller ratio, 100 / 400 = 0.25, and returns
    // just the 100 x 50 picture. Modes 1 and 2 return the full 100 x 100. Mode 7 gives the same
    // size as mode 0.
    for (const auto& c :
         {Case{0, {100, 50}}, Case{1, {100, 100}}, Case{2, {100, 100}}, Case{7, {100, 50}}}) {
        auto scaled = core::scaleToSize(wide, {100, 100}, c.mode);
        ASSERT_TRUE(scaled) << c.mode;
        EXPECT_EQ(scaled->size().width, c.size.width) << c.mode;
        EXPECT_EQ(scaled->size().height, c.size.height) << c.mode;
        EXPECT_EQ(scaled->scale(), 1);
    }
    // Mode 1: black bands above and below the picture (drawn from y 25 to 75).
    auto onBlack = core::scaleToSize(wide, {100, 100}, 1);
    EXPECT_EQ(onBlack->pixelAt(50, 10), 0xFF000000u);
    EXPECT_EQ(onBlack->pixelAt(50, 50), 0xFFFFFFFFu);
    EXPECT_EQ(onBlack->pixelAt(50, 90), 0xFF000000u);
    // Mode 2: the picture covers it all (200 x 100 drawn at x -50).
    auto cropped = core::scaleToSize(wide, {100, 100}, 2);
    // The first and last columns are the ones that would stay uncovered if the picture were drawn
    // too narrow.
    for (int x : {0, 99})
        EXPECT_EQ(cropped->pixelAt(x, 50), 0xFFFFFFFFu) << x;
    // A tall picture fits by height (mode 0) and is centred across (mode 1).
    auto tall = core::scaleToSize(solidPicture(100, 400), {100, 100}, 0);
    // 100 / 400 = 0.25 is the smaller ratio here, so the width becomes 25.
    EXPECT_EQ(tall->size().width, 25);
    auto tallOnBlack = core::scaleToSize(solidPicture(100, 400), {100, 100}, 1);
    // The 25 wide picture is drawn from x 37.5 to 62.5, so x 10 lies in the black band and x 50 in
    // the picture.
    EXPECT_EQ(tallOnBlack->pixelAt(10, 50), 0xFF000000u);
    EXPECT_EQ(tallOnBlack->pixelAt(50, 50), 0xFFFFFFFFu);

    // Smaller than the target both ways: the very same picture object comes back, neither enlarged
    // nor put on black.
    auto small = solidPicture(50, 50);
    for (int mode : {0, 1, 2})
        EXPECT_EQ(core::scaleToSize(small, {100, 100}, mode), small) << mode;
}

}  // namespace
