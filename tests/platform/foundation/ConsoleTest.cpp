/*
 * Masks secrets in text and follows log lines from console to the sink that receives them. A line
 * is masked before the sink sees it, both by known key names and by values registered as secrets.
 * The sink and the registered values are shared by the whole process, so the fixture installs a
 * capturing sink and afterwards restores the old one and clears the values.
 */
#include "platform/foundation/Console.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/Redaction.h"

namespace platform {
namespace {

struct MaskCase {
    const char* in;
    const char* out;
};

TEST(MaskSecrets, MasksTheSecretKeysValues) {
    // Keys match in any letter case but only as whole names, in queries, fragments, JSON and "key
    // = value;" listings. The value alone becomes three stars, even when it is empty. In JSON, an
    // escaped quote doesn't end the value. "%26" ends it only where the key's own "=" is escaped
    // too, as in "sig%3D123%26x".
    const MaskCase cases[] = {
        {"serverUrl:http://h/a.ashx?sig=0123456789&app_key=9876543210&method=newstop, "
         "asynchRequest:{}",
         "serverUrl:http://h/a.ashx?sig=***&app_key=***&method=newstop, asynchRequest:{}"},
        {"http://h/Login.ashx?method=login&username=u&userpassword=p%40ss&deviceid=1",
         "http://h/Login.ashx?method=login&username=u&userpassword=***&deviceid=1"},
        {"http://cb/#access_token=2.00abc&remind_in=3600",
         "http://cb/#access_token=***&remind_in=3600"},
        {"{\"access_token\":\"2.00abc\",\"uid\":\"1\"}",
         "{\"access_token\":\"***\",\"uid\":\"1\"}"},
        {"{ \"access_token\" : \"a\\\"b\" }", "{ \"access_token\" : \"***\" }"},
        {"{\n    \"access_token\" = abc123;\n    uid = 5;\n}",
         "{\n    \"access_token\" = ***;\n    uid = 5;\n}"},
        {"SIG=1&App_Key=2", "SIG=***&App_Key=***"},
        {"a=1&sig=", "a=1&sig=***"},
        {"url=http%3A%2F%2Fh%2F%3Fsig%3D123%26x%3D1", "url=http%3A%2F%2Fh%2F%3Fsig%3D***%26x%3D1"},
        // An escaped "&" inside a plain value is part of the secret.
        {"username=u&userpassword=ab%26w%3D1&deviceid=1", "username=u&userpassword=***&deviceid=1"},
        // Other keys that merely contain a secret key's name stay.
        {"design=1&sigma=2&my_sig=3&app_keys=4", "design=1&sigma=2&my_sig=3&app_keys=4"},
        {"no secrets here: 政务微博", "no secrets here: 政务微博"},
        {"sig", "sig"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(maskSecrets(c.in), c.out) << c.in;
    }
}

TEST(MaskSecrets, MasksRegisteredValuesInEveryForm) {
    // A registered value is found as plain text and in URL-encoded form, with a space as either
    // "%20" or "+". The empty entry must be ignored, because an empty text would match everywhere.
    std::vector<std::string> secrets = {"p@ss w0rd", "k3y", ""};
    EXPECT_EQ(maskSecrets("pw=p@ss w0rd; q=p%40ss%20w0rd; f=p%40ss+w0rd; k=k3y", secrets),
              "pw=***; q=***; f=***; k=***");
}

class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The line is only a view, so it is copied into a string that lasts beyond the call.
        previous_ = setConsoleSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    void TearDown() override {
        // The capturing sink points at this fixture, so it must be replaced before the fixture is
        // destroyed.
        setConsoleSink(std::move(previous_));
        removeAllConsoleSecrets();
    }

    std::vector<std::string> lines_;
    ConsoleSink previous_;
};

TEST_F(ConsoleTest, LinesReachTheSinkMasked) {
    addConsoleSecret("forum-secret");
    console("serverUrl:http://h/?sig=123&x=1, body {\"userpassword\":\"forum-secret\"}");
    // No key name appears here, so only the registration can mask the value. Once the
    // registrations are removed, the same line comes through unmasked.
    console("plain forum-secret line");
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(lines_[0], "serverUrl:http://h/?sig=***&x=1, body {\"userpassword\":\"***\"}");
    EXPECT_EQ(lines_[1], "plain *** line");
    removeAllConsoleSecrets();
    console("plain forum-secret line");
    EXPECT_EQ(lines_.back(), "plain forum-secret line");
}

TEST_F(ConsoleTest, SetterAnswersThePreviousSinkAndASinkMayLog) {
    std::vector<std::string> other;
    // Logging from inside a sink must neither deadlock nor lose the line. The comparison ends the
    // recursion, since "inner" doesn't log again.
    ConsoleSink mine = setConsoleSink([&](std::string_view line) {
        other.emplace_back(line);
        if (line == "outer")
            console("inner");
    });
    console("outer");
    EXPECT_EQ(other, (std::vector<std::string>{"outer", "inner"}));
    ConsoleSink back = setConsoleSink(std::move(mine));
    ASSERT_TRUE(back);
    console("again");
    // The fixture's sink has just this line, so nothing reached it while the other sink was
    // installed.
    EXPECT_EQ(lines_, (std::vector<std::string>{"again"}));
}

TEST_F(ConsoleTest, LinesFromManyThreadsArriveWhole) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // The thread number is captured by value because the loop changes it while earlier threads
        // still run.
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                console("thread " + std::to_string(t) + " sig=1");
        });
    }
    for (auto& th : threads)
        th.join();
    // 8 threads times 200 lines. The capturing sink has no lock of its own, so it depends on
    // console calling it for one line at a time.
    ASSERT_EQ(lines_.size(), 1600u);
    for (const auto& l : lines_) {
        // " sig=***" is eight characters long, so a line cut short or mixed with another would
        // fail here.
        EXPECT_EQ(l.substr(l.size() - 8), " sig=***");
    }
}

TEST_F(ConsoleTest, FileSinkAppendsOwnerOnlyLines) {
    auto dir =
        std::filesystem::temp_directory_path() / ("console-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = (dir / "log.txt").string();
    {
        auto sink = fileConsoleSink(path);
        ASSERT_TRUE(sink.has_value());
        setConsoleSink(*sink);
        console("one app_key=42");
        console("two");
        // Uninstalling the sink here, and leaving the block, drops both of the test's copies
        // before the file is read.
        setConsoleSink(nullptr);
    }
    std::ifstream in(path);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "one app_key=***\ntwo\n");
    auto perms = std::filesystem::status(path).permissions();
    // Only group and other permissions are tested; the owner's may be anything.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    // A missing parent folder isn't created: the result is simply empty.
    EXPECT_FALSE(fileConsoleSink((dir / "missing" / "log.txt").string()).has_value());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
