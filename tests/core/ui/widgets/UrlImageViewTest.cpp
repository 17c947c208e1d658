// The remote image view and button over a loader of their own (a temporary cache folder) and
// an in-process devserver that serves the pictures.

#include "core/ui/widgets/UrlImageView.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/ui/widgets/SharedImageLoader.h"
#include "core/ui/widgets/UrlImageButton.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageContext.h"
#include "tests/support/DevServerFixture.h"
#include "tests/support/TemporaryFolder.h"

using core::UrlImageButton;
using core::UrlImageView;
using platform::ControlState;
using platform::Image;
using platform::ImagePtr;
using platform::RunLoop;

namespace {

// Runs the remote image view and button against a real loader and a local server, on the main run
// loop and in real time. SetUp builds a loader with its own cache folder, installs it as the
// shared one and serves three pictures of different widths, so a test can tell by the width which
// picture a view shows. Server delays hold an answer back long enough to look at the placeholder,
// replace the load, cancel it or drop the view. Answers arrive while the run loop turns, so tests
// wait through waitUntil or settle before they look at a result.
std::string pngOf(int width, int height) {
    platform::ImageContext context({static_cast<double>(width), static_cast<double>(height)});
    cairo_set_source_rgb(context.cairo(), 0.8, 0.2, 0.4);
    cairo_paint(context.cairo());
    platform::Bytes png = context.image()->pngRepresentation().value();
    // Copies by range, because PNG data contains zero bytes at which a C string would end.
    return std::string(png.begin(), png.end());
}

// Counts the loader's answers in a place that outlives the view.
class CountingImageView final : public UrlImageView {
  public:
    explicit CountingImageView(std::shared_ptr<int> answers) : answers_(std::move(answers)) {}
    void remoteImageDidLoad(const std::string& url, const ImagePtr& image,
                            platform::ImageOrigin origin) override {
        // Counts before handing on to the base class, so an answer is recorded whatever the base
        // then does with it. Both overrides share one counter, so zero means neither success nor
        // failure was reported.
        ++*answers_;
        UrlImageView::remoteImageDidLoad(url, image, origin);
    }
    void remoteImageDidFail(const std::string& url, const std::string& reason) override {
        ++*answers_;
        UrlImageView::remoteImageDidFail(url, reason);
    }

  private:
    std::shared_ptr<int> answers_;
};

}  // namespace

class UrlImageViewTest : public testing_support::DevServerFixture {
  protected:
    void SetUp() override {
        RunLoop::main().makeCurrentThreadMain();
        RunLoop::main().reset();
        DevServerFixture::SetUp();
        platform::RemoteImageLoaderOptions options;
        options.cacheFolder = folder_ / "ImageCache";
        options.timeOutSeconds = 5;
        loader_ = std::make_unique<platform::RemoteImageLoader>(options);
        // The shared loader is a plain pointer; ownership stays with loader_. It has to be set
        // before a test asks a view to load.
        core::setSharedImageLoader(loader_.get());
        servePicture("/first.png", 8, 4);
        servePicture("/second.png", 6, 6);
        // The 404 answer carries a valid picture, so a view that ignored the status would show a
        // width of 5 instead of its placeholder.
        servePicture("/missing.png", 5, 5, 404);
        placeholder_ = Image::imageNamed("acquiescent_pic.png");
        ASSERT_TRUE(placeholder_);
    }
    void TearDown() override {
        // Takes the pointer back before the loader is destroyed; in the other order the shared
        // pointer would dangle for a moment.
        core::setSharedImageLoader(nullptr);
        loader_.reset();
        DevServerFixture::TearDown();
        RunLoop::main().reset();
    }

    void servePicture(const std::string& path, int width, int height, int status = 200) {
        std::string png = pngOf(width, height);
        // The handler runs after servePicture has returned, so it captures its own copies of the
        // data and the status.
        server().route("GET", path,
                       [png, status](const devserver::Request&, devserver::Response& r) {
                           r.status = status;
                           r.setContent(png, "image/png");
                       });
    }
    // Turns the main run loop until the condition holds or the time is up, and returns whether it
    // held. The limit only matters for a failing test.
    bool waitUntil(const std::function<bool()>& done, double seconds = 10) {
        return RunLoop::main().runUntil(done, seconds);
    }
    void settle(double seconds) { RunLoop::main().runFor(seconds); }
    // No image gives -1, which matches no served width, so conditions can poll a view that is
    // still empty.
    static int widthOf(const ImagePtr& image) { return image ? image->pixelWidth() : -1; }

