// The measuring rule: line breaking, line caps, line-break modes and whole-point sizes, with the
// shipped fonts (values pinned for Noto Sans CJK SC through the "Helvetica" alias).

#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Measures and breaks fixed sample texts at given widths and compares the resulting lines, sizes
// and truncation flags with pinned values. Sizes and cut positions hold only for the shipped
// fonts, so another font or line height changes the expected numbers and strings. The first tests
// take one rule at a time; the last two share a table of cuts. One of them compares each row with
// its pinned strings, while the other takes only texts and widths from the table and probes the
// exact width at which each cut changes.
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
    // The space at which a line wraps stays at the end of that line, so the line texts joined
    // together give the source back.
    EXPECT_EQ(layout.lineTexts(), (Lines{"The quick brown ", "fox jumps over the ", "lazy dog"}));
    EXPECT_EQ(layout.size(), (Size{138, 58}));  // three lines of 19.2
    for (double width : {60.0, 100.0, 150.0, 200.0, 320.0}) {
        Size size = sizeWithFont(kFox, helvetica(16), {width, 0});
        EXPECT_LE(size.width, width);
        // Taking off 1e-6 before rounding up keeps floating-point error from adding a point when
        // the product should be whole, as with 5 lines: 5 x 19.2 = 96, not 97.
        EXPECT_EQ(size.height,
                  std::ceil(TextLayout(kFox, helvetica(16), {width, 0}).lineCount() * 19.2 - 1e-6));
    }
}

TEST(TextMeasure, AWordLongerThanTheWidthBreaksBetweenCharacters) {
    TextLayout layout("Supercalifragilisticexpialidocious", helvetica(16), {120, 0});
    // Each line takes as many letters as fit, so the counts differ with the letters' widths: 14,
    // 15 and 5. No hyphen is added.
    EXPECT_EQ(layout.lineTexts(), (Lines{"Supercalifragi", "listicexpialido", "cious"}));
    EXPECT_LE(layout.size().width, 120);
}

TEST(TextMeasure, ChineseTextWrapsPerCharacter) {
    // 15-point ideographs are 15 points wide: six fit in 100 points.
    TextLayout layout(kNews, helvetica(15), {100, 0});
    // 100 / 15 leaves room for six whole ideographs, so 13 of them split as 6 + 6 + 1 and the
    // widest line is 6 x 15 = 90 points.
    EXPECT_EQ(layout.lineTexts(), (Lines{"高新区新闻中", "心发布今日要", "闻"}));
    EXPECT_EQ(layout.size(), (Size{90, 54}));
    // A closing comma never starts a line: it pulls the character before it down.
    TextLayout punctuated("高新区新闻中心发布，今日要闻", helvetica(15), {100, 0});
    EXPECT_EQ(punctuated.lineTexts(), (Lines{"高新区新闻中", "心发布，今日", "要闻"}));
    // The same in the Kai face.
    EXPECT_EQ(sizeWithFont(kNews, Font::fontWithName("楷体", 15), {100, 0}), (Size{90, 54}));
}

TEST(TextMeasure, LinesAreCappedByCountAndByHeight) {
    // The full text needs three lines at this width. Zero lifts either cap, and where both are set
    // the tighter one wins: a height of 40 has room for two lines, but numberOfLines 1 leaves one.
    // Only whole lines count, so 38 points, just short of 2 x 19.2 = 38.4, hold one.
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
        // The height follows the lines shown, not the constraint: a limit of 5 points still shows
        // one line and reports 20.
        EXPECT_EQ(layout.size().height, std::ceil(c.lines * 19.2 - 1e-6));
        EXPECT_EQ(layout.isTruncated(), c.lines < 3);
    }
    // Word wrap keeps the shown lines as they wrap; nothing is added.
    EXPECT_EQ(TextLayout(kFox, helvetica(16), {150, 0}, LineBreakMode::WordWrap, 2).lineTexts(),
              (Lines{"The quick brown ", "fox jumps over the "}));
}

