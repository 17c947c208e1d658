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
const Color kBlue{0, 0, 1, 1};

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

TEST_F(OverdrawFilterTest, TheClearAndOpaqueFillsAreOwedUntilPaintGoesOverThemOrTheFrameEnds) {
    OverdrawFilter filter(canvas.nativeSurface(), Color::black());
    filter.fillOpaque({0, 0, 100, 40}, Color::whiteColor());
    EXPECT_EQ(canvas.pixel(50, 10), kMagenta);
    EXPECT_EQ(canvas.pixel(50, 60), kMagenta);
    // Paint about to go over an owed part: the whole part is paid first.
    filter.willPaint({10, 50, 20, 60});
    EXPECT_EQ(canvas.pixel(50, 90), Color::black());
    EXPECT_EQ(canvas.pixel(50, 10), kMagenta);
    filter.finish();
    EXPECT_EQ(canvas.pixel(50, 10), Color::whiteColor());
    EXPECT_EQ(canvas.pixel(15, 55), Color::black());
}

TEST_F(OverdrawFilterTest, OpaquePaintTakesThePlaceOfWhatWasOwedUnderIt) {
    OverdrawFilter filter(canvas.nativeSurface(), Color::black());
    filter.fillOpaque({0, 0, 100, 100}, Color::whiteColor());
    filter.willCover({0, 0, 50, 100});
    paintBehind(canvas, {0, 0, 50, 100}, kGreen);
    filter.fillOpaque({40, 40, 60, 60}, kBlue);
    filter.finish();
    EXPECT_EQ(canvas.pixel(10, 10), kGreen);
    EXPECT_EQ(canvas.pixel(45, 45), kBlue) << "a fill after the cover is paint over it";
    EXPECT_EQ(canvas.pixel(55, 55), kBlue);
    EXPECT_EQ(canvas.pixel(80, 80), Color::whiteColor());
}

TEST_F(OverdrawFilterTest, AFillIsLeftOutOnlyWhereItsColourIsKnownOrOwed) {
    {
        OverdrawFilter filter(canvas.nativeSurface(), Color::black());
        filter.fillOpaque({0, 0, 100, 100}, Color::whiteColor());
        filter.willPaint({0, 0, 1, 1});
        paintBehind(canvas, {30, 30, 31, 31}, kGreen);
        filter.fillOpaque({20, 20, 60, 60}, Color::whiteColor());
        filter.finish();
        EXPECT_EQ(canvas.pixel(30, 30), kGreen) << "white on white is left out";
    }
    {
        // Announced paint over part of the white: that part is no longer known.
        OverdrawFilter filter(canvas.nativeSurface(), Color::black());
        filter.fillOpaque({0, 0, 100, 100}, Color::whiteColor());
        filter.willPaint({0, 0, 1, 1});
        filter.willPaint({25, 25, 35, 35});
        paintBehind(canvas, {30, 30, 31, 31}, kGreen);
        filter.fillOpaque({20, 20, 60, 60}, Color::whiteColor());
        filter.finish();
        EXPECT_EQ(canvas.pixel(30, 30), Color::whiteColor());
    }
    {
        // Owed colours over one another: the last one over each part shows.
        OverdrawFilter filter(canvas.nativeSurface(), Color::black());
        filter.fillOpaque({0, 0, 100, 100}, Color::whiteColor());
        filter.fillOpaque({20, 20, 60, 60}, Color::red());
        filter.fillOpaque({30, 30, 40, 40}, Color::whiteColor());
        filter.finish();
        EXPECT_EQ(canvas.pixel(35, 35), Color::whiteColor());
        EXPECT_EQ(canvas.pixel(25, 25), Color::red());
        EXPECT_EQ(canvas.pixel(5, 5), Color::whiteColor());
    }
}

TEST_F(OverdrawFilterTest, APictureIsOpaqueOnlyWhenEveryPixelIs) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    EXPECT_TRUE(OverdrawFilter::isOpaque(image));
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 1, 0, 0, 0.99);
    cairo_rectangle(cr, 3, 3, 1, 1);
    cairo_fill(cr);
    EXPECT_FALSE(OverdrawFilter::isOpaque(image));
    cairo_destroy(cr);
    cairo_surface_destroy(image);
}
