// The measuring rule: line breaking, line caps, line-break modes and whole-point sizes, with the
// shipped fonts (values pinned for Noto Sans CJK SC through the "Helvetica" alias).

#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace platform;

namespace {

const char* kFox = "The quick brown fox jumps over the lazy dog";
const char* kNews = "高新区新闻中心发布今日要闻";  // 13 ideographs

Font helvetica(double size) {
    return Font::fontWithName("Helvetica", size);
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(TextMeasure, OneLineRoundsUpToWholePoints) {
    Size size = sizeWithFont("Hello, world", helvetica(16));
    EXPECT_EQ(size, (Size{91, 20}));  // 90.29 x 19.2
    TextLayout layout("Hello, world", helvetica(16));
    EXPECT_NEAR(layout.exactSize().width, 90.29, 0.01);
    EXPECT_DOUBLE_EQ(layout.exactSize().height, 19.2);
    EXPECT_EQ(layout.lineCount(), 1);
    EXPECT_FALSE(layout.isTruncated());
    // Bold is wider than regular.
    EXPECT_GT(sizeWithFont("Bold text", Font::boldSystemFontOfSize(16)).width,
              sizeWithFont("Bold text", Font::systemFontOfSize(16)).width);
}

TEST(TextMeasure, WrapsAtWordsWithinTheWidth) {
    TextLayout layout(kFox, helvetica(16), {150, 0});
    EXPECT_EQ(layout.lineTexts(), (Lines{"The quick brown ", "fox jumps over the ", "lazy dog"}));
    EXPECT_EQ(layout.size(), (Size{138, 58}));  // three lines of 19.2
    for (double width : {60.0, 100.0, 150.0, 200.0, 320.0}) {
        Size size = sizeWithFont(kFox, helvetica(16), {width, 0});
        EXPECT_LE(size.width, width);
        EXPECT_EQ(size.height,
                  std::ceil(TextLayout(kFox, helvetica(16), {width, 0}).lineCount() * 19.2 - 1e-6));
    }
}

TEST(TextMeasure, AWordLongerThanTheWidthBreaksBetweenCharacters) {
    TextLayout layout("Supercalifragilisticexpialidocious", helvetica(16), {120, 0});
    EXPECT_EQ(layout.lineTexts(), (Lines{"Supercalifragi", "listicexpialido", "cious"}));
    EXPECT_LE(layout.size().width, 120);
}

TEST(TextMeasure, ChineseTextWrapsPerCharacter) {
    // 15-point ideographs are 15 points wide: six fit in 100 points.
    TextLayout layout(kNews, helvetica(15), {100, 0});
    EXPECT_EQ(layout.lineTexts(), (Lines{"高新区新闻中", "心发布今日要", "闻"}));
    EXPECT_EQ(layout.size(), (Size{90, 54}));
    // A closing comma never starts a line: it pulls the character before it down.
    TextLayout punctuated("高新区新闻中心发布，今日要闻", helvetica(15), {100, 0});
    EXPECT_EQ(punctuated.lineTexts(), (Lines{"高新区新闻中", "心发布，今日", "要闻"}));
    // The same in the Kai face.
    EXPECT_EQ(sizeWithFont(kNews, Font::fontWithName("楷体", 15), {100, 0}), (Size{90, 54}));
}

TEST(TextMeasure, LinesAreCappedByCountAndByHeight) {
    struct Case {
        Size constraint;
        int numberOfLines;
        int lines;
    } cases[] = {
        {{150, 0}, 0, 3},  {{150, 0}, 2, 2},   {{150, 0}, 1, 1},
        {{150, 0}, 5, 3},  {{150, 40}, 0, 2},  // 40 points hold two lines of 19.2
        {{150, 38}, 0, 1}, {{150, 5}, 0, 1},   // at least one line
        {{150, 40}, 1, 1}, {{150, 1e9}, 0, 3},
    };
    for (const Case& c : cases) {
        TextLayout layout(kFox, helvetica(16), c.constraint, LineBreakMode::WordWrap,
                          c.numberOfLines);
        EXPECT_EQ(layout.lineCount(), c.lines) << c.constraint.height << " " << c.numberOfLines;
        EXPECT_EQ(layout.size().height, std::ceil(c.lines * 19.2 - 1e-6));
        EXPECT_EQ(layout.isTruncated(), c.lines < 3);
    }
    // Word wrap keeps the shown lines as they wrap; nothing is added.
    EXPECT_EQ(TextLayout(kFox, helvetica(16), {150, 0}, LineBreakMode::WordWrap, 2).lineTexts(),
              (Lines{"The quick brown ", "fox jumps over the "}));
}

TEST(TextMeasure, LineBreakModesShapeTheLastLine) {
    struct Case {
        LineBreakMode mode;
        int numberOfLines;
        Lines lines;
    } cases[] = {
        {LineBreakMode::TruncateTail, 1, {"The quick bro…"}},
        {LineBreakMode::TruncateHead, 1, {"…r the lazy dog"}},
        {LineBreakMode::TruncateMiddle, 1, {"The qu…zy dog"}},
        {LineBreakMode::Clip, 1, {kFox}},
        {LineBreakMode::TruncateTail, 2, {"The quick ", "brown fox ju…"}},
        {LineBreakMode::CharacterWrap,
         0,
         {"The quick bro", "wn fox jumps ", "over the lazy ", "dog"}},
    };
    for (const Case& c : cases) {
        TextLayout layout(kFox, helvetica(16), {120, 0}, c.mode, c.numberOfLines);
        EXPECT_EQ(layout.lineTexts(), c.lines) << static_cast<int>(c.mode);
        EXPECT_LE(layout.size().width, 120);
        EXPECT_EQ(layout.isTruncated(), c.mode != LineBreakMode::CharacterWrap);
    }
    // A text that fits is never shortened.
    EXPECT_EQ(
        TextLayout("Short", helvetica(16), {120, 0}, LineBreakMode::TruncateTail, 1).lineTexts(),
        (Lines{"Short"}));
    // Chinese text truncates per character.
    EXPECT_EQ(
        TextLayout(kNews, helvetica(15), {100, 0}, LineBreakMode::TruncateTail, 1).lineTexts(),
        (Lines{"高新区新闻…"}));
}

TEST(TextMeasure, LineBreaksInTheText) {
    EXPECT_EQ(TextLayout("one\ntwo", helvetica(16)).lineTexts(), (Lines{"one", "two"}));
    EXPECT_EQ(sizeWithFont("one\ntwo\n", helvetica(16)).height, 39);  // a final break adds no line
    EXPECT_EQ(TextLayout("one\n\ntwo", helvetica(16)).lineCount(), 3);
    // The shortened last line shows that more text follows a break.
    EXPECT_EQ(TextLayout("one\ntwo three", helvetica(16), {120, 0}, LineBreakMode::TruncateTail, 1)
                  .lineTexts(),
              (Lines{"one…"}));
}

TEST(TextMeasure, EmptyAndUnlimitedConstraints) {
    EXPECT_EQ(sizeWithFont("", helvetica(16), {100, 100}), (Size{0, 0}));
    EXPECT_EQ(TextLayout("", helvetica(16)).lineCount(), 0);
    // No width limit: one line however long.
    for (Size unlimited : {Size{0, 0}, Size{-1, -1}, Size{INFINITY, INFINITY}}) {
        EXPECT_EQ(TextLayout(kFox, helvetica(16), unlimited).lineCount(), 1);
    }
    // Bytes that are not UTF-8 are measured, not refused.
    EXPECT_EQ(sizeWithFont("ab\xFF\xFE", helvetica(16)).height, 20);
}
