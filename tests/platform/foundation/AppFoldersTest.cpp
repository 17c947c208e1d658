/*
 * Derives the app's data, cache, config and resource folders from command-line overrides, XDG
 * variables and HOME, in that order of precedence, and creates them under a temporary root.
 * Environment variables belong to the whole process, so tests change them through a guard object
 * that restores them when it goes out of scope. The guard has to exist before the folders are
 * read, since fromEnvironment works from the values set at that moment.
 */
#include "platform/foundation/AppFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "platform/foundation/Files.h"
#include "tests/support/TemporaryFolder.h"

using namespace platform;
using testing_support::TemporaryFolder;

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
  public:
    // A null value unsets the variable. Only the first call for a name saves the old value, so
    // setting HOME to "/a" and then "/b" still restores what was there before "/a".
    void set(const char* name, const char* value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // The text is copied because the pointer from getenv may stop being valid once the
            // environment changes. An absent variable is saved as nullopt, which keeps it apart
            // from one set to an empty text.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        for (auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace

TEST(AppFolders, XdgVariablesPlaceEachFolder) {
    ScopedEnvironment env;
    env.set("HOME", "/home/u");
    env.set("XDG_DATA_HOME", "/x/data");
    env.set("XDG_CACHE_HOME", "/x/cache");
    env.set("XDG_CONFIG_HOME", "/x/config");
    AppFolders folders = AppFolders::fromEnvironment();
    EXPECT_EQ(folders.documentsDirectory(), "/x/data/district/Documents");
    EXPECT_EQ(folders.temporaryDirectory(), "/x/data/district/Documents/temp");
    EXPECT_EQ(folders.cachesDirectory(), "/x/cache/district");
    EXPECT_EQ(folders.configDirectory(), "/x/config/district");
    EXPECT_EQ(folders.defaultSettingsPath(), "/x/config/district/settings.json");
}

TEST(AppFolders, UnsetEmptyOrRelativeXdgVariablesFallBackToHome) {
    // The cast gives the braced list a single element type, const char*. The guard lives inside
    // the loop, so each round starts from the original environment.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnvironment env;
        env.set("HOME", "/home/u");
        env.set("XDG_DATA_HOME", value);
        env.set("XDG_CACHE_HOME", value);
        env.set("XDG_CONFIG_HOME", value);
        AppFolders folders = AppFolders::fromEnvironment();
        EXPECT_EQ(folders.documentsDirectory(), "/home/u/.local/share/district/Documents");
        EXPECT_EQ(folders.cachesDirectory(), "/home/u/.cache/district");
        EXPECT_EQ(folders.configDirectory(), "/home/u/.config/district");
    }
}

TEST(AppFolders, CommandLineOverridesWinOverTheEnvironment) {
    ScopedEnvironment env;
    env.set("XDG_DATA_HOME", "/x/data");
    env.set("XDG_CONFIG_HOME", "/x/config");
    // The first override is for data, the second for config. Both are used as given, without the
    // "district" part that XDG paths get, and the data override moves the caches under it too.
    AppFolders folders = AppFolders::fromEnvironment({"/run/data", "/run/config"});
    EXPECT_EQ(folders.documentsDirectory(), "/run/data/Documents");
    EXPECT_EQ(folders.temporaryDirectory(), "/run/data/Documents/temp");
    EXPECT_EQ(folders.cachesDirectory(), "/run/data/Caches");
    EXPECT_EQ(folders.configDirectory(), "/run/config");

    // Each override stands alone: with no data override, documents still follow XDG_DATA_HOME.
    AppFolders onlyConfig = AppFolders::fromEnvironment({std::nullopt, "/run/config"});
    EXPECT_EQ(onlyConfig.documentsDirectory(), "/x/data/district/Documents");
}

TEST(AppFolders, CreateAllMakesEveryFolderUnderATemporaryRoot) {
    TemporaryFolder root;
    // Neither "deep" nor "root" exists yet, so createAll must make the parent folders as well.
    AppFolders folders = AppFolders::underRoot(root / "deep/root");
    ASSERT_TRUE(folders.createAll());
    for (const std::string& folder : {folders.documentsDirectory(), folders.temporaryDirectory(),
                                      folders.cachesDirectory(), folders.configDirectory()}) {
        EXPECT_TRUE(directoryExists(folder)) << folder;
        // rfind with position 0 can match only at the start, so this tests that the folder's path
        // begins with the root.
        EXPECT_EQ(folder.rfind(root.path(), 0), 0u) << folder;
    }
}

TEST(AppFolders, CurrentFoldersAreReplaceable) {
    TemporaryFolder root;
    AppFolders::setCurrent(AppFolders::underRoot(root.path()));
    EXPECT_EQ(AppFolders::current().configDirectory(), root / "Config");
    EXPECT_EQ(AppFolders::current().documentsDirectory(), root / "Documents");
}

TEST(AppFolders, ResourcesComeFromTheVariableFirst) {
    ScopedEnvironment env;
    env.set("DISTRICT_RESOURCES", "/somewhere/res");
    EXPECT_EQ(AppFolders::findResourcesDirectory(), "/somewhere/res");
    EXPECT_EQ(AppFolders::fromEnvironment().pathForResource("back@2x.png"),
              "/somewhere/res/back@2x.png");
}

TEST(AppFolders, ResourcesFromTheSourceTree) {
    // Without this variable there is no source tree to compare with, so the test is skipped rather
    // than failed.
    const char* source = std::getenv("DISTRICT_SOURCE_DIR");
    if (!source)
        GTEST_SKIP() << "run through ctest";
    const std::string expected = std::string(source) + "/resources";
    ScopedEnvironment env;
    // This variable would win over the source tree, so it has to be cleared first.
    env.set("DISTRICT_RESOURCES", nullptr);
    EXPECT_EQ(AppFolders::findResourcesDirectory(), expected);

    // Without any variable, a build folder inside the tree still finds it from the executable.
    const char* build = std::getenv("DISTRICT_BUILD_DIR");
    // The added slash keeps a sibling such as "/src/app-build" from counting as inside "/src/app".
    // A build folder outside the tree can't lead back to it, so the last check is left out.
    if (!build || std::string(build).rfind(std::string(source) + "/", 0) != 0)
        return;
    // Copied before the variable is unset, since the pointer from getenv may not outlive that.
    std::string sourceCopy = source;
    env.set("DISTRICT_SOURCE_DIR", nullptr);
    EXPECT_EQ(AppFolders::findResourcesDirectory(), sourceCopy + "/resources");
}
