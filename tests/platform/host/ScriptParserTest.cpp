/*
 * Feeds scripts to parseScript as plain strings and compares what comes back; no screen is
 * launched and no command is run. Good scripts are checked by the name, line, numbers and text of
 * their commands, bad ones by the whole error message, which begins with the number of the
 * offending line. The two tables put each script beside its expected result, and their loops print
 * the script with a failure so that the case can be found.
 */
#include <gtest/gtest.h>

#include "platform/host/ScriptRunner.h"

using namespace platform;

namespace {

TEST(ScriptParser, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    auto commands = parseScript(
        "# a script\n"
        "\n"
        "  # the status bar is included\n"
        "tap 10 20.5\n"
        "drag 1 2 3 4 0.5\n"
        "type 你好 world\n"
        "key return\n"
        "key backspace\n"
        "wait 0.25\n"
        "wait-idle\n"
        "wait-idle 3\n"
        "tap-tag -2\n"
        "tap-text Log in\n"
        "alert-tap 1\n"
        "dump out/tree.json\n"
        "shot screen.png");
    // The result is dereferenced below, so a parse error has to end the test here. The streamed
    // error() is evaluated only when the assertion fails.
    ASSERT_TRUE(commands) << commands.error();
    ASSERT_EQ(commands->size(), 13u);
    const auto& c = *commands;
    EXPECT_EQ(c[0].name, "tap");
    EXPECT_EQ(c[0].line, 4);
    EXPECT_EQ(c[0].numbers, (std::vector<double>{10, 20.5}));
    EXPECT_EQ(c[1].numbers, (std::vector<double>{1, 2, 3, 4, 0.5}));
    EXPECT_EQ(c[2].text, "你好 world");
    EXPECT_EQ(c[3].text, "return");
    EXPECT_EQ(c[4].text, "backspace");
    // c[6] is the bare wait-idle, whose limit may be left out; c[7] is the one that gives 3.
    EXPECT_TRUE(c[6].numbers.empty());
    EXPECT_EQ(c[7].numbers, (std::vector<double>{3}));
    EXPECT_EQ(c[8].numbers, (std::vector<double>{-2}));
    EXPECT_EQ(c[9].text, "Log in");
    EXPECT_EQ(c[11].text, "out/tree.json");
    EXPECT_EQ(c[12].line, 16);
}

// One blank after the command's name is the separator and the rest is text, so two spaces before
// 首页 leave one in it. A line's closing \r is dropped, but the blanks before it stay. File names
// for dump and shot lose the blanks at both ends.
TEST(ScriptParser, TextsKeepTheirBlanksButFileNamesAreTrimmed) {
    struct Case {
        const char* script;
        const char* text;
    } cases[] = {
        {"tap-text  首页", " 首页"},  // a label with a leading space
        {"tap-text Log in ", "Log in "},
        {"tap-text\t\tTab", "\tTab"},
        {"type  a  b \r\n", " a  b "},  // a CRLF file
        {"type   ", "  "},
        {"  type x", "x"},
        {"dump  out/tree.json \r", "out/tree.json"},
        {"shot\tscreen.png  ", "screen.png"},
        // Only a line that starts with '#' is a comment: in a text it is text.
        {"type #高新区", "#高新区"},
        {"type C# and F#  # not a comment", "C# and F#  # not a comment"},
        {"tap-text #1 新闻", "#1 新闻"},
        {"type   # a keyword", "  # a keyword"},
    };
    for (const auto& c : cases) {
        auto commands = parseScript(c.script);
        ASSERT_TRUE(commands) << c.script << ": " << commands.error();
        ASSERT_EQ(commands->size(), 1u) << c.script;
        EXPECT_EQ((*commands)[0].text, c.text) << c.script;
    }
}

TEST(ScriptParser, BadLinesStopWithTheirLineNumber) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"jump 1 2", "1: unknown command \"jump\""},
        {"tap 1 2\n\nTap 1 2", "3: unknown command \"Tap\""},
        {"tap 1", "1: tap takes 2 numbers"},
        {"tap 1 2 3", "1: tap takes 2 numbers"},
        {"tap one 2", "1: \"one\" is not a number"},
        {"tap 1 nan", "1: \"nan\" is not a number"},
        {"tap 1 2x", "1: \"2x\" is not a number"},
        {"drag 0 0 10 10", "1: drag takes 5 numbers"},
        {"drag 0 0 10 10 -1", "1: drag needs a duration of 0 seconds or more"},
        {"wait", "1: wait takes 1 number"},
        {"wait -1", "1: \"-1\" is negative"},
        {"wait-idle 1 2", "1: wait-idle takes at most one number"},
        {"tap-tag 1.5", "1: \"1.5\" is not a whole number"},
        {"tap-tag 99999999999", "1: \"99999999999\" is not a whole number"},
        {"alert-tap -1", "1: \"-1\" is negative"},
        {"key escape", "1: key takes return or backspace"},
        {"key", "1: key takes return or backspace"},
        {"type", "1: type needs a text"},
        {"tap 1 2 # after a command", "1: tap takes 2 numbers"},
        {"wait 1 #later", "1: wait takes 1 number"},
        {"dump", "1: dump needs a text"},
        {"shot", "1: shot needs a text"},
        {"frame-shows", "1: frame-shows needs a text"},
        {"frames", "1: frames takes 1 number"},
        {"frames -1", "1: \"-1\" is negative"},
        {"memory 1", "1: memory takes 0 numbers"},
        {"cpu", "1: cpu takes 1 number"},
        {"tap-text", "1: tap-text needs a text"},
        {"tap-text \r", "1: tap-text needs a text"},
    };
    for (const auto& c : cases) {
        auto result = parseScript(c.script);
        ASSERT_FALSE(result) << c.script;
        EXPECT_EQ(result.error(), c.error) << c.script;
    }
}

TEST(ScriptParser, EmptyScriptHasNoCommands) {
    auto commands = parseScript("");
    ASSERT_TRUE(commands);
    EXPECT_TRUE(commands->empty());
    // Lines with only blanks, a comment or a line ending give success with an empty list, not an
    // error.
    commands = parseScript("\r\n  # nothing\n\t\n");
    ASSERT_TRUE(commands);
    EXPECT_TRUE(commands->empty());
}

}  // namespace
