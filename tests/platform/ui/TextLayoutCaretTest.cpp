// Caret positions in laid-out text: lines and x by alignment, after a final line break, in an
// empty text, and back from a point to the nearest offset.

#include <string>

#include <gtest/gtest.h>

#include "platform/ui/TextLayout.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

// Lays out short texts 200 points wide and checks both directions between a byte offset and a
// place on screen: caretPosition turns an offset into a line and an x, and indexAtPoint turns a
// point back into an offset. Width and alignment go with each query, so one layout serves several
// alignments. Expected x values come from measuring the pieces in the same font, not from pinned
// numbers.
class TextLayoutCaretTest : public UiTest {};

const Font kFont = Font::systemFontOfSize(16);

}  // namespace

TEST_F(TextLayoutCaretTest, CaretsStandOnTheirLineAsTheLinesAreAligned) {
    const std::string text = "高新\n区";  // bytes: 高 0, 新 3, \n 6, 区 7
    TextLayout layout(text, kFont, {200, 0});
    double wide = TextLayout("高新", kFont).exactSize().width;
    double one = TextLayout("区", kFont).exactSize().width;
    struct Case {
        std::size_t index;
        TextAlignment alignment;
        int line;
        double x;
    };
    // Offset 10 is the end of the text, 7 plus the three bytes of 区, so right-aligned it stands at
    // x = 200.
    const Case cases[] = {
        {0, TextAlignment::Left, 0, 0},
        {6, TextAlignment::Left, 0, wide},  // before the line break
        {7, TextAlignment::Left, 1, 0},
        {10, TextAlignment::Left, 1, one},
        {0, TextAlignment::Center, 0, (200 - wide) / 2},
        {7, TextAlignment::Right, 1, 200 - one},
        {10, TextAlignment::Right, 1, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        auto at = layout.caretPosition(c.index, 200, c.alignment);
        EXPECT_EQ(at.line, c.line);
        EXPECT_NEAR(at.x, c.x, 0.5);
    }
}

TEST_F(TextLayoutCaretTest, EmptyTextsAndFinalLineBreaks) {
    TextLayout empty("", kFont, {200, 0});
    EXPECT_EQ(empty.caretPosition(0, 200, TextAlignment::Left).line, 0);
    EXPECT_DOUBLE_EQ(empty.caretPosition(0, 200, TextAlignment::Center).x, 100);
    TextLayout broken("高\n", kFont, {200, 0});
    ASSERT_EQ(broken.lineCount(), 1);
    auto after = broken.caretPosition(4, 200, TextAlignment::Left);
    EXPECT_EQ(after.line, 1);
    EXPECT_DOUBLE_EQ(after.x, 0);
    EXPECT_EQ(broken.indexAtPoint({5, kFont.lineHeight() * 1.5}, 200, TextAlignment::Left), 4u);
}

TEST_F(TextLayoutCaretTest, APointGivesTheNearestOffset) {
    const std::string text = "高新\n区";
    TextLayout layout(text, kFont, {200, 0});
    double h = kFont.lineHeight();
    double w = TextLayout("高", kFont).exactSize().width;
    EXPECT_EQ(layout.indexAtPoint({-5, h / 2}, 200, TextAlignment::Left), 0u);
    EXPECT_EQ(layout.indexAtPoint({w * 0.8, h / 2}, 200, TextAlignment::Left), 3u);
    EXPECT_EQ(layout.indexAtPoint({w * 0.2, h / 2}, 200, TextAlignment::Left), 0u);
    // Right of the text the answer is 6, before the break; 7 would put the caret on the next line.
    EXPECT_EQ(layout.indexAtPoint({190, h / 2}, 200, TextAlignment::Left), 6u);
    EXPECT_EQ(layout.indexAtPoint({190, h * 1.5}, 200, TextAlignment::Left), 10u);
    // Below the last line x no longer counts: even x = 0 gives the end of the text.
    EXPECT_EQ(layout.indexAtPoint({0, h * 5}, 200, TextAlignment::Left), 10u);
}