    platform::RemoteImageLoader& loader() { return *loader_; }

    // Declared before loader_, so it is destroyed after it and the cache folder outlasts the
    // loader that uses it.
    testing_support::TemporaryFolder folder_;
    std::unique_ptr<platform::RemoteImageLoader> loader_;
    ImagePtr placeholder_;
};

TEST_F(UrlImageViewTest, CreatedWhiteWithNoIndexAndNotAnimated) {
    auto view = std::make_shared<UrlImageView>();
    EXPECT_EQ(view->frame(), platform::Rect());
    EXPECT_EQ(view->backgroundColor(), platform::Color::whiteColor());
    EXPECT_EQ(view->iconIndex(), -1);
    EXPECT_FALSE(view->animated());
    EXPECT_FALSE(view->isScale());
    EXPECT_EQ(view->scaleSize(), platform::Size());
    ASSERT_TRUE(UrlImageView::getDefaultImage());
    EXPECT_EQ(UrlImageView::getDefaultImage()->sourceName(), "background.jpg");
}

TEST_F(UrlImageViewTest, PlaceholderWhileLoadingThenThePictureDownloaded) {
    // The delay makes sure the picture cannot have arrived when the placeholder is checked.
    switches().set("/first.png", {.delaySeconds = 0.3});
    auto view = std::make_shared<UrlImageView>(platform::Rect(0, 0, 80, 56));
    view->setImageWithURL(url("/first.png"), placeholder_);
    EXPECT_EQ(view->image(), placeholder_);
    ASSERT_TRUE(waitUntil([&] { return view->image() != placeholder_; }));
    EXPECT_EQ(widthOf(view->image()), 8);
    EXPECT_EQ(view->alpha(), 1);
    EXPECT_EQ(view->image()->sourceName(), url("/first.png"));
    EXPECT_TRUE(view->animated());  // it had to be downloaded
    EXPECT_FALSE(view->pendingUrl());

    // A second view takes it from the loader's memory before the call returns.
    auto again = std::make_shared<UrlImageView>();
    again->setImageWithURL(url("/first.png"), placeholder_);
    // No wait comes before this check: the run loop has not turned since the call, so the picture
    // must have been set during it. animated() then stays false, as nothing was downloaded.
    EXPECT_EQ(widthOf(again->image()), 8);
    EXPECT_FALSE(again->animated());
}

TEST_F(UrlImageViewTest, LateFirstPictureNeverOverwritesTheSecond) {
    switches().set("/first.png", {.delaySeconds = 0.6});
    auto view = std::make_shared<UrlImageView>();
    // Another view keeps waiting for the first picture, so its download does finish.
    auto other = std::make_shared<UrlImageView>();
    other->setImageWithURL(url("/first.png"), placeholder_);
    view->setImageWithURL(url("/first.png"), placeholder_);
    // The second load replaces the first on the same view. Its answer has no delay and comes
    // first, so the answer for the first picture arrives at a time when the view shows the second.
    view->setImageWithURL(url("/second.png"), placeholder_);
    EXPECT_EQ(view->image(), placeholder_);
    ASSERT_TRUE(waitUntil([&] { return widthOf(view->image()) == 6; }));
    ASSERT_TRUE(waitUntil([&] { return widthOf(other->image()) == 8; }));
    // The other view having its picture proves the late download finished. The extra time lets a
    // stray callback reach this view before the width is checked again.
    settle(0.2);
    EXPECT_EQ(widthOf(view->image()), 6);
    EXPECT_FALSE(view->pendingUrl());
}