// With one line allowed, the truncating modes put an ellipsis where text was left out. With two,
// the first line wraps at a word as usual and only the last is cut, from all the text that
// remains. Clip keeps the whole string in its line text although the reported width stays within
// 120, so a caller can't tell from the text alone that something is hidden; isTruncated says so.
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
        // CharacterWrap is the one case here without a line cap, so it shows everything.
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
    // The break character itself belongs to neither line's text.
    EXPECT_EQ(TextLayout("one\ntwo", helvetica(16)).lineTexts(), (Lines{"one", "two"}));
    // Two lines give 38.4, rounded up to 39; a third would have made it 58.
    EXPECT_EQ(sizeWithFont("one\ntwo\n", helvetica(16)).height, 39);  // a final break adds no line
    EXPECT_EQ(TextLayout("one\n\ntwo", helvetica(16)).lineCount(), 3);
    // The shortened last line shows that more text follows a break.
    EXPECT_EQ(TextLayout("one\ntwo three", helvetica(16), {120, 0}, LineBreakMode::TruncateTail, 1)
                  .lineTexts(),
              (Lines{"one…"}));
}

TEST(TextMeasure, EmptyAndUnlimitedConstraints) {
    // An empty text has no lines, and so no height either, not the height of one line.
    EXPECT_EQ(sizeWithFont("", helvetica(16), {100, 100}), (Size{0, 0}));
    EXPECT_EQ(TextLayout("", helvetica(16)).lineCount(), 0);
    // No width limit: one line however long.
    for (Size unlimited : {Size{0, 0}, Size{-1, -1}, Size{INFINITY, INFINITY}}) {
        // Zero, negative and infinite widths all mean no limit, which is why the other tests pass
        // 0 for a height they leave open.
        EXPECT_EQ(TextLayout(kFox, helvetica(16), unlimited).lineCount(), 1);
    }
    // Bytes that are not UTF-8 are measured, not refused.
    EXPECT_EQ(sizeWithFont("ab\xFF\xFE", helvetica(16)).height, 20);
}

