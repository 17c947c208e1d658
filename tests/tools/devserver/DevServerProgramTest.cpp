// The standalone district-devserver program, run as the run command runs it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/TemporaryFolder.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so the child runs with
// the test's own environment.
extern char** environ;

namespace {

using namespace std::chrono_literals;

// The program lies in the build folder, one level above this test program.
std::string programPath() {
    // A set but empty variable counts as unset.
    if (const char* build = std::getenv("DISTRICT_BUILD_DIR"); build && *build) {
        return std::string(build) + "/district-devserver";
    }
    std::error_code error;
    // The link resolves to this test's real path, and two parent steps go from build/tests/name to
    // build. The error_code form does not throw; a failure leaves an empty path, and SetUp then
    // looks for the bare program name.
    auto self = std::filesystem::canonical("/proc/self/exe", error);
    return (self.parent_path().parent_path() / "district-devserver").string();
}

// A file that does not exist yet reads as empty text, which waitForFile relies on while it polls.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DevServerProgramTest : public ::testing::Test {
  protected:
    // A missing program fails here with the target's name instead of as an unexplained spawn error
    // in each test.
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(programPath()))
            << programPath() << " is not built (target district-devserver)";
    }

    // Ends a child that a failed assertion left running, and reaps it. The guard matters: kill
    // with -1 would signal every process this user may signal.
    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // Starts the program with its output in files of the temporary folder.
    void start(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), programPath());
        // These pointers refer into the strings of `arguments`, so the program path is inserted
        // first and the vector is not changed again before the spawn.
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (folder_ / "stdout").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (folder_ / "stderr").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    // The exit status once the program ends, or -1 after 10 seconds.
    int waitForExit() {
        // 1000 rounds of 10 ms make the 10 seconds. WNOHANG returns 0 while the child still runs.
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // The child is reaped and its id may be reused, so TearDown must not signal it.
                pid_ = -1;
                // Death by signal maps to 128 plus its number, as in a shell: an unhandled SIGTERM
                // (15) gives 143, never mistaken for a normal exit with 0.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

    // Waits for content rather than existence, because a file can be created before anything is
    // written to it.
    bool waitForFile(const std::string& path) {
        for (int i = 0; i < 1000; ++i) {
            if (!readAll(path).empty())
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    testing_support::TemporaryFolder folder_;
    pid_t pid_ = -1;
};

TEST_F(DevServerProgramTest, ServesHealthUntilTerminatedAndWritesThePortFile) {
    start({"--port-file", folder_ / "port"});
    ASSERT_TRUE(waitForFile(folder_ / "port")) << readAll(folder_ / "stderr");
    std::string portText = readAll(folder_ / "port");
    ASSERT_EQ(portText.back(), '\n');
    int port = std::stoi(portText);
    ASSERT_GT(port, 0);

    ASSERT_TRUE(waitForFile(folder_ / "stdout"));
    EXPECT_EQ(readAll(folder_ / "stdout"),
              "listening on http://127.0.0.1:" + std::to_string(port) + "\n");

    httplib::Client client("127.0.0.1", port);
    auto health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(health->body, R"({"status":"ok"})");

    ::kill(pid_, SIGTERM);
    EXPECT_EQ(waitForExit(), 0);
}

TEST_F(DevServerProgramTest, StopsOnInterruptToo) {
    start({"--port", "0", "--host", "127.0.0.1", "--port-file", folder_ / "port"});
    ASSERT_TRUE(waitForFile(folder_ / "port"));
    ::kill(pid_, SIGINT);
    EXPECT_EQ(waitForExit(), 0);
}

TEST_F(DevServerProgramTest, BadArgumentsAndABusyPortFail) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"--port"}, 2},
        {{"--port", "70000"}, 2},
        {{"--port", "12ab"}, 2},
        {{"--colour", "red"}, 2},
    };
    for (auto& item : cases) {
        SCOPED_TRACE(item.arguments.back());
        start(item.arguments);
        EXPECT_EQ(waitForExit(), item.status);
    }

    start({"--port-file", folder_ / "port"});
    ASSERT_TRUE(waitForFile(folder_ / "port"));
    pid_t first = pid_;
    // The first server still holds this port, so the second must give up with status 1, while the
    // bad arguments above end with 2. start() overwrites pid_, which is why the first id is kept
    // aside and put back for TearDown.
    start({"--port", std::to_string(std::stoi(readAll(folder_ / "port")))});
    EXPECT_EQ(waitForExit(), 1);
    EXPECT_NE(readAll(folder_ / "stderr").find("cannot listen"), std::string::npos);
    pid_ = first;
}

TEST_F(DevServerProgramTest, ServesTheSampleSiteOfTheSampleFolder) {
    start({"--port-file", folder_ / "port", "--cache-dir", folder_ / "cache"});
    ASSERT_TRUE(waitForFile(folder_ / "port")) << readAll(folder_ / "stderr");
    httplib::Client client("127.0.0.1", std::stoi(readAll(folder_ / "port")));
    // This is a separate process with no site object to ask, so sig and app_key are spelled out.
    // PageStart=2 counts pages: ten books are skipped and the page opens with b11.
    auto answer = client.Get(
        "/qeltAPI/SelectMessage/BooksList.ashx?sig=4817203956&app_key=7302615849"
        "&method=bookslist&PageStart=2");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_NE(answer->body.find("\"error\":0"), std::string::npos) << answer->body;
    EXPECT_NE(answer->body.find("\"detailurl\":\"/Books/b11.html\""), std::string::npos);
    ::kill(pid_, SIGTERM);
    EXPECT_EQ(waitForExit(), 0);
}

TEST_F(DevServerProgramTest, ABrokenSampleFolderStopsStartUp) {
    std::filesystem::create_directories(folder_ / "sample");
    // The folder exists but is empty, so start-up must fail and name the file it could not load.
    start({"--sample-dir", folder_ / "sample"});
    EXPECT_EQ(waitForExit(), 1);
    EXPECT_NE(readAll(folder_ / "stderr").find("news.json"), std::string::npos)
        << readAll(folder_ / "stderr");
}

}  // namespace
