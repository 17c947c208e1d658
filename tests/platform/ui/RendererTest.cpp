/*
 * Builds view trees in a white window, renders the whole screen to a Canvas and compares sampled
 * pixels with the colours expected there. A canvas is a picture of one moment, so a test that
 * changes a property has to render again to see it. The screen is 320 by 568 points at two pixels
 * a point: at() takes points, while Canvas::pixel takes pixels. Animation moves only when a test
 * calls advance().
 */
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/DrawingContext.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/KindsTestSupport.h"
#include "tests/platform/ui/WhiteWindowFixture.h"

using namespace platform;

namespace {

// The renderer's colours are held a little tighter than the view kinds' default.
::testing::AssertionResult near(const Color& actual, const Color& expected) {
    // The tolerance is about 0.01 a channel, enough for rounding: half strength stored as 128 of
    // 255 reads as 0.502.
    return kinds::near(actual, expected, 2.5 / 255);
}

const Color white = Color::whiteColor();
const Color red = Color::red();
const Color blue{0, 0, 1, 1};
const Color green{0, 1, 0, 1};

class RendererTest : public WhiteWindowTest {
  protected:
    // Without a parent the view goes into the window. Views added later lie in front of their
    // earlier siblings, which the overlap tests depend on.
    std::shared_ptr<View> addView(const Rect& frame, const Color& color, View* parent = nullptr) {
        auto v = std::make_shared<View>(frame);
        v->setBackgroundColor(color);
        (parent ? parent : window.get())->addSubview(v);
        return v;
    }
};

// Draws a diagonal line of its own, as drawRect overrides do.
class CrossView : public View {
  public:
    using View::View;

  protected:
    // Only the top left quarter is filled, so a sample elsewhere in the view shows what lies
    // behind it.
    void drawRect(DrawingContext& ctx, const Rect& rect) override {
        ctx.setFillColor(Color::black());
        ctx.fillRect({0, 0, rect.width() / 2, rect.height() / 2});
    }
};

}  // namespace

TEST_F(RendererTest, AViewPaintsExactlyItsFramesPixelsAtScaleTwo) {
    addView({10, 20, 30, 40}, red);
    Canvas c = Renderer::renderScreen();
    ASSERT_EQ(c.width(), 640);
    ASSERT_EQ(c.height(), 1136);
    // In pixels the frame covers x 20 to 79 and y 40 to 119. Two opposite corners are sampled
    // inside, then one pixel beyond each edge, so an edge off by a single pixel fails.
    EXPECT_TRUE(near(c.pixel(20, 40), red));
    EXPECT_TRUE(near(c.pixel(79, 119), red));
    EXPECT_TRUE(near(c.pixel(19, 40), white));
    EXPECT_TRUE(near(c.pixel(80, 40), white));
    EXPECT_TRUE(near(c.pixel(20, 39), white));
    EXPECT_TRUE(near(c.pixel(20, 120), white));
    // Rendering the screen also settles its pending redraw request.
    EXPECT_FALSE(Screen::main().needsRedraw());
}

TEST_F(RendererTest, AlphaIsAppliedToTheViewAndItsSubviewsAsOneGroup) {
    auto half = addView({0, 0, 100, 100}, red);
    half->setAlpha(0.5);
    // A clear parent at half alpha with two overlapping opaque children: where they overlap
    // only the front one shows, at half strength.
    auto group = addView({0, 200, 100, 100}, Color::clear());
    group->setAlpha(0.5);
    addView({0, 0, 60, 60}, red, group.get());
    addView({30, 30, 60, 60}, blue, group.get());

    Canvas c = Renderer::renderScreen();
    EXPECT_TRUE(near(at(c, 50, 50), Color{1, 0.5, 0.5, 1}));
    EXPECT_TRUE(near(at(c, 10, 210), Color{1, 0.5, 0.5, 1}));
    // The children overlap at 30 to 60 in the group, and this point is inside that. Blue at half
    // strength over white gives (0.5, 0.5, 1). Were alpha applied to each child in turn, the red
    // would show through and give about (0.5, 0.25, 0.75).
    EXPECT_TRUE(near(at(c, 45, 245), Color{0.5, 0.5, 1, 1}));
}

TEST_F(RendererTest, ClipsToBoundsCutsOffSubviews) {
    auto parent = addView({10, 10, 50, 50}, Color::clear());
    // The child's origin is relative to its parent, so it covers 50 to 100 on the screen while the
    // parent ends at 60. Point 55 is in both and 65 only in the child.
    addView({40, 40, 50, 50}, green, parent.get());
    Canvas unclipped = Renderer::renderScreen();
    EXPECT_TRUE(near(at(unclipped, 55, 55), green));
    EXPECT_TRUE(near(at(unclipped, 65, 65), green));

    parent->setClipsToBounds(true);
    Canvas clipped = Renderer::renderScreen();
    EXPECT_TRUE(near(at(clipped, 55, 55), green));
    EXPECT_TRUE(near(at(clipped, 65, 65), white));
}

