/*
 * Draws a NavigationBar into an off-screen canvas and samples pixels to check its background and
 * title, then checks where the bar puts the title and buttons of its top item. Drawing goes
 * straight through the bar's layer, without a window or a screen. Items are pushed onto the bar
 * directly, and changes made to an item after the push still reach it.
 */
#include "platform/ui/NavigationBar.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/BarButtonView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/NavigationItem.h"

using namespace platform;

namespace {

// 10 x 22 points: red above y 14, blue below (an 8-point bottom edge).
ImagePtr twoBandImage() {
    ImageContext context({10, 22});
    cairo_t* cr = context.cairo();
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 10, 14);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 0, 14, 10, 8);
    cairo_fill(cr);
    return context.image();
}

Canvas render(NavigationBar& bar) {
    // The canvas is drawn at scale 1, so pixel positions are the same as points.
    Canvas canvas(320, 44);
    DrawingContext context(canvas, 1);
    bar.layer()->drawContent(context);
    return canvas;
}

bool isRed(const Color& c) {
    return c.r > 0.9 && c.b < 0.1;
}
bool isBlue(const Color& c) {
    return c.b > 0.9 && c.r < 0.1;
}

TEST(NavigationBarTest, BackgroundImageStretchesWholeOrByItsCapInsets) {
    auto bar = std::make_shared<NavigationBar>();
    EXPECT_EQ(bar->frame(), (Rect{0, 0, 320, 44}));

    bar->setBackgroundImage(twoBandImage());
    // Stretching 22 points to 44 moves the band edge from 14 to 28, so y 32 is blue.
    Canvas whole = render(*bar);
    EXPECT_TRUE(isRed(whole.pixel(100, 20)));
    EXPECT_TRUE(isBlue(whole.pixel(100, 32)));  // the bottom band doubled

    bar->setBackgroundImage(
        twoBandImage()->resizableImageWithCapInsets({0, 0, 8, 0}, ImageResizingMode::Stretch));
    // The bottom 8 points keep their size, so the edge is now at 44 - 8 = 36: y 32 turns red and y
    // 40 stays blue.
    Canvas capped = render(*bar);
    EXPECT_TRUE(isRed(capped.pixel(100, 32)));  // only the top part stretches
    EXPECT_TRUE(isBlue(capped.pixel(100, 40)));
}

TEST(NavigationBarTest, BlackStyleIsDarkerThanTheDefault) {
    auto bar = std::make_shared<NavigationBar>();
    Color normal = render(*bar).pixel(10, 22);
    bar->setBarStyle(BarStyle::Black);
    Color black = render(*bar).pixel(10, 22);
    EXPECT_LT(black.r + black.g + black.b, normal.r + normal.g + normal.b - 0.5);
    EXPECT_GT(normal.b, normal.r);  // the default bar is blue-grey
}

TEST(NavigationBarTest, TitleIsDrawnAndMakesRoomForTheItems) {
    auto bar = std::make_shared<NavigationBar>();
    bar->setBarStyle(BarStyle::Black);
    auto item = std::make_shared<NavigationItem>("新闻中心");
    bar->pushNavigationItem(item);
    Canvas canvas = render(*bar);
    int white = 0;
    // A centred title lies around x 160; the count asks for some bright pixels, not for exact
    // glyph shapes, which depend on the font.
    for (int x = 120; x < 200; ++x) {
        for (int y = 10; y < 34; ++y) {
            Color c = canvas.pixel(x, y);
            white += c.r > 0.8 && c.g > 0.8 && c.b > 0.8;
        }
    }
    EXPECT_GT(white, 20);

    // A long title stays between a wide left item and the right edge.
    item->setTitle("一个非常非常非常非常非常非常长的标题");
    item->setLeftBarButtonItem(
        BarButtonItem::withCustomView(std::make_shared<View>(Rect{0, 0, 100, 30})));
    Rect title = bar->titleFrame();
    // A left item 100 wide that starts 5 in ends at 105, and 5 more keep the title clear of it;
    // 315 leaves 5 at the right.
    EXPECT_GE(title.minX(), 110);
    EXPECT_LE(title.maxX(), 315);
}

TEST(NavigationBarTest, ImageItemIsABorderedButtonThatRunsItsAction) {
    auto bar = std::make_shared<NavigationBar>();
    auto item = std::make_shared<NavigationItem>();
    int taps = 0;
    ImageContext icon({20, 14});
    item->setRightBarButtonItem(
        BarButtonItem::withImage(icon.image(), BarButtonItemStyle::Bordered, [&] { ++taps; }));
    bar->pushNavigationItem(item);
    auto view = std::dynamic_pointer_cast<BarButtonView>(item->rightBarButtonItem()->view());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->shape(), BarButtonShape::Bordered);
    // The right edge is at 279 + 36 = 315, 5 short of the bar's end, and (44 - 30) / 2 gives y 7.
    EXPECT_EQ(view->frame(), (Rect{279, 7, 36, 30}));
    // Set on the item, not on the view, yet the view's tap obeys it.
    item->rightBarButtonItem()->setEnabled(false);
    view->tap();
    EXPECT_EQ(taps, 0);
    item->rightBarButtonItem()->setEnabled(true);
    view->tap();
    EXPECT_EQ(taps, 1);
}

}  // namespace
