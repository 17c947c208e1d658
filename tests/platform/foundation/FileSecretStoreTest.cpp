/*
 * Checks the store that keeps secrets by key in tokens.json inside its own folder. Each test works
 * in a temporary folder, and opening a second store on the same path shows what really reached the
 * disk. File and folder must end up readable by their owner alone, even if they were looser
 * before. Content that cannot be understood is moved aside and the store starts empty, while a
 * file that cannot be read at all stays where it is and blocks writing.
 */
#include "platform/foundation/FileSecretStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/FileMode.h"
#include "tests/support/TemporaryFolder.h"

using namespace platform;
using testing_support::modeOf;
using testing_support::TemporaryFolder;

TEST(FileSecretStore, SecretsPersistOwnerOnly) {
    TemporaryFolder config;
    // Two levels are missing here, so the first write has to create both.
    const std::string folder = config / "config/secrets";
    {
        // This store is gone before the next one opens, so the values checked later can come only
        // from the file.
        FileSecretStore store(folder);
        ASSERT_TRUE(store.setSecret("2.00abc_token", "SinaAccessToken"));
        ASSERT_TRUE(store.setSecret("tencent-token", "tencent"));
        ASSERT_TRUE(store.setSecret("replaced", "tencent"));
        EXPECT_EQ(store.path(), folder + "/tokens.json");
    }
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder + "/tokens.json"), 0600u);

    FileSecretStore reopened(folder);
    EXPECT_EQ(reopened.secretForKey("SinaAccessToken"), "2.00abc_token");
    EXPECT_EQ(reopened.secretForKey("tencent"), "replaced");
    EXPECT_FALSE(reopened.secretForKey("none"));

    ASSERT_TRUE(reopened.removeSecretForKey("SinaAccessToken"));
    // Removing a key that is not there counts as success, since the wanted state already holds.
    EXPECT_TRUE(reopened.removeSecretForKey("never-there"));
    // A new store is opened for each check to prove that the removal was written and not just made
    // in memory.
    EXPECT_FALSE(FileSecretStore(folder).secretForKey("SinaAccessToken"));
    EXPECT_EQ(FileSecretStore(folder).secretForKey("tencent"), "replaced");
}

// Reading and removing must not create the file as a side effect.
TEST(FileSecretStore, NothingStoredMeansNoFile) {
    TemporaryFolder config;
    FileSecretStore store(config / "secrets");
    EXPECT_FALSE(store.secretForKey("k"));
    EXPECT_TRUE(store.removeSecretForKey("k"));
    EXPECT_FALSE(fileExists(store.path()));
}

TEST(FileSecretStore, LooseModesAreTightenedWithAWarning) {
    TemporaryFolder config;
    const std::string folder = config / "secrets";
    ASSERT_TRUE(FileSecretStore(folder).setSecret("v", "k"));
    // chmod is not subject to the umask, so the modes are exactly the ones the warnings have to
    // name.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chmod((folder + "/tokens.json").c_str(), 0644), 0);

    // The recorder starts after the first write, so its text belongs to the reading store. Reading
    // alone is enough to repair the modes.
    testing_support::ConsoleRecorder console;
    EXPECT_EQ(FileSecretStore(folder).secretForKey("k"), "v");
    std::string warnings = console.text();
    EXPECT_NE(warnings.find("tokens.json had mode 0644; set to 0600"), std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find("had mode 0755; set to 0700"), std::string::npos) << warnings;
    // The quotes are part of the search because a bare letter v could also occur in the folder's
    // path.
    EXPECT_EQ(warnings.find("\"v\""), std::string::npos) << "the secret is not printed";
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder + "/tokens.json"), 0600u);
}

TEST(FileSecretStore, AnExistingLooseFolderIsTightenedBeforeTheFirstWrite) {
    TemporaryFolder config;
    const std::string folder = config / "secrets";
    ASSERT_TRUE(createDirectories(folder, 0777));
    // The mode passed to createDirectories may be narrowed by the umask; this call makes it 0777
    // for certain.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    testing_support::ConsoleRecorder console;
    ASSERT_TRUE(FileSecretStore(folder).setSecret("v", "k"));
    EXPECT_TRUE(console.contains("had mode 0777; set to 0700")) << console.text();
    EXPECT_EQ(modeOf(folder), 0700u);
}

TEST(FileSecretStore, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The damage takes several forms: JSON that breaks off, valid JSON that is a list where a
    // dictionary is needed, and text that is no JSON.
    for (const char* damaged : {"{\"k\":", "[\"v\"]", "", "not json"}) {
        TemporaryFolder config;
        const std::string folder = config / "secrets";
        ASSERT_TRUE(createDirectories(folder, 0700));
        ASSERT_TRUE(writeFileAtomically(folder + "/tokens.json", damaged, 0600));
        FileSecretStore store(folder);
        // Recording begins after the store is constructed, so the warning must come from the first
        // read.
        testing_support::ConsoleRecorder console;
        EXPECT_FALSE(store.secretForKey("k"));
        std::string warning = console.text();
        EXPECT_NE(warning.find("moved aside"), std::string::npos) << warning;

        int aside = 0;
        for (auto& entry : std::filesystem::directory_iterator(folder)) {
            // rfind with position 0 tests for a prefix. The name goes on after the hyphen, so only
            // its start is compared.
            if (entry.path().filename().string().rfind("tokens.json.corrupt-", 0) == 0)
                ++aside;
        }
        EXPECT_EQ(aside, 1) << damaged;
        // After the damaged file is out of the way, the same store object must accept and return
        // new secrets.
        ASSERT_TRUE(store.setSecret("fresh", "k"));
        EXPECT_EQ(store.secretForKey("k"), "fresh");
    }
}

// A number is not converted to text: 5 reads as absent, not as "5". One such entry does not make
// the file count as damaged, so its neighbour stays readable.
TEST(FileSecretStore, NonTextEntriesReadAsAbsent) {
    TemporaryFolder config;
    const std::string folder = config / "secrets";
    ASSERT_TRUE(createDirectories(folder, 0700));
    ASSERT_TRUE(writeFileAtomically(folder + "/tokens.json", "{\"n\":5,\"t\":\"x\"}", 0600));
    FileSecretStore store(folder);
    EXPECT_FALSE(store.secretForKey("n"));
    EXPECT_EQ(store.secretForKey("t"), "x");
}

TEST(FileSecretStore, AnUnreadableFileIsNeverOverwritten) {
    TemporaryFolder config;
    const std::string folder = config / "secrets";
    // A folder where the file should be: reading fails, so a write must not replace it.
    ASSERT_TRUE(createDirectories(folder + "/tokens.json/inside", 0700));
    FileSecretStore store(folder);
    // A write has to keep the entries already stored, so when they cannot be read it must fail;
    // going on would lose them.
    Status status = store.setSecret("v", "k");
    EXPECT_FALSE(status);
    EXPECT_NE(status.error().find("tokens.json"), std::string::npos) << status.error();
    EXPECT_TRUE(directoryExists(folder + "/tokens.json/inside"));
}

TEST(FileSecretStore, TextThatIsNotUtf8IsRefused) {
    TemporaryFolder config;
    FileSecretStore store(config / "secrets");
    // The bytes FF and FE never occur in UTF-8, so JSON text cannot hold them. The read after it
    // shows that the refused value is not kept in memory either.
    EXPECT_FALSE(store.setSecret("\xff\xfe", "k"));
    EXPECT_FALSE(store.secretForKey("k"));
}
