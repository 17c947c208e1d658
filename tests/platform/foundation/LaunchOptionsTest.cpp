/*
 * Runs LaunchOptions::parse on argument lists and checks the options or the error text it returns.
 * Parsing gives a result, so each test asserts success or failure before it reads options or
 * error. Options not given stay empty, apart from the screen size, which has a default.
 */
#include "platform/foundation/LaunchOptions.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(LaunchOptions, NoArgumentsGiveTheDefaults) {
    // The vector form takes the arguments alone, without a program name in front.
    Result<LaunchOptions> options = LaunchOptions::parse(std::vector<std::string>{});
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->settingsPath);
    EXPECT_FALSE(options->dataDir);
    EXPECT_FALSE(options->configDir);
    EXPECT_EQ(options->screen, (LaunchOptions::ScreenSize{320, 480}));
    EXPECT_FALSE(options->headless);
    EXPECT_FALSE(options->scriptPath);
    EXPECT_FALSE(options->logPath);
}

TEST(LaunchOptions, EveryOptionInBothForms) {
    // The first entry is the program name, which parse skips; the count of 12 passed below
    // includes it. Values come both as the next argument and after an equals sign.
    const char* argv[] = {"district", "--settings", "s.json",  "--data-dir=/d", "--config-dir",
                          "/c",       "--screen",   "320x568", "--headless",    "--script=run.txt",
                          "--log",    "out.log"};
    Result<LaunchOptions> options = LaunchOptions::parse(12, argv);
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->settingsPath, "s.json");
    EXPECT_EQ(options->dataDir, "/d");
    EXPECT_EQ(options->configDir, "/c");
    EXPECT_EQ(options->screen, (LaunchOptions::ScreenSize{320, 568}));
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->scriptPath, "run.txt");
    EXPECT_EQ(options->logPath, "out.log");
    EXPECT_EQ(options->folderOverrides().dataDir, "/d");
    EXPECT_EQ(options->folderOverrides().configDir, "/c");
}

TEST(LaunchOptions, LaterOptionWins) {
    Result<LaunchOptions> options =
        LaunchOptions::parse({"--screen", "320x568", "--screen", "320x480"});
    ASSERT_TRUE(options);
    // Both sizes are 320 wide, so the height alone tells which option won.
    EXPECT_EQ(options->screen.height, 480);
}

TEST(LaunchOptions, BadArgumentsAreNamed) {
    // Each message is compared in full. For "--bogus=1" it names just the part before the equals
    // sign, and in "--data-dir --headless" the second option is not swallowed as the first one's
    // value.
    struct Case {
        std::vector<std::string> arguments;
        const char* expected;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--bogus=1"}, "unknown option \"--bogus\""},
        {{"-h"}, "unknown option \"-h\""},
        {{"file.txt"}, "unexpected argument \"file.txt\""},
        {{"--settings"}, "option --settings needs a value"},
        {{"--settings="}, "option --settings needs a value"},
        {{"--data-dir", "--headless"}, "option --data-dir needs a value"},
        {{"--headless=yes"}, "option --headless takes no value"},
        {{"--screen", "320x500"}, "--screen takes 320x480 or 320x568, not \"320x500\""},
        {{"--headless", "--log"}, "option --log needs a value"},
    };
    for (const Case& c : cases) {
        Result<LaunchOptions> options = LaunchOptions::parse(c.arguments);
        ASSERT_FALSE(options) << c.expected;
        EXPECT_EQ(options.error(), c.expected);
    }
}
