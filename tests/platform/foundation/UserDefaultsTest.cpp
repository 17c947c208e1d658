/*
 * Tests the key-value store for preferences: typed readings, removal, refusal of values that JSON
 * cannot hold, and persistence. In-memory stores serve where the file does not matter; the file
 * tests reopen the same path with a second store to prove that a change reached the disk. Setters
 * take the value first and the key second. A failed disk write is kept apart from a refused value:
 * the former leaves the change in memory for synchronize to write later, the latter changes
 * nothing.
 */
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/TemporaryFolder.h"

using namespace platform;
using testing_support::TemporaryFolder;

namespace {

// Matches on the file name but returns full paths, in no fixed order. The folder must exist, since
// directory_iterator throws otherwise.
std::vector<std::string> filesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            found.push_back(entry.path().string());
    }
    return found;
}

}  // namespace

TEST(UserDefaults, TypedReadingsOfEachKindOfEntry) {
    auto defaults = UserDefaults::inMemory();
    EXPECT_TRUE(defaults->setString("12abc", "text"));
    EXPECT_TRUE(defaults->setInteger(7, "int"));
    EXPECT_TRUE(defaults->setFloat(2.5f, "float"));
    EXPECT_TRUE(defaults->setBool(true, "flag"));
    EXPECT_TRUE(defaults->setDate(1700000000.25, "when"));
    EXPECT_TRUE(defaults->setDictionary(Dictionary{{"a", 1}}, "dict"));

    EXPECT_EQ(defaults->stringForKey("text"), "12abc");
    EXPECT_EQ(defaults->integerForKey("text"), 12) << "leading-number reading of a text";
    EXPECT_EQ(defaults->stringForKey("int"), "7");
    EXPECT_EQ(defaults->integerForKey("int"), 7);
    EXPECT_FLOAT_EQ(defaults->floatForKey("float"), 2.5f);
    EXPECT_TRUE(defaults->boolForKey("flag"));
    EXPECT_EQ(defaults->dateForKey("when"), 1700000000.25);
    EXPECT_EQ(defaults->dictionaryForKey("dict"), (Dictionary{{"a", 1}}));
    EXPECT_EQ(defaults->numberForKey("int"), Value(7));
    // numberForKey does not parse texts: the entry "12abc" that integerForKey reads as 12 gives
    // nil here.
    EXPECT_TRUE(defaults->numberForKey("text").isNil());
    EXPECT_FALSE(defaults->dateForKey("text"));
    EXPECT_FALSE(defaults->dictionaryForKey("int"));
}

TEST(UserDefaults, MissingKeysReadAsNothing) {
    auto defaults = UserDefaults::inMemory();
    EXPECT_TRUE(defaults->objectForKey("none").isNil());
    EXPECT_FALSE(defaults->stringForKey("none"));
    EXPECT_EQ(defaults->integerForKey("none"), 0);
    EXPECT_EQ(defaults->floatForKey("none"), 0.0f);
    EXPECT_FALSE(defaults->boolForKey("none"));
    EXPECT_FALSE(defaults->dateForKey("none"));
}

TEST(UserDefaults, NilAndRemoveDeleteTheKey) {
    auto defaults = UserDefaults::inMemory();
    defaults->setString("a", "k1");
    defaults->setString("b", "k2");
    // Storing nil counts as a successful removal, not as a refused value.
    EXPECT_TRUE(defaults->setObject(Value(), "k1"));
    defaults->removeObjectForKey("k2");
    // Removing a key that was never set has no effect.
    defaults->removeObjectForKey("never-there");
    EXPECT_TRUE(defaults->dictionaryRepresentation().empty());
}

TEST(UserDefaults, ValuesJsonCannotHoldAreRefusedAndChangeNothing) {
    auto defaults = UserDefaults::inMemory();
    defaults->setString("keep", "k");
    // The loop wraps this in kJsonMaxDepth lists. That depth is used up before the store's own
    // dictionary adds one more level, so the value is refused.
    Value deep;
    for (int i = 0; i < kJsonMaxDepth; ++i)
        deep = Value(List{deep});
    const Value refused[] = {
        Value(Bytes{1, 2}),
        Value(std::make_shared<Object>()),
        Value(std::numeric_limits<double>::quiet_NaN()),
        Value(List{Value(std::numeric_limits<double>::infinity())}),
        deep,  // one level more inside the top-level dictionary
    };
    for (const Value& value : refused) {
        EXPECT_FALSE(defaults->setObject(value, "k"));
        // The earlier entry must survive the refusal, so the value is checked before the old one
        // is replaced.
        EXPECT_EQ(defaults->stringForKey("k"), "keep");
    }
}