TEST_F(UrlImageViewTest, PlaceholderStaysWhenNothingCanBeLoaded) {
    struct Case {
        const char* name;
        std::optional<std::string> url;
        // Tells whether a request should reach the test server. This holds for the 404 case alone;
        // the other addresses lead elsewhere or are turned down before a request is made.
        bool asksServer;
    };
    const Case cases[] = {
        {"answer 404", url("/missing.png"), true},
        {"no such server", std::string("http://127.0.0.1:1/x.png"), false},
        {"not http", std::string("ftp://127.0.0.1/x.png"), false},
        {"no URL", std::nullopt, false},
        {"empty text", std::string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by all cases, so it is emptied to keep the 404 request from counting
        // for the next ones.
        requestLog().clear();
        auto view = std::make_shared<UrlImageView>();
        view->setImageWithURL(c.url, placeholder_);
        // A load that ends in failure also clears pendingUrl, which makes this the common sign
        // that a case is over.
        ASSERT_TRUE(waitUntil([&] { return !view->pendingUrl(); }));
        settle(0.05);
        EXPECT_EQ(view->image(), placeholder_);
        EXPECT_EQ(requestLog().size() > 0, c.asksServer);
    }
}

// The space and the Chinese characters are not escaped, so the text gives no URL. The view settles
// on its default image within the call, and animated() stays false although true was passed.
TEST_F(UrlImageViewTest, TextThatFormsNoUrlShowsTheDefaultImageAndAsksNothing) {
    auto view = std::make_shared<UrlImageView>();
    view->setImageFromUrl(true, baseUrl() + "/图片 1.png");
    EXPECT_EQ(view->image(), UrlImageView::getDefaultImage());
    EXPECT_FALSE(view->pendingUrl());
    EXPECT_FALSE(view->animated());
    settle(0.1);
    EXPECT_EQ(requestLog().size(), 0u);
}

TEST_F(UrlImageViewTest, NoPlaceholderClearsThePictureUntilTheNewOneArrives) {
    auto view = std::make_shared<UrlImageView>();
    view->setImage(placeholder_);
    view->setImageWithURL(url("/second.png"));
    // The earlier picture is removed at once when no placeholder is given, so an old picture is
    // not shown for the new address.
    EXPECT_FALSE(view->image());
    ASSERT_TRUE(waitUntil([&] { return widthOf(view->image()) == 6; }));
}

TEST_F(UrlImageViewTest, ViewThatGoesAwayIsNeverCalledBack) {
    switches().set("/first.png", {.delaySeconds = 0.4});
    auto answers = std::make_shared<int>(0);
    auto view = std::make_shared<CountingImageView>(answers);
    auto stays = std::make_shared<UrlImageView>();
    stays->setImageWithURL(url("/first.png"), placeholder_);
    view->setImageWithURL(url("/first.png"), placeholder_);
    // Drops the last reference while the download runs. The other view keeps that download alive,
    // so an answer does come and could reach the dead view if it were still registered.
    view.reset();
    ASSERT_TRUE(waitUntil([&] { return widthOf(stays->image()) == 8; }));
    settle(0.1);
    EXPECT_EQ(*answers, 0);

    // Alone with its load, a view that goes takes the download with it.
    switches().set("/second.png", {.delaySeconds = 0.4});
    auto alone = std::make_shared<CountingImageView>(answers);
    alone->setImageWithURL(url("/second.png"), placeholder_);
    // Waits until the server has seen the request. The download is then truly under way, held by
    // the 0.4 second delay, when the view goes.
    ASSERT_TRUE(waitUntil([&] { return requestLog().entriesForPath("/second.png").size(); }));
    EXPECT_EQ(loader().pendingUrlCount(), 1u);
    alone.reset();
    // Checked without turning the run loop, so destroying the view must itself have cancelled the
    // load.
    EXPECT_EQ(loader().pendingUrlCount(), 0u);
    settle(0.3);
    EXPECT_EQ(*answers, 0);
}

TEST_F(UrlImageViewTest, CancelledLoadLeavesThePlaceholder) {
    switches().set("/first.png", {.delaySeconds = 0.3});
    auto view = std::make_shared<UrlImageView>();
    view->setImageWithURL(url("/first.png"), placeholder_);
    view->cancelCurrentImageLoad();
    // Waits twice the server's delay, so an answer that was not cancelled would have shown by now.
    settle(0.6);
    EXPECT_EQ(view->image(), placeholder_);
}

TEST_F(UrlImageViewTest, ScaleToSizeRedrawsTheShownPicture) {
    auto view = std::make_shared<UrlImageView>();
    view->setImage(placeholder_);
    view->scaleToSize({50, 100});
    EXPECT_TRUE(view->isScale());
    EXPECT_EQ(view->scaleSize(), (platform::Size{50, 100}));
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->size(), (platform::Size{50, 100}));
}

// --- button --------------------------------------------------------------------------------

