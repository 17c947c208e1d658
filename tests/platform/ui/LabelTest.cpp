// Labels: measuring (sizeToFit in one and several lines, Chinese text), shrinking to fit,
// colours by state, and where the text's pixels land.

#include "platform/ui/Label.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/TextLayout.h"
#include "tests/platform/ui/KindsTestSupport.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

// The tests read measurements and pixels from Label objects built afresh in each test, so no label
// state passes from one test to the next.
class LabelTest : public UiTest {};

const std::string kHeadline = "高新区举行重点项目集中开工仪式暨招商引资签约大会";  // 24 characters

}  // namespace

TEST_F(LabelTest, DefaultsAreThoseOfALabelMadeInCode) {
    Label label;
    EXPECT_EQ(label.backgroundColor(), Color::whiteColor());
    EXPECT_EQ(label.textColor(), Color::black());
    EXPECT_EQ(label.numberOfLines(), 1);
    EXPECT_EQ(label.font(), Font::systemFontOfSize(17));
    EXPECT_EQ(label.textAlignment(), TextAlignment::Left);
    EXPECT_FALSE(label.isUserInteractionEnabled());
}

TEST_F(LabelTest, OneLineSizeToFitTakesTheWholeTextWhateverTheWidth) {
    Label label(Rect{10, 20, 50, 5});
    label.setFont(Font::systemFontOfSize(15));
    label.setText(kHeadline);
    // sizeToFit replaces the 50 x 5 size but leaves the origin at 10, 20. With one line the old
    // width sets no limit.
    label.sizeToFit();
    Size whole = sizeWithFont(kHeadline, Font::systemFontOfSize(15));
    EXPECT_EQ(label.frame(), (Rect{{10, 20}, whole}));
    EXPECT_GT(whole.width, 300);  // 24 characters of 15 points
    EXPECT_DOUBLE_EQ(whole.height, 18);
}

TEST_F(LabelTest, MultiLineSizeToFitWrapsWithinItsWidthAndKeepsTheCap) {
    Label label(Rect{0, 0, 100, 10});
    label.setFont(Font::systemFontOfSize(15));
    label.setNumberOfLines(0);
    label.setText(kHeadline);
    label.sizeToFit();
    Rect f = label.frame();
    EXPECT_LE(f.width(), 100);
    EXPECT_GE(f.width(), 75);  // lines of 5 or 6 characters fill most of it
    EXPECT_DOUBLE_EQ(std::fmod(f.height(), 18), 0);
    // At 15 points a character, 100 points hold six of them (90), so 24 characters take 24 / 6 = 4
    // lines at best and more if a line breaks early.
    EXPECT_GE(f.height(), 4 * 18);  // 24 characters need at least four lines
    TextLayout layout(kHeadline, label.font(), {100, 0}, LineBreakMode::TruncateTail, 0);
    EXPECT_DOUBLE_EQ(f.height(), layout.lineCount() * 18);

    // The first sizeToFit may have narrowed the label, and the wrapping width is the label's
    // current width, so the frame is set back to 100 before the second measurement.
    label.setFrame({0, 0, 100, 10});
    label.setNumberOfLines(2);
    label.sizeToFit();
    // The width is compared with itself, so only the height is pinned: two lines of 18 make 36.
    EXPECT_EQ(label.frame().size, (Size{label.frame().width(), 36}));

    // Empty text takes no line at all: both sides are zero, although a width of 100 is offered.
    label.setText("");
    EXPECT_EQ(label.sizeThatFits({100, 0}), (Size{0, 0}));
}

TEST_F(LabelTest, ShrinksAOneLineTextToFitButNotBelowTheMinimum) {
    Label label(Rect{0, 0, 100, 30});
    label.setFont(Font::systemFontOfSize(17));
    label.setText("区内要闻公告公示");             // 8 characters: 136 points at 17
    EXPECT_EQ(label.drawnFont().pointSize(), 17);  // off: drawn at its size, truncated
    label.setAdjustsFontSizeToFitWidth(true);
    label.setMinimumFontSize(8);
    // Eight characters in 100 points leave 12.5 points for each, so a fitting size lies a little
    // under that. The lower bound of 11 catches a label that shrinks much further than it has to.
    double size = label.drawnFont().pointSize();
    EXPECT_LT(size, 17);
    EXPECT_GE(size, 11);
    EXPECT_LE(sizeWithFont(label.text(), label.drawnFont()).width, 100);

    // At 15 points the text still needs 8 x 15 = 120 points, more than the 100 there are. The
    // minimum wins over fitting.
    label.setMinimumFontSize(15);
    EXPECT_EQ(label.drawnFont().pointSize(), 15);
    label.setNumberOfLines(2);  // only one-line labels shrink
    EXPECT_EQ(label.drawnFont().pointSize(), 17);
}

