// The editing model: edits in Chinese text and emoji, the UTF-16 ranges a delegate is told,
// refusals, character boundaries for the caret and backspace, and the input method's
// composition.

#include "platform/ui/TextEditingModel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/TextRange.h"

using namespace platform;

namespace {

// One question put to the filter: the UTF-16 range to be replaced and the text to go there. A zero
// length means a pure insertion, and an empty replacement means a deletion.
struct Asked {
    TextRange range;
    std::string replacement;
    bool operator==(const Asked&) const = default;
};

// GoogleTest finds this through the argument's namespace and uses it to print readable values when
// a comparison of questions fails.
std::ostream& operator<<(std::ostream& out, const Asked& a) {
    return out << "{" << a.range.location << ", " << a.range.length << "} \"" << a.replacement
               << "\"";
}

// A filter that records every question and answers `allow`.
struct Recorder {
    bool allow = true;
    std::vector<Asked> asked;
    TextEditingModel::ChangeFilter filter() {
        // The lambda holds a pointer to this Recorder, so the recorder must stay in place for as
        // long as the filter is used. It reads `allow` at each call, so a test can change the
        // answer between edits.
        return [this](TextRange range, std::string_view replacement) {
            // The view is copied into a string because the record is read after the call that
            // supplied it has ended.
            asked.push_back({range, std::string(replacement)});
            return allow;
        };
    }
};

enum class Op { Insert, Backspace, Left, Right, Home, End };

// Carets are given here in UTF-16 units, while the model's setCaret takes bytes, so the starting
// one has to be converted against `text`.
struct EditCase {
    const char* name;
    std::string text;
    std::size_t caretUtf16;  // where the caret starts
    Op op;
    std::string argument;
    std::vector<Asked> asked;  // what the delegate is asked
    std::string after;
    std::size_t caretAfter;  // UTF-16
};

// Only Insert uses `argument`. The moves take the filter too, since moving the caret first commits
// any composition, and that commit is an edit which can be refused.
void run(TextEditingModel& model, Op op, const std::string& argument,
         const TextEditingModel::ChangeFilter& filter) {
    switch (op) {
        case Op::Insert:
            model.insert(argument, filter);
            break;
        case Op::Backspace:
            model.deleteBackward(filter);
            break;
        case Op::Left:
            model.move(CursorMove::Left, filter);
            break;
        case Op::Right:
            model.move(CursorMove::Right, filter);
            break;
        case Op::Home:
            model.move(CursorMove::Home, filter);
            break;
        case Op::End:
            model.move(CursorMove::End, filter);
            break;
    }
}

// Three emoji of two units each and two joiners of one unit make the 8.
const std::string kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // 8 UTF-16 units
// A flag is two regional indicator letters, each a surrogate pair, and it has to be deleted as one
// character.
const std::string kFlag = "\U0001F1E8\U0001F1F3";                          // 4 units

}  // namespace

TEST(TextRangeTest, ConvertsBetweenBytesAndUtf16Units) {
    const std::string text = "高a😀新";  // bytes 0, 3, 4, 8; units 0, 1, 2, 4
    EXPECT_EQ(utf16OffsetOfByte(text, 0), 0u);
    EXPECT_EQ(utf16OffsetOfByte(text, 3), 1u);
    EXPECT_EQ(utf16OffsetOfByte(text, 4), 2u);
    EXPECT_EQ(utf16OffsetOfByte(text, 8), 4u);
    // An offset past the end is held to the text's length, here 1 + 1 + 2 + 1 = 5 units.
    EXPECT_EQ(utf16OffsetOfByte(text, 99), 5u);
    EXPECT_EQ(byteOffsetOfUtf16(text, 2), 4u);
    // An offset that splits a surrogate pair goes back to the start of its character, so the
    // result never points inside a UTF-8 sequence.
    EXPECT_EQ(byteOffsetOfUtf16(text, 3), 4u);  // between the halves of the emoji
    EXPECT_EQ(byteOffsetOfUtf16(text, 4), 8u);
    EXPECT_EQ(byteOffsetOfUtf16(text, 9), text.size());
    // Takes begin and end bytes but answers a location and a length: bytes 4 to 8 are the emoji,
    // at unit 2 and two units long.
    EXPECT_EQ(utf16RangeOfBytes(text, 4, 8), (TextRange{2, 2}));
}

