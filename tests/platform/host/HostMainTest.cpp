#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Files.h"
#include "platform/host/HostMain.h"
#include "platform/ui/Image.h"
#include "tests/platform/host/HostTestScreen.h"
#include "tests/support/TemporaryFolder.h"

using namespace platform;
using host_test::HostTest;

namespace {

class HostMainTest : public HostTest {
  protected:
    void TearDown() override {
        AppFolders::setCurrent(AppFolders::fromEnvironment());
        HostTest::TearDown();
    }
    // runHost with the folders under the temporary folder and the script's text.
    int runScript(const std::string& script, std::vector<std::string> extra = {}) {
        std::string scriptPath = folder / "script.txt";
        EXPECT_TRUE(writeFileAtomically(scriptPath, script));
        std::vector<std::string> args{"district",      "--headless",   "--data-dir",
                                      folder / "data", "--config-dir", folder / "config",
                                      "--script",      scriptPath};
        args.insert(args.end(), extra.begin(), extra.end());
        return runArgs(args);
    }
    int runArgs(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        auto made = delegate;
        return runHost(static_cast<int>(args.size()), argv.data(), [made] { return made; });
    }
    testing_support::TemporaryFolder folder;
};

TEST_F(HostMainTest, HeadlessScriptRunsAgainstTheLaunchedScreen) {
    std::string shot = folder / "shot.png";
    EXPECT_EQ(runScript("tap-text Press\nshot " + shot, {"--screen", "320x568"}), 0);
    EXPECT_EQ(delegate->taps, 1);
    EXPECT_EQ(Screen::main().profile(), ScreenProfile::Phone40);
    ImagePtr image = Image::imageWithContentsOfFile(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelHeight(), 1136);
    // The folders were made where the command line put them.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "data/Documents"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "config"));
    EXPECT_EQ(AppFolders::current().configDirectory(), folder / "config");
    EXPECT_TRUE(currentLaunchOptions().headless);
    EXPECT_TRUE(delegate->terminated);
}

TEST_F(HostMainTest, BadScriptLineExitsWithAnErrorNamingIt) {
    std::string log = folder / "log.txt";
    EXPECT_EQ(runScript("tap 1 1\ntap-tag 7\nbounce\n", {"--log", log}), 1);
    EXPECT_EQ(delegate->taps, 0);  // nothing ran
    auto text = readFile(log);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("script: 3: unknown command \"bounce\""), std::string::npos) << *text;
}

TEST_F(HostMainTest, LogCapturesTheConsoleLinesOfTheRun) {
    std::string log = folder / "log.txt";
    delegate->sayOnLaunch = "launched with app_key=0123456789";
    EXPECT_EQ(runScript("wait 0\n", {"--log", log}), 0);
    console("after the run");  // the sink is gone again
    auto text = readFile(log);
    ASSERT_TRUE(text);
    // Masked on the way, as every console line is.
    EXPECT_NE(text->find("launched with app_key=***"), std::string::npos) << *text;
    EXPECT_EQ(text->find("0123456789"), std::string::npos);
    EXPECT_EQ(text->find("after the run"), std::string::npos);
}

TEST_F(HostMainTest, RefusedLaunchAndBadCommandLinesFail) {
    delegate->launches = false;
    EXPECT_EQ(runScript("wait 0"), 1);
    EXPECT_EQ(runArgs({"district", "--frobnicate"}), 2);
    EXPECT_EQ(runArgs({"district", "--screen", "100x100", "--headless"}), 2);
    EXPECT_EQ(runArgs({"district", "--headless", "--log", folder / "no/such/dir/log"}), 1);
}

}  // namespace