TEST_F(LabelTest, HighlightedAndDisabledColours) {
    Label label;
    label.setTextColor(Color::darkGray());
    EXPECT_EQ(label.currentTextColor(), Color::darkGray());
    label.setHighlighted(true);
    EXPECT_EQ(label.currentTextColor(), Color::darkGray());  // no highlighted colour set
    label.setHighlightedTextColor(Color::whiteColor());
    EXPECT_EQ(label.currentTextColor(), Color::whiteColor());
    // Highlighting is taken off first, so that the colour read next comes from the disabled state
    // alone. Only its lower alpha is checked, not the exact shade.
    label.setHighlighted(false);
    label.setEnabled(false);
    EXPECT_LT(label.currentTextColor().a, 1);
}

TEST_F(LabelTest, TextIsDrawnInsideTheFrameCentredVertically) {
    auto root = std::make_shared<View>(Rect{0, 0, 240, 80});
    auto label = std::make_shared<Label>(Rect{20, 10, 200, 60});
    label->setFont(Font::systemFontOfSize(15));
    label->setText("请稍候...");
    label->setTextAlignment(TextAlignment::Center);
    root->addSubview(label);
    Canvas canvas = kinds::renderTree(*root, {240, 80});

    int dark = 0;
    // The extremes start inverted, so the first dark pixel sets all four. Without a dark pixel
    // they would give meaningless centres, which is why the count is asserted before they are
    // used.
    double minX = 1e9, maxX = -1, minY = 1e9, maxY = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            Color c = canvas.pixel(x, y);
            bool inFrame = x >= 20 && x < 220 && y >= 10 && y < 70;
            if (!inFrame) {
                EXPECT_LT(c.a, 0.01) << x << "," << y;  // nothing outside the label
                continue;
            }
            EXPECT_GT(c.a, 0.99);  // the opaque white background
            // Black text on white: a red channel below one half picks the strokes and leaves out
            // their pale antialiased edges.
            if (c.r < 0.5) {
                ++dark;
                minX = std::min(minX, double(x));
                maxX = std::max(maxX, double(x));
                minY = std::min(minY, double(y));
                maxY = std::max(maxY, double(y));
            }
        }
    }
    ASSERT_GT(dark, 30);
    EXPECT_NEAR((minX + maxX) / 2, 120, 4);  // centred horizontally
    EXPECT_NEAR((minY + maxY) / 2, 40, 5);   // and vertically in 10..70
    // One line at this size is 18 points high, so ink spread over 20 or more would mean a second
    // line or stray pixels.
    EXPECT_LT(maxY - minY, 20);
}

TEST_F(LabelTest, ShadowIsDrawnAtItsOffset) {
    // Only the shadow shows (clear text): its left edge moves with the offset.
    auto leftEdge = [](Size offset) {
        auto label = std::make_shared<Label>(Rect{0, 0, 80, 30});
        label->setBackgroundColor(Color::clear());
        label->setTextColor(Color::clear());
        label->setShadowColor(Color::black());
        label->setShadowOffset(offset);
        label->setText("阴影");
        Canvas canvas = kinds::renderTree(*label, {80, 30});
        // Columns are the outer loop, so the first hit is the leftmost opaque pixel whatever its
        // row. The answer is -1 when nothing was drawn.
        for (int x = 0; x < 80; ++x)
            for (int y = 0; y < 30; ++y)
                if (canvas.pixel(x, y).a > 0.5)
                    return x;
        return -1;
    };
    int plain = leftEdge({0, 0});
    ASSERT_GE(plain, 0);
    EXPECT_NEAR(leftEdge({6, 0}), plain + 6, 1);
}
