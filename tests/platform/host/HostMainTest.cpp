/*
 * Drives runHost inside the test process with made-up command lines, then judges each run by its
 * exit code, its log, its picture and the state left in the delegate. A script passes from
 * runScript, which adds the headless option, to runScriptWith, which stores it on disk and names
 * the folders, and on to runArgs, which builds argv. The fixture keeps the delegate, so taps and
 * the terminated flag can still be read once runHost has returned. The two window tests need a
 * display and skip themselves without one.
 */
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>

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
    // A run leaves the process-wide folders pointing into this test's temporary folder, so they
    // are put back before the next test.
    void TearDown() override {
        AppFolders::setCurrent(AppFolders::fromEnvironment());
        HostTest::TearDown();
    }
    // runHost with the folders under the temporary folder and the script's text.
    int runScript(const std::string& script, std::vector<std::string> extra = {}) {
        // Goes in front of the test's own options: {"--screen", "320x568"} becomes {"--headless",
        // "--screen", "320x568"}.
        extra.insert(extra.begin(), "--headless");
        return runScriptWith(script, extra);
    }
    // The same in the window.
    int runScriptWith(const std::string& script, const std::vector<std::string>& extra) {
        std::string scriptPath = folder / "script.txt";
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method
        // returns an int.
        EXPECT_TRUE(writeFileAtomically(scriptPath, script));
        std::vector<std::string> args{"district",     "--data-dir",      folder / "data",
                                      "--config-dir", folder / "config", "--script",
                                      scriptPath};
        args.insert(args.end(), extra.begin(), extra.end());
        return runArgs(args);
    }
    int runArgs(const std::vector<std::string>& args) {
        // The pointers lead into the strings of args, which therefore must stay unchanged until
        // runHost returns.
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // Ends the array with null as main's argv does; the count passed on is args.size(), which
        // leaves the null out.
        argv.push_back(nullptr);
        // The factory hands over the very delegate the test holds, not a new one, so what the run
        // does to it is visible afterwards.
        auto made = delegate;
        return runHost(static_cast<int>(args.size()), argv.data(), [made] { return made; });
    }
    testing_support::TemporaryFolder folder;
};

TEST_F(HostMainTest, HeadlessScriptRunsAgainstTheLaunchedScreen) {
    std::string shot = folder / "shot.png";
    EXPECT_EQ(runScript("tap-text Press\nshot " + shot, {"--screen", "320x568"}), 0);
    EXPECT_EQ(delegate->taps, 1);
    // The fixture starts every test on Phone35, so Phone40 can only come from the --screen option.
    EXPECT_EQ(Screen::main().profile(), ScreenProfile::Phone40);
    ImagePtr image = Image::imageWithContentsOfFile(shot);
    ASSERT_TRUE(image);
    // 568 points high at two pixels a point.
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
    // The first two lines are valid, and the second would tap the button. A tap count of 0
    // therefore shows that the whole script is checked before its first command runs.
    EXPECT_EQ(runScript("tap 1 1\ntap-tag 7\nbounce\n", {"--log", log}), 1);
    EXPECT_EQ(delegate->taps, 0);  // nothing ran
    auto text = readFile(log);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("script: 3: unknown command \"bounce\""), std::string::npos) << *text;
}

TEST_F(HostMainTest, LogCapturesTheConsoleLinesOfTheRun) {
    std::string log = folder / "log.txt";
    // The delegate prints this while it launches, so the log has to be open before the launch.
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
    // A refused launch gives 1, while an unknown option or an unsupported screen size gives 2.
    EXPECT_EQ(runScript("wait 0"), 1);
    EXPECT_EQ(runArgs({"district", "--frobnicate"}), 2);
    EXPECT_EQ(runArgs({"district", "--screen", "100x100", "--headless"}), 2);
    EXPECT_EQ(runArgs({"district", "--headless", "--log", folder / "no/such/dir/log"}), 1);
}

// Looks only at the environment and opens no display, so a test can skip before the toolkit
// starts.
bool hasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// In the window the script's waits turn GLib's main loop: the toolkit's own sources run, the
// window draws its frames, and the measuring commands count what the window did.
TEST_F(HostMainTest, WindowScriptRunsWhileTheWindowDraws) {
    if (!hasDisplay())
        GTEST_SKIP() << "no display (./test runs this under xvfb-run)";
    std::string log = folder / "log.txt";
    // The timer writes to this local through a pointer, so it must fire before the test returns.
    // It is due after 50 ms and removes itself, and the script waits 0.2 s in one command alone.
    bool glibRan = false;
    g_timeout_add(
        50,
        [](gpointer ran) -> gboolean {
            *static_cast<bool*>(ran) = true;
            return G_SOURCE_REMOVE;
        },
        &glibRan);
    EXPECT_EQ(runScriptWith("tap-text Press\nframe-shows Pressed\nwait 0.2\nframes 0.25\n"
                            "memory\ncpu 0.2\n",
                            {"--log", log}),
              0);
    EXPECT_TRUE(glibRan);
    EXPECT_EQ(delegate->taps, 1);
    EXPECT_TRUE(delegate->terminated);
    // A log that cannot be read becomes an empty text, so the checks below fail with a message.
    std::string text = readFile(log).valueOr("");
    std::smatch m;
    EXPECT_TRUE(std::regex_search(text, m, std::regex(R"(shown after ([0-9.]+) ms)"))) << text;
    // The window's frames, about one every 1/60 s while the command asks for them.
    ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(frames: ([0-9]+), slowest )"))) << text;
    // 0.25 s at 60 frames a second is 15 frames. The upper bound leaves two to spare, and the
    // lower one allows for a loaded machine.
    EXPECT_GE(std::stoi(m[1]), 5) << text;
    EXPECT_LE(std::stoi(m[1]), 17) << text;
    // ASSERT, because stol would throw on the empty groups of a failed match.
    ASSERT_TRUE(
        std::regex_search(text, m, std::regex(R"(memory: Pss ([0-9]+) kB, private ([0-9]+) kB)")))
        << text;
    EXPECT_GT(std::stol(m[1]), 0);
    EXPECT_GT(std::stol(m[2]), 0);
    EXPECT_NE(text.find(" ms over 0.2 s"), std::string::npos) << text;
}

// A window closed under a waiting script (here by SIGTERM, as the window manager's close does)
// ends the script at once, and the application is still told it terminates.
TEST_F(HostMainTest, WindowScriptStopsWhenTheWindowCloses) {
    if (!hasDisplay())
        GTEST_SKIP() << "no display (./test runs this under xvfb-run)";
    std::string log = folder / "log.txt";
    g_timeout_add(
        300,
        [](gpointer) -> gboolean {
            // By default SIGTERM would end the whole test program, so the test also depends on the
            // host handling the signal while its window is open.
            raise(SIGTERM);
            return G_SOURCE_REMOVE;
        },
        nullptr);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runScriptWith("wait 0\nwait-idle 0.1\nwait 60\ntap-text Press\n", {"--log", log}), 1);
    // Far below the script's 60 s wait, yet with room for a slow start of the window.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(delegate->taps, 0);
    EXPECT_TRUE(delegate->terminated);
    std::string text = readFile(log).valueOr("");
    EXPECT_NE(text.find(": the window was closed"), std::string::npos) << text;
}

}  // namespace