namespace {

// Where each mode cuts a line that does not fit, pinned for a table of texts and widths: the
// shown lines joined by "|" for TruncateTail, TruncateHead, TruncateMiddle and Clip. Clusters
// are never split, breaking spaces beside the ellipsis go, and later paragraphs show as an
// ellipsis (tail) or as spaces (head, middle).
struct CutCase {
    const char* text;
    double fontSize;
    double width;
    int numberOfLines;
    // Indexed together with kCutModes, so both must keep the same order.
    const char* shown[4];  // tail, head, middle, clip
};

// Clip has to stay last: the edge test loops over the first three entries to leave it out.
const LineBreakMode kCutModes[] = {LineBreakMode::TruncateTail, LineBreakMode::TruncateHead,
                                   LineBreakMode::TruncateMiddle, LineBreakMode::Clip};

// Turns {"The quick ", "brown fox ju…"} into "The quick |brown fox ju…". None of the sample texts
// contains a bar, so a bar in the result always marks a line break.
std::string joined(const Lines& lines) {
    std::string out;
    for (const auto& line : lines)
        out += (out.empty() ? "" : "|") + line;
    return out;
}

// 21 ideographs of 14 points make exactly 294, hence the rows at 293.9, which must cut, and at
// 294, which must not.
const char* kTitle = "云溪高新区上半年实现工业总产值突破六百亿元";  // a news title (system 14)
// Runs of spaces and tabs show what is trimmed: those beside an ellipsis go ("one…"), while those
// at an ordinary wrap stay ("one  \t |two t…").
const char* kSpaces = "one  \t two three\tfour  five";
// Mixes both kinds of break. When head or middle truncation joins paragraphs, each break character
// becomes a space, so \r\n leaves two: "here  third". Tail truncation ends in an ellipsis even at
// 1000 points, because paragraphs follow the one shown.
const char* kParagraphs = "first paragraph\nsecond one here\r\nthird";
// Accents are separate combining marks, which a cut must keep with their base letter.
const char* kAccents = "e\u0301te\u0301 cafe\u0301 re\u0301sume\u0301 nai\u0308ve";
// A thumb with a skin tone, a family held together by joiners, and four regional indicators that
// pair up as two flags. Each is one cluster of several code points, so a cut drops it whole: at 80
// points the head mode keeps one complete flag, at 120 both.
const char* kEmoji =
    "Hi \U0001F44D\U0001F3FD \U0001F468\u200D\U0001F469\u200D\U0001F467 "
    "\U0001F1E8\U0001F1F3\U0001F1FA\U0001F1F8 ok";
// Wrapping moves "GDP" down as a word, but an ellipsis may fall inside a number, as in "12.…".
const char* kMixed = "高新区2013年GDP增长12.5%，居全省首位";
// Spaces at the outer ends are kept; only those beside the ellipsis are trimmed.
const char* kPadded = "   leading and trailing   ";
const char* kKerning = "AVAVAV WAVE To Ty LT";

// clang-format off
const CutCase kCutCases[] = {
    {kFox, 16, 5, 1,
     {"…", "…", "…", "The quick brown fox jumps over the lazy dog"}},
    {kFox, 16, 20, 1,
     {"…", "…", "…", "The quick brown fox jumps over the lazy dog"}},
    {kFox, 16, 60, 1,
     {"The q…", "…y dog", "Th…og", "The quick brown fox jumps over the lazy dog"}},
    {kFox, 16, 120, 1,
     {"The quick bro…", "…r the lazy dog", "The qu…zy dog", "The quick brown fox jumps over the lazy dog"}},
    {kFox, 16, 200, 1,
     {"The quick brown fox jum…", "…jumps over the lazy dog", "The quick br…the lazy dog", "The quick brown fox jumps over the lazy dog"}},
    {kFox, 16, 330, 1,
     {"The quick brown fox jumps over the lazy d…", "…e quick brown fox jumps over the lazy dog", "The quick brown fox j…ps over the lazy dog", "The quick brown fox jumps over the lazy dog"}},
    {kFox, 16, 400, 1,
     {"The quick brown fox jumps over the lazy dog", "The quick brown fox jumps over the lazy dog", "The quick brown fox jumps over the lazy dog", "The quick brown fox jumps over the lazy dog"}},
    {kFox, 16, 120, 2,
     {"The quick |brown fox ju…", "The quick |…r the lazy dog", "The quick |brown…zy dog", "The quick |brown fox jumps over the lazy dog"}},
    {kFox, 16, 100, 3,
     {"The quick |brown fox |jumps over…", "The quick |brown fox |…e lazy dog", "The quick |brown fox |jumps…dog", "The quick |brown fox |jumps over the lazy dog"}},
    {kTitle, 14, 14.5, 1,
     {"…", "…", "…", "云溪高新区上半年实现工业总产值突破六百亿元"}},
    {kTitle, 14, 100, 1,
     {"云溪高新区上…", "…突破六百亿元", "云溪高…百亿元", "云溪高新区上半年实现工业总产值突破六百亿元"}},
    {kTitle, 14, 200, 1,
     {"云溪高新区上半年实现工业总…", "…实现工业总产值突破六百亿元", "云溪高新区上半…突破六百亿元", "云溪高新区上半年实现工业总产值突破六百亿元"}},
    {kTitle, 14, 293.9, 1,
     {"云溪高新区上半年实现工业总产值突破六百…", "…高新区上半年实现工业总产值突破六百亿元", "云溪高新区上半年实现…总产值突破六百亿元", "云溪高新区上半年实现工业总产值突破六百亿元"}},
    {kTitle, 14, 294, 1,
     {"云溪高新区上半年实现工业总产值突破六百亿元", "云溪高新区上半年实现工业总产值突破六百亿元", "云溪高新区上半年实现工业总产值突破六百亿元", "云溪高新区上半年实现工业总产值突破六百亿元"}},
    {kTitle, 14, 100, 2,
     {"云溪高新区上半|年实现工业总…", "云溪高新区上半|…突破六百亿元", "云溪高新区上半|年实现…百亿元", "云溪高新区上半|年实现工业总产值突破六百亿元"}},
    {kNews, 15, 45, 1,
     {"高新…", "…要闻", "高…闻", "高新区新闻中心发布今日要闻"}},
    {kNews, 15, 100, 1,
     {"高新区新闻…", "…布今日要闻", "高新区…要闻", "高新区新闻中心发布今日要闻"}},
    {kNews, 15, 194.9, 1,
     {"高新区新闻中心发布今日…", "…区新闻中心发布今日要闻", "高新区新闻中…布今日要闻", "高新区新闻中心发布今日要闻"}},
    {kNews, 15, 195, 1,
     {"高新区新闻中心发布今日要闻", "高新区新闻中心发布今日要闻", "高新区新闻中心发布今日要闻", "高新区新闻中心发布今日要闻"}},
    {kSpaces, 16, 60, 1,
     {"one…", "…r  five", "on…ve", "one  \t two three\tfour  five"}},
    {kSpaces, 16, 90, 1,
     {"one  \t t…", "…four  five", "one…r  five", "one  \t two three\tfour  five"}},
    {kSpaces, 16, 120, 1,
     {"one  \t two t…", "…four  five", "one…r  five", "one  \t two three\tfour  five"}},
    {kSpaces, 16, 60, 2,
     {"one  \t |two t…", "one  \t |…r  five", "one  \t |tw…ve", "one  \t |two three\tfour  five"}},
    {kParagraphs, 16, 80, 1,
     {"first par…", "…re  third", "first…hird", "first paragraph"}},
    {kParagraphs, 16, 150, 1,
     {"first paragraph…", "…nd one here  third", "first para…ere  third", "first paragraph"}},
    {kParagraphs, 16, 1000, 1,
     {"first paragraph…", "first paragraph second one here  third", "first paragraph second one here  third", "first paragraph"}},
    {kParagraphs, 16, 150, 2,
     {"first paragraph|second one here…", "first paragraph|…nd one here  third", "first paragraph|second on…e  third", "first paragraph|second one here"}},
    {kAccents, 16, 50, 1,
     {"e\u0301te\u0301…", "…ai\u0308ve", "e\u0301t…ve", "e\u0301te\u0301 cafe\u0301 re\u0301sume\u0301 nai\u0308ve"}},
    {kAccents, 16, 100, 1,
     {"e\u0301te\u0301 cafe\u0301 re\u0301…", "…ume\u0301 nai\u0308ve", "e\u0301te\u0301 c…nai\u0308ve", "e\u0301te\u0301 cafe\u0301 re\u0301sume\u0301 nai\u0308ve"}},
    {kEmoji, 16, 40, 1,
     {"Hi…", "…ok", "H…k", "Hi \U0001F44D\U0001F3FD \U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F1E8\U0001F1F3\U0001F1FA\U0001F1F8 ok"}},
    {kEmoji, 16, 80, 1,
     {"Hi \U0001F44D\U0001F3FD…", "…\U0001F1FA\U0001F1F8 ok", "Hi…ok", "Hi \U0001F44D\U0001F3FD \U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F1E8\U0001F1F3\U0001F1FA\U0001F1F8 ok"}},
    {kEmoji, 16, 120, 1,
     {"Hi \U0001F44D\U0001F3FD…", "…\U0001F1E8\U0001F1F3\U0001F1FA\U0001F1F8 ok", "Hi \U0001F44D\U0001F3FD…ok", "Hi \U0001F44D\U0001F3FD \U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F1E8\U0001F1F3\U0001F1FA\U0001F1F8 ok"}},
    {kMixed, 15, 100, 1,
     {"高新区2013…", "…居全省首位", "高新区…首位", "高新区2013年GDP增长12.5%，居全省首位"}},
    {kMixed, 15, 150, 1,
     {"高新区2013年GDP…", "…12.5%，居全省首位", "高新区20…全省首位", "高新区2013年GDP增长12.5%，居全省首位"}},
    {kMixed, 15, 200, 1,
     {"高新区2013年GDP增长12.5…", "…DP增长12.5%，居全省首位", "高新区2013…%，居全省首位", "高新区2013年GDP增长12.5%，居全省首位"}},
    {kMixed, 15, 100, 2,
     {"高新区2013年|GDP增长12.…", "高新区2013年|…居全省首位", "高新区2013年|GDP…省首位", "高新区2013年|GDP增长12.5%，居全省首位"}},
    {kPadded, 16, 60, 1,
     {"   lead…", "…iling   ", "   l…g   ", "   leading and trailing   "}},
    {kPadded, 16, 100, 1,
     {"   leading a…", "…d trailing   ", "   lead…ling   ", "   leading and trailing   "}},
    {kKerning, 16, 50, 1,
     {"AVA…", "…y LT", "AV…T", "AVAVAV WAVE To Ty LT"}},
    {kKerning, 16, 90, 1,
     {"AVAVAV W…", "…E To Ty LT", "AVAV…y LT", "AVAVAV WAVE To Ty LT"}},
    {"W", 16, 5, 1,
     {"W", "W", "W", "W"}},
};
// clang-format on

}  // namespace

