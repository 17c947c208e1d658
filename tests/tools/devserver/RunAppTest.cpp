// scripts/run-app: the devserver on a free port, a settings file the app accepts, the app's
// options passed through, and the devserver stopped when the app exits.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Settings.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// A file that cannot be opened gives empty text, so a missing output shows up as a failed
// comparison in the caller.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string devserverProgram() {
    // An unset variable and an empty one are treated alike: both fall back to the path worked out
    // from the running test.
    if (const char* build = std::getenv("DISTRICT_BUILD_DIR"); build && *build)
        return std::string(build) + "/district-devserver";
    // Two steps up from the test program: /b/tests/run gives /b/district-devserver.
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() /
           "district-devserver";
}

TEST(RunAppTest, StartsTheServerWritesSettingsAndPassesOptionsThrough) {
    std::string script = platform::AppFolders::findResourcesDirectory() + "/../scripts/run-app";
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    ASSERT_TRUE(std::filesystem::exists(devserverProgram())) << devserverProgram();
    testing_support::TemporaryFolder build;
    std::filesystem::create_symlink(devserverProgram(), build / "district-devserver");
    // A stand-in app: keeps its arguments and a copy of the settings, checks the server answers.
    std::ofstream(build / "district") << "#!/usr/bin/env bash\n"
                                         "echo \"$@\" > \"$(dirname \"$0\")/arguments\"\n"
                                         "cp \"$2\" \"$(dirname \"$0\")/seen.json\"\n"
                                         "exit 7\n";
    // A file made by ofstream has no execute permission, and the script has to run this one.
    std::filesystem::permissions(build / "district", std::filesystem::perms::owner_all);

    std::string command = "DISTRICT_BUILD_DIR='" + build.path() + "' XDG_CACHE_HOME='" +
                          build.path() + "/cache' bash '" + script +
                          "' --headless --script /tmp/steps.txt >'" + build.path() + "/out' 2>&1";
    int status = std::system(command.c_str());
    // std::system returns a wait status, and WEXITSTATUS means something only after a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7) << readAll(build / "out");

    EXPECT_EQ(readAll(build / "arguments"),
              "--settings " + build.path() + "/settings.json --headless --script /tmp/steps.txt\n");
    struct stat info {};
    ASSERT_EQ(::stat((build / "settings.json").c_str(), &info), 0);
    // The mask drops the file type bits; 0600 lets only the owner read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    auto settings = platform::loadSettings(build / "seen.json");
    ASSERT_TRUE(settings) << settings.error();
    // The server has gone with the app.
    std::string base = settings->district_base_url;
    int port = std::stoi(base.substr(base.rfind(':') + 1));
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(2);
    // Even a 404 would make the result true, so false means that no answer came at all.
    EXPECT_FALSE(client.Get("/health"));
}

}  // namespace
