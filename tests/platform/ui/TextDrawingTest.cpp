// Drawing text in rectangles: where the ink lands, colours, shadows and shrinking to fit.

#include "platform/ui/TextDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/ImageContext.h"

using namespace platform;

namespace {

// The bounding box, in points, of the pixels matching `match`; empty when none do.
template <class Match>
Rect inkBox(const Image& image, Match match) {
    // The minimums start past the far edges and the maximums at -1, so the first matching pixel
    // sets all four, and x1 still being -1 afterwards means nothing matched.
    int x0 = image.pixelWidth(), y0 = image.pixelHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.pixelHeight(); ++y) {
        for (int x = 0; x < image.pixelWidth(); ++x) {
            if (!match(image.pixelAt(x, y)))
                continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0)
        return {};
    double s = image.scale();
    // The last matching pixel belongs to the box, hence the + 1. At scale 2, columns 20 to 39 give
    // x = 10 and width (39 + 1 - 20) / 2 = 10 points.
    return {x0 / s, y0 / s, (x1 + 1 - x0) / s, (y1 + 1 - y0) / s};
}

// Alpha is the top byte of a pixel. Only pixels more than about a quarter opaque count, so faint
// antialiased fringes do not widen the box.
Rect ink(const Image& image) {
    return inkBox(image, [](std::uint32_t p) { return (p >> 24) > 0x40; });
}

// Draws on a fresh canvas at two pixels to the point, so boxes measured from the image resolve to
// half a point.
ImagePtr drawn(const char* text, Rect rect, const TextStyle& style, Size canvas = {200, 100}) {
    ImageContext context(canvas, 2);
    drawText(context.cairo(), text, rect, style);
    return context.image();
}

// Sets the font alone. Everything else keeps the TextStyle defaults, which tests rely on, vertical
// centring among them.
TextStyle style(double size) {
    TextStyle s;
    s.font = Font::fontWithName("Helvetica", size);
    return s;
}

}  // namespace

TEST(TextDrawingTest, AnswersTheMeasuredSizeAndDrawsInTheColour) {
    ImageContext context({200, 100}, 2);
    TextStyle s = style(16);
    s.color = Color::red();
    Size size = drawText(context.cairo(), "Hello, world", {10, 10, 180, 40}, s);
    EXPECT_EQ(size, sizeWithFont("Hello, world", s.font));
    ImagePtr image = context.image();
    Rect box = ink(*image);
    EXPECT_GE(box.minX(), 10);
    EXPECT_LE(box.maxX(), 10 + size.width);
    // Every inked pixel is red, and some are fully so.
    EXPECT_TRUE(inkBox(*image, [](std::uint32_t p) { return (p & 0x0000FFFF) != 0; }).isEmpty());
    // From the top byte down a pixel holds alpha, red, green and blue, so this value is opaque
    // pure red.
    EXPECT_FALSE(inkBox(*image, [](std::uint32_t p) { return p == 0xFFFF0000; }).isEmpty());
}

TEST(TextDrawingTest, AlignmentPlacesEachLineWithinTheWidth) {
    Rect rect{20, 10, 160, 40};
    // The line is about 91 points wide, so its centre lies 45.5 from whichever edge it is aligned
    // to: 65.5 for left and 134.5 for right. Centred text sits at 20 + 160 / 2 = 100. The
    // tolerance is needed because ink does not fill the measured width exactly.
    struct Case {
        TextAlignment alignment;
        double expectedCentre;
    } cases[] = {{TextAlignment::Left, 20 + 45.5},
                 {TextAlignment::Center, 100},
                 {TextAlignment::Right, 180 - 45.5}};
    for (const Case& c : cases) {
        TextStyle s = style(16);
        s.alignment = c.alignment;
        Rect box = ink(*drawn("Hello, world", rect, s));
        EXPECT_NEAR(box.midX(), c.expectedCentre, 2.5) << static_cast<int>(c.alignment);
    }
}

TEST(TextDrawingTest, LabelsCentreVerticallyAndStringDrawingStartsAtTheTop) {
    Rect rect{0, 0, 200, 100};
    TextStyle centred = style(16);
    TextStyle top = style(16);
    top.verticalPosition = VerticalTextPosition::Top;
    EXPECT_NEAR(ink(*drawn("中文", rect, centred)).midY(), 50, 2.5);
    Rect topBox = ink(*drawn("中文", rect, top));
    EXPECT_GE(topBox.minY(), 0);
    // A line of 16 point text is 19.2 points high, so ink that ends by there lies in the first
    // line's space; the extra point allows for rounding.
    EXPECT_LT(topBox.maxY(), 19.2 + 1);
}