TEST(UserDefaults, EntriesSurviveReopeningTheFile) {
    TemporaryFolder folder;
    // The config subfolder does not exist yet; the store has to create it on the first write.
    const std::string path = folder / "config/defaults.json";
    {
        // The inner scope ends this store before the file is reopened, so the readings below come
        // from disk and not from its memory.
        auto defaults = UserDefaults::withFile(path);
        defaults->setString("北京 / 高新区", "SinaUserName");
        defaults->setInteger(9007199254740993LL, "id");  // beyond 2^53: must stay exact
        defaults->setFloat(1.1f, "book_3_contentLength");
        defaults->setDate(1700000000.5, "VXKRefreshTableView_LastRefresh");
        defaults->setObject(Value(List{"x", Value::null(), Dictionary{{"z", 1}, {"a", 2}}}),
                            "list");
        defaults->setString("gone", "removed");
        defaults->removeObjectForKey("removed");
        // No synchronize: every change is already on disk.
    }
    auto reopened = UserDefaults::withFile(path);
    EXPECT_EQ(reopened->stringForKey("SinaUserName"), "北京 / 高新区");
    EXPECT_EQ(reopened->integerForKey("id"), 9007199254740993LL);
    // Compared exactly: the float must come back from its JSON text without losing a bit.
    EXPECT_EQ(reopened->floatForKey("book_3_contentLength"), 1.1f);
    EXPECT_EQ(reopened->dateForKey("VXKRefreshTableView_LastRefresh"), 1700000000.5);
    EXPECT_EQ(reopened->objectForKey("list"),
              Value(List{"x", Value::null(), Dictionary{{"z", 1}, {"a", 2}}}));
    EXPECT_TRUE(reopened->objectForKey("removed").isNil());
    // Succeeds although there is nothing left to write.
    EXPECT_TRUE(reopened->synchronize());

    Result<std::string> text = readFile(path);
    ASSERT_TRUE(text);
    EXPECT_TRUE(parseJson(*text).value.isDictionary());
    // Nothing with the temporary file's prefix may remain beside the finished file.
    EXPECT_EQ(filesStartingWith(folder / "config", ".defaults.json.tmp").size(), 0u);
}

TEST(UserDefaults, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Three sorts of damage: text that is not complete JSON (including an empty file and trailing
    // words), valid JSON whose top level is not a dictionary, and bytes that are not UTF-8.
    const char* damaged[] = {
        "", "{\"a\":", "[1,2]", "\"text\"", "null", "{\"a\":1} trailing", "\xff\xfe{}"};
    for (const char* contents : damaged) {
        TemporaryFolder folder;
        const std::string path = folder / "defaults.json";
        ASSERT_TRUE(writeFileAtomically(path, contents));
        testing_support::ConsoleRecorder console;
        auto defaults = UserDefaults::withFile(path);
        EXPECT_TRUE(defaults->dictionaryRepresentation().empty()) << contents;
        EXPECT_TRUE(console.contains("moved aside to " + path + ".corrupt-")) << console.text();

        std::vector<std::string> aside = filesStartingWith(folder.path(), "defaults.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u) << contents;
        EXPECT_EQ(*readFile(aside[0]), contents) << "the damaged contents are kept";
        // The damaged file is moved, not copied, which leaves the path free for the new file that
        // the next change writes.
        EXPECT_FALSE(fileExists(path));

        defaults->setString("v", "k");
        EXPECT_EQ(UserDefaults::withFile(path)->stringForKey("k"), "v");
    }
}

TEST(UserDefaults, AFailedWriteIsRetriedBySynchronize) {
    TemporaryFolder folder;
    // An ordinary file takes the folder's name, so the folder cannot be created and writing must
    // fail.
    ASSERT_TRUE(writeFileAtomically(folder / "blocked", "a file where the folder should be"));
    const std::string path = folder / "blocked/defaults.json";
    auto defaults = UserDefaults::withFile(path);
    // True means the value was accepted, not that it is on disk; synchronize is what reports the
    // failed write.
    EXPECT_TRUE(defaults->setString("v", "k")) << "kept in memory";
    EXPECT_EQ(defaults->stringForKey("k"), "v");
    EXPECT_FALSE(defaults->synchronize());

    ASSERT_TRUE(removeFile(folder / "blocked"));
    // The pending entry is written now, with no further change needed to trigger it.
    EXPECT_TRUE(defaults->synchronize());
    EXPECT_EQ(UserDefaults::withFile(path)->stringForKey("k"), "v");
}

TEST(UserDefaults, StandardStoreIsReplaceableAndLivesInTheConfigFolder) {
    auto memory = UserDefaults::inMemory();
    UserDefaults::setStandardUserDefaults(memory);
    EXPECT_EQ(UserDefaults::standardUserDefaults(), memory);
    EXPECT_TRUE(memory->path().empty());

    TemporaryFolder root;
    AppFolders::setCurrent(AppFolders::underRoot(root.path()));
    // Drops the replaced store so that the next call opens one in the current config folder, which
    // must therefore be set first.
    UserDefaults::setStandardUserDefaults(nullptr);
    auto standard = UserDefaults::standardUserDefaults();
    EXPECT_EQ(standard->path(), root / "Config/defaults.json");
    standard->setBool(true, "aclick");
    EXPECT_TRUE(fileExists(root / "Config/defaults.json"));
    // Leaves an in-memory store behind, so later users of the standard store do not write to this
    // test's folder.
    UserDefaults::setStandardUserDefaults(UserDefaults::inMemory());
}
