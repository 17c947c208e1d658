/*
 * Exercises secret storage through four routes: the in-memory store, the file store, the libsecret
 * store, and the choice that SecretStore::open and SecretStore::shared make between them. That
 * choice depends on the process environment, so BusEnvironment redirects the two session-bus
 * variables for the length of a test, and PrivateBus supplies a live bus with no secret service on
 * it. Tests that need a bus daemon or a real service skip themselves when there is none. The
 * environment must be set up before a store is opened or the service is probed.
 */
#include "platform/foundation/SecretStore.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/FileSecretStore.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/InMemorySecretStore.h"
#include "platform/foundation/LibsecretSecretStore.h"
#include "tests/support/TemporaryFolder.h"

using namespace platform;
using testing_support::TemporaryFolder;

namespace {

// Points the session-bus variables elsewhere for one test.
class BusEnvironment {
  public:
    // A null argument means the variable is unset for the test, not left as it was.
    BusEnvironment(const char* address, const char* runtimeDir) {
        save("DBUS_SESSION_BUS_ADDRESS", address, address_);
        save("XDG_RUNTIME_DIR", runtimeDir, runtime_);
    }
    ~BusEnvironment() {
        restore("DBUS_SESSION_BUS_ADDRESS", address_);
        restore("XDG_RUNTIME_DIR", runtime_);
    }

  private:
    // Leaves old empty when the variable was not set, which restore reads as "unset it again". The
    // current value is copied into a string first, because setenv may invalidate the pointer that
    // getenv returned.
    static void save(const char* name, const char* value, std::optional<std::string>& old) {
        if (const char* current = std::getenv(name))
            old = current;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    static void restore(const char* name, const std::optional<std::string>& old) {
        if (old) {
            ::setenv(name, old->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    std::optional<std::string> address_;
    std::optional<std::string> runtime_;
};

// A private session bus on which no Secret Service runs.
class PrivateBus {
  public:
    PrivateBus() {
        // With --fork the daemon goes on in the background while the started command ends, so
        // pclose returns instead of waiting for the bus to stop. Its complaints go to /dev/null; a
        // missing program shows up as no output.
        FILE* out = ::popen(
            "dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
        if (!out)
            return;
        char line[512];
        // The address comes on the first line and the process id on the second, so the two reads
        // must stay in this order. The newline is cut off because the address goes into an
        // environment variable.
        if (std::fgets(line, sizeof line, out))
            address_ = std::string(line, std::strcspn(line, "\n"));
        if (std::fgets(line, sizeof line, out))
            pid_ = std::atoi(line);
        ::pclose(out);
    }
    ~PrivateBus() {
        // The forked daemon outlives the command that started it, so it is stopped by its id. The
        // check matters: kill with 0 would signal the test's own process group.
        if (pid_ > 0)
            ::kill(pid_, SIGTERM);
    }
    bool running() const { return pid_ > 0 && !address_.empty(); }
    const std::string& address() const { return address_; }

  private:
    std::string address_;
    int pid_ = 0;
};

}  // namespace

TEST(SecretStore, InMemoryStoreKeepsAndForgets) {
    InMemorySecretStore store;
    EXPECT_FALSE(store.secretForKey("k"));
    // Arguments go value first, then key, here and in the other stores.
    ASSERT_TRUE(store.setSecret("v", "k"));
    EXPECT_EQ(store.secretForKey("k"), "v");
    ASSERT_TRUE(store.removeSecretForKey("k"));
    EXPECT_FALSE(store.secretForKey("k"));
    EXPECT_EQ(store.kind(), "memory");
}

TEST(SecretStore, WithoutASessionBusTheFileStoreIsUsed) {
    TemporaryFolder config;
    BusEnvironment env(nullptr, nullptr);
    EXPECT_FALSE(LibsecretSecretStore::serviceAnswers(0.5));
    std::shared_ptr<SecretStore> store = SecretStore::open(config.path());
    EXPECT_EQ(store->kind(), "file");
    ASSERT_TRUE(store->setSecret("v", "k"));
    EXPECT_TRUE(fileExists(config / "secrets/tokens.json"));
}

TEST(SecretStore, ADeadBusAddressMeansNoService) {
    TemporaryFolder folder;
    // Well formed, but no socket exists at this path, so connecting fails rather than parsing.
    const std::string address = "unix:path=" + (folder / "no-such-socket");
    BusEnvironment env(address.c_str(), nullptr);
    EXPECT_FALSE(LibsecretSecretStore::serviceAnswers(0.5));
    EXPECT_EQ(SecretStore::open(folder.path())->kind(), "file");
}

TEST(SecretStore, ABusWithoutASecretServiceMeansNoService) {
    PrivateBus bus;
    if (!bus.running())
        GTEST_SKIP() << "no dbus-daemon here";
    // Declared after the bus, so it is destroyed first: the variables are restored before the
    // daemon is stopped.
    BusEnvironment env(bus.address().c_str(), nullptr);
    EXPECT_FALSE(LibsecretSecretStore::serviceAnswers(2));
}

// libsecret is bound on first use: its calls reach it and report the bus's answer.
TEST(SecretStore, LibsecretCallsOnABusWithoutAServiceFailWithItsError) {
    PrivateBus bus;
    if (!bus.running())
        GTEST_SKIP() << "no dbus-daemon here";
    BusEnvironment env(bus.address().c_str(), nullptr);
    LibsecretSecretStore store(5);
    Status stored = store.setSecret("token-value", "district-test");
    ASSERT_FALSE(stored);
    // The message names the operation and the key, then gives the reason after the colon; the
    // reason's wording is left open.
    EXPECT_NE(stored.error().find("cannot store \"district-test\": "), std::string::npos)
        << stored.error();
    EXPECT_FALSE(store.secretForKey("district-test"));
    Status removed = store.removeSecretForKey("district-test");
    ASSERT_FALSE(removed);
    EXPECT_NE(removed.error().find("cannot remove \"district-test\": "), std::string::npos);
}

TEST(SecretStore, SharedStoreIsReplaceableAndDefaultsToTheConfigFolder) {
    auto memory = std::make_shared<InMemorySecretStore>();
    SecretStore::setShared(memory);
    EXPECT_EQ(SecretStore::shared(), memory);

    TemporaryFolder root;
    BusEnvironment env(nullptr, nullptr);
    AppFolders::setCurrent(AppFolders::underRoot(root.path()));
    // Clearing the shared store makes the next shared() call open a new one, so the folders and
    // bus variables have to be in place by now.
    SecretStore::setShared(nullptr);
    auto opened = std::dynamic_pointer_cast<FileSecretStore>(SecretStore::shared());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->path(), root / "Config/secrets/tokens.json");
    SecretStore::setShared(nullptr);
}

// Runs only where a real Secret Service answers (a desktop session).
TEST(SecretStore, LibsecretRoundTripWhereAServiceRuns) {
    if (!LibsecretSecretStore::serviceAnswers(0.5))
        GTEST_SKIP() << "no Secret Service here";
    LibsecretSecretStore store;
    // The process id keeps simultaneous runs from touching each other's entry in the user's real
    // service.
    const std::string key = "district-test-" + std::to_string(::getpid());
    ASSERT_TRUE(store.setSecret("token-value", key));
    EXPECT_EQ(store.secretForKey(key), "token-value");
    ASSERT_TRUE(store.removeSecretForKey(key));
    EXPECT_FALSE(store.secretForKey(key));
}