// The narrowest rows fix the smallest results: kFox at 5 points shrinks to a lone ellipsis in the
// three truncating modes, while the single letter W at the same width stays W in all four. Clip's
// last line runs to the end of its paragraph whatever the width.
TEST(TextMeasure, TruncationCutsArePinned) {
    for (const CutCase& c : kCutCases) {
        for (int m = 0; m < 4; ++m) {
            TextLayout layout(c.text, helvetica(c.fontSize), {c.width, 0}, kCutModes[m],
                              c.numberOfLines);
            EXPECT_EQ(joined(layout.lineTexts()), c.shown[m])
                << c.text << " at " << c.width << ", mode " << m << ", lines " << c.numberOfLines;
        }
    }
}

// A one-line cut at the edge: at the exact width of the shortened line that line shows, and a
// hair less shows a shorter one.
TEST(TextMeasure, TruncationCutsAtTheEdgeOfTheWidth) {
    for (const CutCase& c : kCutCases) {
        // With more lines, a narrower width could also move the wraps above the cut, so a changed
        // result would say nothing about the cut itself.
        if (c.numberOfLines != 1)
            continue;
        // Clip is left out because its line text does not depend on the width, so a hair less
        // would change nothing.
        for (int m = 0; m < 3; ++m) {
            Font font = helvetica(c.fontSize);
            TextLayout cut(c.text, font, {c.width, 0}, kCutModes[m], 1);
            Lines shown = cut.lineTexts();
            // A text that fits has no cut to probe, and a lone ellipsis can't get any shorter.
            if (!cut.isTruncated() || shown[0] == "\u2026")
                continue;
            // The exact width is needed here; size() rounds up to whole points and would hide the
            // edge.
            double edge = cut.exactSize().width;
            EXPECT_EQ(TextLayout(c.text, font, {edge, 0}, kCutModes[m], 1).lineTexts(), shown)
                << c.text << " at " << edge << ", mode " << m;
            // Bounds the slack in the fitting check: a tolerance of 0.002 points or more would
            // still accept the old line.
            TextLayout less(c.text, font, {edge - 0.002, 0}, kCutModes[m], 1);
            EXPECT_NE(less.lineTexts(), shown)
                << c.text << " at " << edge - 0.002 << ", mode " << m;
            // A different line is not enough; it must also fit the narrower width.
            EXPECT_LE(less.exactSize().width, edge - 0.002) << c.text << ", mode " << m;
        }
    }
}