TEST_F(RendererTest, HiddenViewsAndWindowsPaintNothing) {
    auto v = addView({0, 0, 100, 100}, red);
    addView({10, 10, 10, 10}, blue, v.get());
    v->setHidden(true);
    Canvas c = Renderer::renderScreen();
    EXPECT_TRUE(near(at(c, 50, 50), white));
    EXPECT_TRUE(near(at(c, 15, 15), white));

    v->setHidden(false);
    // Zero alpha must take the child away as well, so the sample is at 15, where the blue child
    // would be.
    v->setAlpha(0);
    EXPECT_TRUE(near(at(Renderer::renderScreen(), 15, 15), white));

    window->setHidden(true);
    // With its only window hidden, the screen shows black, not the window's white.
    EXPECT_TRUE(near(at(Renderer::renderScreen(), 200, 200), Color::black()));
}

TEST_F(RendererTest, PaintsPresentationValuesMidAnimation) {
    auto v = addView({0, 0, 100, 100}, red);
    View::animate(1.0, 0, AnimationOptions::CurveLinear, [&] { v->setFrame({200, 0, 100, 100}); });
    advance(0.5);
    // Halfway through a linear move from 0 to 200 the left edge is at 100, so the view covers 100
    // to 200.
    Canvas c = Renderer::renderScreen();
    EXPECT_TRUE(near(at(c, 50, 50), white));
    EXPECT_TRUE(near(at(c, 150, 50), red));
    advance(0.5);
    EXPECT_TRUE(near(at(Renderer::renderScreen(), 250, 50), red));
}

TEST_F(RendererTest, WindowsStackByLevelWithTheStatusBarBetween) {
    Application::shared().setStatusBarHidden(false);
    Application::shared().statusBar().setStyle(StatusBarStyle::BlackOpaque);
    auto notice = std::make_shared<Window>(Rect{0, 0, 320, 20});
    notice->setBackgroundColor(blue);
    notice->setWindowLevel(WindowLevel::Alert);

    Canvas c = Renderer::renderScreen();  // the notice is still hidden: the bar covers the window
    EXPECT_TRUE(near(at(c, 160, 2), Color::black()));
    EXPECT_TRUE(near(at(c, 160, 30), white));

    notice->makeKeyAndVisible();
    EXPECT_TRUE(near(at(Renderer::renderScreen(), 160, 2), blue));

    // A later normal window covers the first one but stays under the status bar.
    auto second = std::make_shared<Window>();
    second->setBackgroundColor(green);
    second->makeKeyAndVisible();
    c = Renderer::renderScreen();
    EXPECT_TRUE(near(at(c, 160, 30), green));
    EXPECT_TRUE(near(at(c, 160, 2), blue));
    // The list is ordered by level, not by when windows were shown: the notice stays last although
    // the second window came later. The key window does follow the latest call.
    EXPECT_EQ(Application::shared().windows().back(), notice);
    EXPECT_EQ(Application::shared().keyWindow(), second);
}

// The screen's status bar comes from a kept picture: it must be the bar drawn afresh after each
// change of what it shows.
TEST_F(RendererTest, TheStatusBarShowsEachChangeOfItsTimeStyleAndBattery) {
    Application& app = Application::shared();
    app.setStatusBarHidden(false);
    StatusBar& bar = app.statusBar();
    // Counts the pixels where the screen's top 20 points differ from a bar drawn directly. The
    // white ground matters for a translucent style, which lets the window's colour through.
    auto barPixelsDiffer = [&](const Canvas& screen) {
        Canvas fresh(640, 40);
        fresh.clear(white);  // the window under the bar
        DrawingContext ctx(fresh, 2);
        bar.draw(ctx);
        int count = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 640; ++x)
                count += !near(screen.pixel(x, y), fresh.pixel(x, y));
        }
        return count;
    };
    // A fixed text keeps the clock from moving on between the screen's picture and the fresh
    // drawing.
    bar.setFixedTimeText("09:41");
    Canvas before = Renderer::renderScreen();
    EXPECT_EQ(barPixelsDiffer(before), 0);
    // The changes build on one another: the battery falls while the time already reads 10:00, and
    // both styles are drawn with that level.
    const std::function<void()> changes[] = {
        [&] { bar.setFixedTimeText("10:00"); },
        [&] { bar.setBatteryLevel(0.3); },
        [&] { bar.setStyle(StatusBarStyle::BlackOpaque); },
        [&] { bar.setStyle(StatusBarStyle::BlackTranslucent); },
    };
    for (const auto& change : changes) {
        change();
        Canvas c = Renderer::renderScreen();
        EXPECT_EQ(barPixelsDiffer(c), 0);
        // Compares exact values with the previous screen. A change that altered no pixels would
        // make the match above prove nothing about the kept picture.
        int changed = 0;
        for (int x = 0; x < 640; ++x) {
            for (int y = 0; y < 40; ++y)
                changed += c.argb(x, y) != before.argb(x, y);
        }
        EXPECT_GT(changed, 0);
        before = std::move(c);
    }
    // The bar is reached through the shared application, so its settings are put back here;
    // nullopt drops the fixed time.
    bar.setFixedTimeText(std::nullopt);
    bar.setStyle(StatusBarStyle::Default);
    bar.setBatteryLevel(1);
}

