// What the renderer leaves out of a frame: the clear under opaque fills, and fills over pixels
// known to hold their colour. Paint made behind the filter's back shows what it left out.

#include "platform/ui/OverdrawFilter.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"

using namespace platform;

namespace {

const Color kMagenta{1, 0, 1, 1};
const Color kGreen{0, 1, 0, 1};

// Paints a box the filter is not told of.
void paintBehind(Canvas& canvas, const PixelBox& b, const Color& color) {
    cairo_t* cr = cairo_create(canvas.nativeSurface());
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    cairo_fill(cr);
    cairo_destroy(cr);
}

class OverdrawFilterTest : public ::testing::Test {
  protected:
    OverdrawFilterTest() : canvas(100, 100) { canvas.clear(kMagenta); }
    Canvas canvas;
};

}  // namespace

TEST_F(OverdrawFilterTest, TheClearIsOwedWhereNoOpaqueFillCoversAndPaidBeforePaintOverIt) {
    OverdrawFilter filter(canvas.nativeSurface(), Color::black());
    filter.fillOpaque({0, 0, 100, 40}, Color::whiteColor());
    EXPECT_EQ(canvas.pixel(50, 60), kMagenta) << "cleared lazily";
    // Paint about to go over an owed part: the whole part is cleared first.
    filter.willPaint({10, 50, 20, 60});
    EXPECT_EQ(canvas.pixel(50, 90), Color::black());
    paintBehind(canvas, {10, 50, 20, 60}, kGreen);

    OverdrawFilter next(canvas.nativeSurface(), Color::black());
    next.fillOpaque({0, 0, 50, 100}, kGreen);
    next.finish();
    EXPECT_EQ(canvas.pixel(10, 10), kGreen);
    EXPECT_EQ(canvas.pixel(60, 10), Color::black()) << "what the last frame held is cleared";
    EXPECT_EQ(canvas.pixel(99, 99), Color::black());
}

TEST_F(OverdrawFilterTest, AFillIsLeftOutOnlyWhereItsColourIsKnownToBe) {
    OverdrawFilter filter(canvas.nativeSurface(), Color::black());
    filter.fillOpaque({0, 0, 100, 100}, Color::whiteColor());
    paintBehind(canvas, {30, 30, 31, 31}, kGreen);
    filter.fillOpaque({20, 20, 60, 60}, Color::whiteColor());
    EXPECT_EQ(canvas.pixel(30, 30), kGreen) << "white on white is left out";

    // Something painted over part of the white: that part is no longer known.
    filter.willPaint({25, 25, 35, 35});
    filter.fillOpaque({20, 20, 60, 60}, Color::whiteColor());
    EXPECT_EQ(canvas.pixel(30, 30), Color::whiteColor());

    // Another colour over part of it, then white again over both: only that part is filled.
    filter.fillOpaque({50, 50, 70, 70}, kGreen);
    paintBehind(canvas, {80, 80, 81, 81}, kMagenta);
    filter.fillOpaque({40, 40, 90, 90}, Color::whiteColor());
    EXPECT_EQ(canvas.pixel(60, 60), Color::whiteColor());
    EXPECT_EQ(canvas.pixel(80, 80), kMagenta);

    // A colour over a part owed the clear, and the black of that clear is known once paid.
    OverdrawFilter next(canvas.nativeSurface(), Color::black());
    next.willPaint({0, 0, 1, 1});
    paintBehind(canvas, {5, 5, 6, 6}, kGreen);
    next.fillOpaque({0, 0, 10, 10}, Color::black());
    EXPECT_EQ(canvas.pixel(5, 5), kGreen);
}
