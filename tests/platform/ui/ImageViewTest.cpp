// Image views: where each content mode puts the picture, what is drawn, and the animation
// frames on the virtual clock.

#include "platform/ui/ImageView.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/ImagePartCopies.h"
#include "tests/platform/ui/KindsTestSupport.h"
#include "tests/support/UiFixture.h"

using namespace platform;
using kinds::near;

namespace {

// Tests image views at three levels: rectangles worked out without a view, the picture chosen as
// displayedImage, and the pixels of a view rendered to a canvas. Animation runs on a virtual clock
// moved by advance, so no test waits in real time. The drawing test also reads
// keptImageCopiesMade, a running counter, before and after rendering; the difference tells a
// reused scaled copy from a new one.
class ImageViewTest : public UiTest {};

}  // namespace

TEST_F(ImageViewTest, ContentModesPlaceAPictureInTheBounds) {
    // A 40 x 20 picture in 100 x 100 bounds at (10, 10).
    struct Case {
        ContentMode mode;
        Rect expected;
    };
    // Fit uses the smaller of the ratios 100 / 40 and 100 / 20: 2.5 gives 100 x 50, and half the
    // spare height puts y at 10 + 25 = 35. Fill uses the larger: 5 gives 200 x 100, so x is 10 -
    // 50 = -40, outside the bounds. The other modes below Redraw keep 40 x 20 and only move it;
    // Right, for example, has x = 10 + 100 - 40 = 70.
    const Case cases[] = {
        {ContentMode::ScaleToFill, {10, 10, 100, 100}},
        {ContentMode::Redraw, {10, 10, 100, 100}},
        {ContentMode::ScaleAspectFit, {10, 35, 100, 50}},
        {ContentMode::ScaleAspectFill, {-40, 10, 200, 100}},
        {ContentMode::Center, {40, 50, 40, 20}},
        {ContentMode::Top, {40, 10, 40, 20}},
        {ContentMode::Bottom, {40, 90, 40, 20}},
        {ContentMode::Left, {10, 50, 40, 20}},
        {ContentMode::Right, {70, 50, 40, 20}},
        {ContentMode::TopLeft, {10, 10, 40, 20}},
        {ContentMode::TopRight, {70, 10, 40, 20}},
        {ContentMode::BottomLeft, {10, 90, 40, 20}},
        {ContentMode::BottomRight, {70, 90, 40, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(ImageView::imageRectForContentMode(c.mode, {40, 20}, {10, 10, 100, 100}),
                  c.expected);
    }
    // A tall picture fits by its height.
    EXPECT_EQ(
        ImageView::imageRectForContentMode(ContentMode::ScaleAspectFit, {10, 40}, {0, 0, 100, 100}),
        (Rect{37.5, 0, 25, 100}));
    // A picture without a size gives an empty rectangle, though the bounds are not empty.
    EXPECT_TRUE(
        ImageView::imageRectForContentMode(ContentMode::Center, {}, {0, 0, 9, 9}).isEmpty());
}

TEST_F(ImageViewTest, MadeWithAnImageItTakesTheImagesSize) {
    auto picture = kinds::solidImage({24, 17}, Color::red(), 2);
    ImageView view(picture);
    // The frame is in points: the scale of 2 adds pixels, not size.
    EXPECT_EQ(view.frame(), (Rect{0, 0, 24, 17}));
    EXPECT_FALSE(view.isUserInteractionEnabled());
    // The frame is first made wrong on purpose, so sizeToFit has to go back to the image for the
    // size.
    view.setFrame({0, 0, 5, 5});
    view.sizeToFit();
    EXPECT_EQ(view.frame().size, (Size{24, 17}));
}

TEST_F(ImageViewTest, AspectFitDrawsOnlyInsideTheFittedRectangle) {
    auto view = std::make_shared<ImageView>(Rect{0, 0, 100, 100});
    view->setImage(kinds::solidImage({40, 20}, Color::red()));
    view->setContentMode(ContentMode::ScaleAspectFit);
    // The picture is fitted to 100 x 50 and covers y from 25 to 75. The probes at 30 and 70 fall
    // inside it, those at 20 and 80 outside, where the canvas must stay transparent.
    Canvas canvas = kinds::renderTree(*view, {100, 100});
    EXPECT_LT(canvas.pixel(50, 20).a, 0.01);  // above the fitted picture
    EXPECT_TRUE(near(canvas.pixel(50, 30), Color::red()));
    EXPECT_TRUE(near(canvas.pixel(2, 70), Color::red()));
    EXPECT_LT(canvas.pixel(50, 80).a, 0.01);  // below it
}

TEST_F(ImageViewTest, HighlightedImageShowsOnlyWhileHighlightedAndSet) {
    auto normal = kinds::solidImage({4, 4}, Color::red());
    auto pressed = kinds::solidImage({4, 4}, Color::black());
    ImageView view(normal);
    // Highlighting comes before there is a highlighted image, so the view must fall back to the
    // normal one. Setting the image later then takes effect without another setHighlighted call.
    view.setHighlighted(true);
    EXPECT_EQ(view.displayedImage(), normal);
    view.setHighlightedImage(pressed);
    EXPECT_EQ(view.displayedImage(), pressed);
    view.setHighlighted(false);
    EXPECT_EQ(view.displayedImage(), normal);
}

TEST_F(ImageViewTest, AnimationImagesStepOnTheClockAndStopAfterTheRepeats) {
    auto a = kinds::solidImage({4, 4}, Color::red());
    auto b = kinds::solidImage({4, 4}, Color::black());
    auto c = kinds::solidImage({4, 4}, Color::whiteColor());
    auto still = kinds::solidImage({4, 4}, Color::gray());
    auto view = std::make_shared<ImageView>(still);
    view->setAnimationImages({a, b, c});
    // The duration covers a whole round, not one frame, so three images share 0.3 s.
    view->setAnimationDuration(0.3);  // 0.1 s a frame
    view->startAnimating();
    EXPECT_TRUE(view->isAnimating());
    EXPECT_EQ(view->displayedImage(), a);
    advance(0.1);
    EXPECT_EQ(view->displayedImage(), b);
    // The clock now stands at 0.35 s, which is 0.05 s into the second round and so within the
    // first frame again.
    advance(0.25);
    EXPECT_EQ(view->displayedImage(), a);  // round again at 0.3 s
    view->stopAnimating();
    EXPECT_EQ(view->displayedImage(), still);

    // One round ends at 0.3 s. At 0.35 s the view must have stopped by itself and gone back to its
    // still image.
    view->setAnimationRepeatCount(1);
    view->startAnimating();
    advance(0.35);
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->displayedImage(), still);
}

TEST_F(ImageViewTest, AScaledPictureIsFilteredOnceForEachImageSizeAndScale) {
    // A 40 x 20 point picture, a red frame round a blue middle, in a 100 x 100 view, drawn
    // twice (two frames): shown at another size than its pixels it is filtered into a kept
    // copy once, two more drawings copy it, and a new image, a new size or a new screen scale
    // make a new copy.
    struct Case {
        ContentMode mode;
        double imageScale, screenScale;
        // Compares pixels with pixels: points times screen scale against points times image scale.
        // Center with both scales at 2 draws 80 x 40 pixels as 80 x 40, so no copy is needed; with
        // an image scale of 1 it stretches 40 x 20 to 80 x 40.
        bool scaled;    // whether the picture's pixels are shown at another size
        Point frameAt;  // a point of the drawn frame, and of the middle, in view points
        Point middleAt;
    };
    const Case cases[] = {
        {ContentMode::ScaleToFill, 1, 1, true, {1, 50}, {50, 50}},
        {ContentMode::ScaleToFill, 1, 2, true, {1, 50}, {50, 50}},
        {ContentMode::ScaleAspectFit, 1, 2, true, {50, 26}, {50, 50}},
        {ContentMode::ScaleAspectFill, 2, 1, true, {50, 1}, {50, 50}},
        {ContentMode::Center, 1, 1, false, {50, 41}, {50, 50}},
        {ContentMode::Center, 2, 2, false, {50, 41}, {50, 50}},
        {ContentMode::Center, 1, 2, true, {50, 41}, {50, 50}},
        {ContentMode::TopLeft, 2, 3, true, {0.5, 0.5}, {20, 10}},
    };
    const Color red = Color::red(), blue = Color::rgba(0, 0, 1), green = Color::rgba(0, 1, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + ", image scale " +
                     std::to_string(c.imageScale) + ", screen scale " +
                     std::to_string(c.screenScale));
        auto view = std::make_shared<ImageView>(Rect{0, 0, 100, 100});
        view->setContentMode(c.mode);
        view->setImage(kinds::framedImage({40, 20}, 4, red, blue, c.imageScale));
        const std::uint64_t made = c.scaled ? 1 : 0;
        // Renders the view twice, checks the colours both times and returns how many copies were
        // made. A result of 1 therefore also proves that the second frame reused the copy of the
        // first.
        auto draw = [&](double scale, const Color& middle) {
            const std::uint64_t before = keptImageCopiesMade();
            for (int frame = 0; frame < 2; ++frame) {
                Canvas canvas = kinds::renderTree(*view, {100, 100}, scale);
                auto at = [&](Point p) {
                    // Probe points are in view points, and the cast rounds down to a pixel: 0.5 at
                    // scale 3 is 1.5, so pixel 1.
                    return canvas.pixel(static_cast<int>(p.x * scale),
                                        static_cast<int>(p.y * scale));
                };
                EXPECT_TRUE(near(at(c.frameAt), red)) << "frame " << frame;
                EXPECT_TRUE(near(at(c.middleAt), middle)) << "frame " << frame;
            }
            return keptImageCopiesMade() - before;
        };
        EXPECT_EQ(draw(c.screenScale, blue), made) << "first drawings";
        EXPECT_EQ(draw(c.screenScale, blue), 0u) << "the same drawings again";
        EXPECT_EQ(keptImageCopyCount(*view->image()), made);

        // Only the middle colour changes, so size and scale cannot reveal the new image. Drawing
        // the old copy by mistake would show blue where green is expected.
        view->setImage(kinds::framedImage({40, 20}, 4, red, green, c.imageScale));
        EXPECT_EQ(draw(c.screenScale, green), made) << "a new image";
        EXPECT_EQ(draw(c.screenScale, green), 0u);

        if (c.scaled) {
            // Center and TopLeft draw the picture at 40 x 20 points whatever the bounds, so their
            // copy still fits and is only placed elsewhere. The other modes change the drawn size;
            // aspect fit, for instance, goes from 100 x 50 to 90 x 45.
            view->setFrame({0, 0, 90, 96});
            EXPECT_EQ(draw(c.screenScale, green),
                      c.mode == ContentMode::Center || c.mode == ContentMode::TopLeft ? 0u : 1u)
                << "a new size";
            // A new screen scale changes the pixel size in every mode: Center at scale 2 needs 80
            // x 40 pixels, at scale 3 it needs 120 x 60.
            EXPECT_EQ(draw(c.screenScale + 1, green), 1u) << "a new screen scale";
            EXPECT_EQ(draw(c.screenScale + 1, green), 0u);
        }
    }
}