TEST_F(RendererTest, CornerRadiusBorderAndTransform) {
    auto round = addView({0, 0, 100, 100}, red);
    // The corner's circle is centred at (20, 20), and (1, 1) is about 27 from there, beyond the
    // radius of 20, so neither fill nor border reaches it.
    round->layer()->setCornerRadius(20);
    round->layer()->setBorderWidth(4);
    round->layer()->setBorderColor(blue);
    auto scaled = addView({200, 200, 20, 20}, green);
    scaled->setTransform(AffineTransform::scale(2, 2));  // about its centre: 190..230

    Canvas c = Renderer::renderScreen();
    EXPECT_TRUE(near(at(c, 1, 1), white));  // outside the rounded corner
    EXPECT_TRUE(near(at(c, 50, 1), blue));  // border along the top edge
    EXPECT_TRUE(near(at(c, 50, 50), red));  // inside
    EXPECT_TRUE(near(at(c, 191, 191), green));
    EXPECT_TRUE(near(at(c, 229, 229), green));
    EXPECT_TRUE(near(at(c, 189, 189), white));
}

TEST_F(RendererTest, ShadowsDarkenAroundTheShape) {
    auto v = addView({100, 100, 100, 100}, red);
    v->layer()->setShadowOpacity(0.8);
    v->layer()->setShadowRadius(4);
    v->layer()->setShadowOffset({0, 0});
    v->layer()->setShadowPath(Path::rect(v->bounds()));
    Canvas c = Renderer::renderScreen();
    // With no offset the shadow spreads evenly. Point 98 is 2 outside the view, within the blur,
    // while 90 is 10 outside, beyond its reach.
    Color edge = at(c, 98, 150), far = at(c, 90, 150);
    EXPECT_LT(edge.r, 0.9);  // darkened just outside the left edge
    EXPECT_TRUE(near(far, white));
    EXPECT_TRUE(near(at(c, 150, 150), red));

    // Zero opacity alone turns the shadow off, though its path and radius are still set.
    v->layer()->setShadowOpacity(0);
    EXPECT_TRUE(near(at(Renderer::renderScreen(), 98, 150), white));
}

TEST_F(RendererTest, DrawRectOverridesPaintInTheViewsSpace) {
    auto cross = std::make_shared<CrossView>(Rect{40, 40, 40, 40});
    window->addSubview(cross);
    Canvas c = Renderer::renderScreen();
    // The fill starts at the view's own origin, so it lands at 40 to 60 on the screen; 45 is
    // inside it and 70 is in the unpainted part.
    EXPECT_TRUE(near(at(c, 45, 45), Color::black()));
    EXPECT_TRUE(near(at(c, 70, 70), white));
    // Drawing the view clears its request to be drawn.
    EXPECT_FALSE(cross->needsDisplay());
}

TEST_F(RendererTest, ContentsImagesFollowTheGravity) {
    ImageContext ictx({10, 10}, 2);
    cairo_set_source_rgb(ictx.cairo(), 0, 0, 1);
    cairo_paint(ictx.cairo());
    auto image = ictx.image();
    auto v = addView({0, 0, 100, 100}, Color::clear());
    v->layer()->setContents(image);
    v->setContentMode(ContentMode::Center);  // 10 x 10 points in the middle
    Canvas c = Renderer::renderScreen();
    EXPECT_TRUE(near(at(c, 50, 50), blue));
    // The centred image covers 45 to 55, so 44 is just outside it. Scaled to fill, it reaches 5 as
    // well.
    EXPECT_TRUE(near(at(c, 44, 50), white));
    v->setContentMode(ContentMode::ScaleToFill);
    EXPECT_TRUE(near(at(Renderer::renderScreen(), 5, 5), blue));
}

TEST_F(RendererTest, SnapshotsAndPngExport) {
    auto v = addView({10, 10, 40, 20}, red);
    addView({20, 0, 20, 20}, blue, v.get());
    auto image = Renderer::snapshot(*v, ImageOpacity::Opaque);
    ASSERT_TRUE(image);
    // The picture has two pixels a point and starts at the view's own corner, not at its place in
    // the window. The child begins at pixel 40, so 10 is red and 70 blue.
    EXPECT_EQ(image->pixelWidth(), 80);
    EXPECT_EQ(image->pixelHeight(), 40);
    EXPECT_EQ(image->pixelAt(10, 10), 0xffff0000u);
    EXPECT_EQ(image->pixelAt(70, 10), 0xff0000ffu);

    auto path = std::filesystem::temp_directory_path() / "uiview-renderer-test.png";
    Canvas c = Renderer::renderScreen();
    ASSERT_TRUE(c.writePng(path.string()).ok());
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
    // A path that cannot be written comes back as a failed result.
    EXPECT_FALSE(c.writePng("/nonexistent-folder/x.png").ok());
}