TEST(TextDrawingTest, OnlyTheLinesThatFitAreDrawn) {
    // Three wrapped lines in a rectangle two lines high: the second is the last, shortened.
    TextStyle s = style(16);
    // Zero sets no limit on the number of lines, which leaves the rectangle's height to decide: 40
    // / 19.2 allows two whole lines.
    s.numberOfLines = 0;
    s.verticalPosition = VerticalTextPosition::Top;
    Rect box = ink(*drawn("The quick brown fox jumps over the lazy dog", {0, 0, 150, 40}, s));
    EXPECT_LT(box.maxY(), 2 * 19.2 + 1);
    // Ink below 19.2 proves the second line was drawn, while the bound above rules out a third.
    EXPECT_GT(box.maxY(), 19.2);
    EXPECT_LE(box.maxX(), 150);
}

TEST(TextDrawingTest, ShadowIsDrawnAtItsOffsetBeneathTheText) {
    TextStyle s = style(20);
    s.color = Color::red();
    s.shadowColor = Color::rgba(0, 0, 1);
    s.shadowOffset = {0, 4};
    ImagePtr image = drawn("中", {10, 10, 100, 40}, s);
    // Each test wants one channel strong and the other weak, so edge pixels where red and blue
    // blend count as neither.
    auto blue = [](std::uint32_t p) { return (p & 0xFF) > 0x80 && ((p >> 16) & 0xFF) < 0x40; };
    auto red = [](std::uint32_t p) { return ((p >> 16) & 0xFF) > 0x80 && (p & 0xFF) < 0x40; };
    Rect shadow = inkBox(*image, blue), text = inkBox(*image, red);
    ASSERT_FALSE(shadow.isEmpty());
    ASSERT_FALSE(text.isEmpty());
    // The bottom edges are compared because the shadow sticks out there, whereas higher up the
    // text can cover it. The tolerance is just over one half-point pixel.
    EXPECT_NEAR(shadow.maxY() - text.maxY(), 4, 0.6);
    EXPECT_NEAR(shadow.minX(), text.minX(), 0.6);
}

TEST(TextShrinking, FittingSizeIsTheLargestHalfPointThatFits) {
    const char* text = "The quick brown fox jumps";
    Font font = Font::systemFontOfSize(20);
    double natural = sizeWithFont(text, font).width;
    struct Case {
        double width, minimum, expected;
    } cases[] = {
        {150, 10, 11.5},       {150, 16, 16},  // not below the minimum
        {natural + 1, 10, 20},                 // fits already
        {150, 0, 11.5},        {1, 0, 1},      // never below one point
    };
    for (const Case& c : cases) {
        double size = fittingFontSize(text, font, c.width, c.minimum);
        EXPECT_DOUBLE_EQ(size, c.expected) << c.width << " " << c.minimum;
        // A size held up by the minimum may still be too wide, as 16 is for a width of 150, so
        // only sizes above the floor must fit.
        if (size > std::max(c.minimum, 1.0)) {
            EXPECT_LE(TextLayout(text, font.fontWithSize(size)).exactSize().width, c.width);
        }
        // Half a point more must overflow, which proves the answer is the largest. At 20 the
        // font's own size is the ceiling, so there is nothing larger to try.
        if (size < 20) {
            EXPECT_GT(TextLayout(text, font.fontWithSize(size + 0.5)).exactSize().width, c.width);
        }
    }
}

TEST(TextShrinking, OneLineLabelsShrinkToTheWidthAndOthersDoNot) {
    TextStyle s = style(20);
    s.adjustsFontSizeToFitWidth = true;
    s.minimumFontSize = 8;
    const char* text = "The quick brown fox jumps";
    EXPECT_DOUBLE_EQ(fontForDrawing(text, s, 150).pointSize(), 11.5);
    Rect box = ink(*drawn(text, {20, 10, 150, 40}, s));
    EXPECT_GE(box.minX(), 20);
    EXPECT_LE(box.maxX(), 170);
    EXPECT_GT(box.maxX(), 160);   // the whole width is used
    EXPECT_LT(box.height(), 20);  // at the smaller size

    // The text is still too wide for 150 at 20 points, but with two lines allowed the size is left
    // alone.
    s.numberOfLines = 2;
    EXPECT_DOUBLE_EQ(fontForDrawing(text, s, 150).pointSize(), 20);
    // Going back to one line leaves the switched-off flag as the only reason not to shrink.
    s.numberOfLines = 1;
    s.adjustsFontSizeToFitWidth = false;
    EXPECT_DOUBLE_EQ(fontForDrawing(text, s, 150).pointSize(), 20);
}