TEST(TextEditingModelTest, EditsTellTheDelegateUtf16RangesAndMoveTheCaret) {
    // Each range describes the text before the edit. Deleting the accented letter from a caret at
    // 5 asks about {3, 2}, the e and its combining accent, and leaves the caret at 3. Plain moves
    // expect no question because no composition is open. For the bad byte, the filter is shown the
    // repaired text, the same that gets stored.
    const std::vector<EditCase> cases = {
        {"typing at the end of Chinese text",
         "高新区",
         3,
         Op::Insert,
         "政务",
         {{{3, 0}, "政务"}},
         "高新区政务",
         5},
        {"typing in the middle",
         "高新区",
         1,
         Op::Insert,
         "技术",
         {{{1, 0}, "技术"}},
         "高技术新区",
         3},
        {"an emoji counts two units", "高新区", 1, Op::Insert, "😀", {{{1, 0}, "😀"}}, "高😀新区", 3},
        {"typing after an emoji", "😀", 2, Op::Insert, "好", {{{2, 0}, "好"}}, "😀好", 3},
        {"backspace of a Chinese character",
         "高新区",
         3,
         Op::Backspace,
         "",
         {{{2, 1}, ""}},
         "高新",
         2},
        {"backspace takes a whole surrogate pair",
         "a😀b",
         3,
         Op::Backspace,
         "",
         {{{1, 2}, ""}},
         "ab",
         1},
        {"backspace takes a joined emoji family",
         "家" + kFamily,
         9,
         Op::Backspace,
         "",
         {{{1, 8}, ""}},
         "家",
         1},
        {"backspace takes a flag", kFlag + "国", 4, Op::Backspace, "", {{{0, 4}, ""}}, "国", 0},
        {"backspace takes a letter with its accent",
         "cafe\u0301",
         5,
         Op::Backspace,
         "",
         {{{3, 2}, ""}},
         "caf",
         3},
        {"backspace at the start asks nothing", "高新", 0, Op::Backspace, "", {}, "高新", 0},
        {"inserting nothing asks nothing", "高新", 1, Op::Insert, "", {}, "高新", 1},
        {"left steps over an emoji", "a😀b", 3, Op::Left, "", {}, "a😀b", 1},
        {"right steps over a family", kFamily + "x", 0, Op::Right, "", {}, kFamily + "x", 8},
        {"left at the start stays", "高", 0, Op::Left, "", {}, "高", 0},
        {"right at the end stays", "高", 1, Op::Right, "", {}, "高", 1},
        {"home goes to the line's start",
         "第一行\n第二行",
         6,
         Op::Home,
         "",
         {},
         "第一行\n第二行",
         4},
        {"end goes to the line's end", "第一行\n第二行", 1, Op::End, "", {}, "第一行\n第二行", 3},
        {"bad bytes are stored as replacement characters",
         "",
         0,
         Op::Insert,
         "a\xff",
         {{{0, 0}, "a\uFFFD"}},
         "a\uFFFD",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextEditingModel model;
        model.setText(c.text);
        // The text has to be set first, because the caret is a byte offset into it: unit 1 of
        // "高新区" is byte 3.
        model.setCaret(byteOffsetOfUtf16(c.text, c.caretUtf16));
        Recorder recorder;
        run(model, c.op, c.argument, recorder.filter());
        // Comparing the whole list also catches a question asked twice or one that should not have
        // been asked.
        EXPECT_EQ(recorder.asked, c.asked);
        EXPECT_EQ(model.text(), c.after);
        EXPECT_EQ(model.caretUtf16(), c.caretAfter);
    }
}

TEST(TextEditingModelTest, ARefusalLeavesTextAndCaretAsTheyWere) {
    const std::vector<std::pair<Op, std::string>> edits = {
        {Op::Insert, "中"}, {Op::Insert, "😀"}, {Op::Backspace, ""}};
    for (const auto& [op, argument] : edits) {
        TextEditingModel model;
        model.setText("高😀区");
        // Unit 3 is one unit for 高 plus two for the emoji, which is byte 3 + 4 = 7.
        model.setCaret(byteOffsetOfUtf16(model.text(), 3));  // after the emoji
        Recorder recorder;
        recorder.allow = false;
        run(model, op, argument, recorder.filter());
        // The filter is asked exactly once, so a refusal is final and not retried.
        EXPECT_EQ(recorder.asked.size(), 1u);
        EXPECT_EQ(model.text(), "高😀区");
        EXPECT_EQ(model.caretUtf16(), 3u);
    }
}

TEST(TextEditingModelTest, TheCaretNeverStandsInsideACharacter) {
    TextEditingModel model;
    model.setText("a😀b");
    // The emoji fills bytes 1 to 4, so the caret falls back to byte 1, while an offset beyond the
    // text stops at its end.
    model.setCaret(3);  // inside the emoji's four bytes
    EXPECT_EQ(model.caret(), 1u);
    model.setCaret(100);
    EXPECT_EQ(model.caret(), model.text().size());
}

TEST(TextEditingModelTest, ASingleLineModelTurnsLineBreaksIntoSpaces) {
    TextEditingModel model(true);
    // The CR LF pair counts as one break and gives one space, not two.
    model.setText("第一\r\n第二\n第三");
    EXPECT_EQ(model.text(), "第一 第二 第三");
    // An empty filter lets the edit through. The space lands last because setText left the caret
    // at the end of the text.
    model.insert("\n", {});
    EXPECT_EQ(model.text(), "第一 第二 第三 ");
}

TEST(TextEditingModelTest, ACompositionShowsAtTheCaretAndIsOnlyFilteredWhenCommitted) {
    TextEditingModel model;
    model.setText("高新区");
    model.setCaret(byteOffsetOfUtf16(model.text(), 2));
    Recorder recorder;
    // The second argument is the caret's byte offset within the preedit. Each call replaces the
    // earlier preedit, so "zheng wu" does not follow "zheng" in the display.
    model.setMarkedText("zheng", 5);
    model.setMarkedText("zheng wu", 8);
    EXPECT_TRUE(recorder.asked.empty());
    EXPECT_EQ(model.text(), "高新区");
    EXPECT_EQ(model.displayText(), "高新zheng wu区");
    // Display offsets are bytes in the stored text with the preedit spliced in at the caret: 6
    // bytes for 高新, then 8 for the preedit, whose caret is at its end.
    EXPECT_EQ(model.displayCaret(), 6u + 8);
    EXPECT_EQ(model.displayMarkedBegin(), 6u);
    EXPECT_EQ(model.displayMarkedEnd(), 14u);

    // Backspace inside the composition edits the preedit only.
    model.deleteBackward(recorder.filter());
    EXPECT_EQ(model.markedText(), "zheng w");
    EXPECT_TRUE(recorder.asked.empty());

    // The input method commits the chosen words in place of the preedit.
    model.insert("政务", recorder.filter());
    // The range is empty because the preedit was never part of the stored text, so nothing there
    // is being replaced. The caret then moves from 2 to 4 units.
    EXPECT_EQ(recorder.asked, (std::vector<Asked>{{{2, 0}, "政务"}}));
    EXPECT_EQ(model.text(), "高新政务区");
    EXPECT_FALSE(model.hasMarkedText());
    EXPECT_EQ(model.caretUtf16(), 4u);
}

TEST(TextEditingModelTest, CommittingOrCancellingAComposition) {
    TextEditingModel model;
    model.setText("区");
    Recorder recorder;
    // The preedit's caret stands after its first character, yet the commit below stores both
    // characters.
    model.setMarkedText("你好", 3);
    EXPECT_EQ(model.commitMarkedText(recorder.filter()), TextEditingModel::Edit::Changed);
    EXPECT_EQ(model.text(), "区你好");
    EXPECT_EQ(recorder.asked, (std::vector<Asked>{{{1, 0}, "你好"}}));

    model.setMarkedText("ni", 2);
    // An empty preedit ends the composition, so the commit that follows finds nothing to do and
    // answers None.
    model.setMarkedText("", 0);  // cancelled
    EXPECT_FALSE(model.hasMarkedText());
    EXPECT_EQ(model.commitMarkedText(recorder.filter()), TextEditingModel::Edit::None);
    EXPECT_EQ(model.displayText(), "区你好");

    // A refused commit drops the composition and keeps the text.
    recorder.allow = false;
    model.setMarkedText("ma", 2);
    // Refused is distinct from None: there was something to commit and the filter turned it down.
    EXPECT_EQ(model.commitMarkedText(recorder.filter()), TextEditingModel::Edit::Refused);
    EXPECT_EQ(model.text(), "区你好");
    EXPECT_FALSE(model.hasMarkedText());

    // Moving the caret commits the composition first.
    recorder.allow = true;
    // The filter must allow edits again here, since the move passes the pending text through it.
    // The character is stored at the old caret, at the end, and only then does Home take the caret
    // to 0.
    model.setMarkedText("吗", 3);
    model.move(CursorMove::Home, recorder.filter());
    EXPECT_EQ(model.text(), "区你好吗");
    EXPECT_EQ(model.caret(), 0u);
}