TEST_F(UrlImageViewTest, ButtonDefaultImageOnlyForTheRowAndCoverSizes) {
    struct Case {
        platform::Size size;
        bool hasDefault;
    };
    // The size has to match exactly: 96 x 63 has a default but 63 x 96 has none, and 100 x 66 has
    // one but 100 x 66.5 has none. The origin of the frame plays no part.
    const Case cases[] = {{{96, 63}, true},   {{100, 66}, true},   {{160, 106}, true},
                          {{310, 206}, true}, {{94, 70}, true},    {{133, 105}, false},
                          {{63, 96}, false},  {{100, 66.5}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width << " x " << c.size.height);
        auto button = std::make_shared<UrlImageButton>(platform::Rect({3, 4}, c.size));
        ImagePtr image = button->getDefaultImage();
        EXPECT_EQ(static_cast<bool>(image), c.hasDefault);
        if (image) {
            EXPECT_EQ(image->sourceName(), "rr_side.png");
        }
    }
    EXPECT_EQ(std::make_shared<UrlImageButton>()->iconIndex(), -1);
}

TEST_F(UrlImageViewTest, ButtonBackgroundShowsTheDefaultThenThePicture) {
    switches().set("/first.png", {.delaySeconds = 0.2});
    auto button = std::make_shared<UrlImageButton>(platform::Rect(0, 0, 100, 66));
    button->setBackgroundImageFromUrl(true, url("/first.png"));
    EXPECT_TRUE(button->isBackgroundImage());
    EXPECT_TRUE(button->animated());
    EXPECT_EQ(button->backgroundImageForState(ControlState::Normal), button->getDefaultImage());
    // The picture belongs in the background slot alone; the button's foreground image must stay
    // empty both while loading and afterwards.
    EXPECT_FALSE(button->imageForState(ControlState::Normal));
    ASSERT_TRUE(waitUntil(
        [&] { return widthOf(button->backgroundImageForState(ControlState::Normal)) == 8; }));
    EXPECT_FALSE(button->imageForState(ControlState::Normal));
}

TEST_F(UrlImageViewTest, CoverButtonWithoutDefaultStaysEmptyUntilThePictureArrives) {
    auto button = std::make_shared<UrlImageButton>(platform::Rect(6, 3, 133, 105));
    // The reverse of the background test: a 133 x 105 button has no default to show, and the
    // picture goes to the foreground slot.
    button->setImageFromUrl(false, url("/second.png"));
    EXPECT_FALSE(button->isBackgroundImage());
    EXPECT_FALSE(button->imageForState(ControlState::Normal));
    ASSERT_TRUE(
        waitUntil([&] { return widthOf(button->imageForState(ControlState::Normal)) == 6; }));
    EXPECT_FALSE(button->backgroundImageForState(ControlState::Normal));
}

TEST_F(UrlImageViewTest, ButtonKeepsItsDefaultOnFailureAndOnlyItsLastLoad) {
    switches().set("/first.png", {.delaySeconds = 0.5});
    auto button = std::make_shared<UrlImageButton>(platform::Rect(0, 0, 96, 63));
    auto other = std::make_shared<UrlImageButton>(platform::Rect(0, 0, 96, 63));
    other->setBackgroundImageFromUrl(true, url("/first.png"));
    button->setBackgroundImageFromUrl(true, url("/first.png"));
    // Replaces the pending first load with one that fails. The other button keeps the first
    // download alive, so the button must both ignore that late picture and keep its default after
    // the 404.
    button->setBackgroundImageFromUrl(true, url("/missing.png"));
    ASSERT_TRUE(waitUntil(
        [&] { return widthOf(other->backgroundImageForState(ControlState::Normal)) == 8; }));
    settle(0.1);
    EXPECT_EQ(button->backgroundImageForState(ControlState::Normal), button->getDefaultImage());
    EXPECT_TRUE(loader().hasFailed(url("/missing.png")));

    switches().set("/second.png", {.delaySeconds = 0.4});
    button->setBackgroundImageFromUrl(true, url("/second.png"));
    ASSERT_TRUE(waitUntil([&] { return requestLog().entriesForPath("/second.png").size(); }));
    button.reset();  // goes before the answer: its download goes with it
    // The other button's load is already finished, so a count of zero shows that this button's
    // download was dropped with it.
    EXPECT_EQ(loader().pendingUrlCount(), 0u);
}
