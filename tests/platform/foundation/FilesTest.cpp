/*
 * Checks the helpers for reading, writing, moving and removing files, for making folders and for
 * joining paths. Operations that can fail return a result that tests false and carries a message,
 * and the tests look for the path in it. An atomic write either replaces the target completely or
 * leaves it as it was, with no temporary file beside it in both cases. The tests work on real
 * files, each in its own temporary folder.
 */
#include "platform/foundation/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/FileMode.h"
#include "tests/support/TemporaryFolder.h"

using namespace platform;
using testing_support::modeOf;
using testing_support::TemporaryFolder;

TEST(Files, WriteThenReadReturnsTheSameBytes) {
    TemporaryFolder folder;
    // The length must be given, or the string would end at the first zero byte. 14 is the 13
    // characters written here plus the literal's closing zero.
    std::string data("binary\0zero\xff\n", 14);
    ASSERT_TRUE(writeFileAtomically(folder / "a.bin", data));
    Result<std::string> read = readFile(folder / "a.bin");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, data);
    EXPECT_TRUE(fileExists(folder / "a.bin"));
    EXPECT_FALSE(directoryExists(folder / "a.bin"));
}

TEST(Files, AtomicWriteReplacesLeavesNoTemporaryAndAppliesTheMode) {
    TemporaryFolder folder;
    ASSERT_TRUE(writeFileAtomically(folder / "f.json", "old", 0644));
    // The second write brings its own mode: the file must end at 0600 and not keep the 0644 of the
    // one it replaces.
    ASSERT_TRUE(writeFileAtomically(folder / "f.json", "new", 0600));
    EXPECT_EQ(*readFile(folder / "f.json"), "new");
    EXPECT_EQ(modeOf(folder / "f.json"), 0600u);
    // Counting every entry finds a leftover temporary file whatever its name is.
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(Files, FailedAtomicWriteLeavesNoTemporaryBehind) {
    TemporaryFolder folder;
    // A non-empty folder in the way: the final rename fails.
    ASSERT_TRUE(createDirectories(folder / "target/inside"));
    Status status = writeFileAtomically(folder / "target", "new");
    EXPECT_FALSE(status);
    // The message must name the target the caller asked for, not just a temporary name.
    EXPECT_NE(status.error().find(folder / "target"), std::string::npos) << status.error();
    EXPECT_TRUE(directoryExists(folder / "target/inside"));
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    // Only the target is left, so the failed write has removed its own temporary file.
    EXPECT_EQ(entries, 1);
}

// Writing does not create the parent folder; the caller does that first with createDirectories.
TEST(Files, WriteIntoAMissingFolderFailsNamingIt) {
    TemporaryFolder folder;
    Status status = writeFileAtomically(folder / "missing/f", "x");
    EXPECT_FALSE(status);
    EXPECT_NE(status.error().find("missing"), std::string::npos) << status.error();
}

TEST(Files, ReadFailuresNameThePath) {
    TemporaryFolder folder;
    Result<std::string> missing = readFile(folder / "nothing");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find(folder / "nothing"), std::string::npos);
    EXPECT_NE(missing.error().find("No such file"), std::string::npos) << missing.error();
    // On Linux a folder can be opened for reading and fails only when it is read, so checking the
    // open alone would miss this.
    EXPECT_FALSE(readFile(folder.path())) << "a folder is not a file";
}

TEST(Files, EmptyFileReadsAsEmptyText) {
    TemporaryFolder folder;
    ASSERT_TRUE(writeFileAtomically(folder / "empty", ""));
    Result<std::string> read = readFile(folder / "empty");
    // The result tells whether reading worked, not whether there was content.
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, "");
}

TEST(Files, CreateDirectoriesMakesIntermediatesAndAcceptsExisting) {
    TemporaryFolder folder;
    // The trailing slash here and the doubled slash below must not count as folders with empty
    // names.
    std::string deep = folder / "Documents/temp/a/b/";
    ASSERT_TRUE(createDirectories(deep));
    EXPECT_TRUE(directoryExists(folder / "Documents/temp/a/b"));
    EXPECT_TRUE(createDirectories(deep)) << "an existing folder is success";
    EXPECT_TRUE(createDirectories(folder / "x//y"));
    EXPECT_TRUE(directoryExists(folder / "x/y"));
}

TEST(Files, CreateDirectoriesModeAndFileInTheWay) {
    TemporaryFolder folder;
    ASSERT_TRUE(createDirectories(folder / "private", 0700));
    EXPECT_EQ(modeOf(folder / "private"), 0700u);
    ASSERT_TRUE(writeFileAtomically(folder / "file", "x"));
    // An existing path is a success only if it is a folder. A file fails both as the last part of
    // the path and as a part on the way.
    EXPECT_FALSE(createDirectories(folder / "file"));
    EXPECT_FALSE(createDirectories(folder / "file/below"));
    EXPECT_FALSE(createDirectories(""));
}

TEST(Files, RemoveAndMove) {
    TemporaryFolder folder;
    EXPECT_TRUE(removeFile(folder / "none")) << "missing is success";
    ASSERT_TRUE(writeFileAtomically(folder / "a", "1"));
    ASSERT_TRUE(moveFile(folder / "a", folder / "b"));
    EXPECT_FALSE(fileExists(folder / "a"));
    EXPECT_EQ(*readFile(folder / "b"), "1");
    ASSERT_TRUE(removeFile(folder / "b"));
    EXPECT_FALSE(fileExists(folder / "b"));
    // The file "a" was moved away above. A missing source is an error for moveFile, whereas
    // removeFile takes a missing file as success.
    EXPECT_FALSE(moveFile(folder / "a", folder / "c"));
}

// Joining leaves exactly one slash between the parts, whichever side brought it. With an empty
// folder no slash is added, because "/b" would turn a relative name into an absolute path.
TEST(Files, PathJoiningAndParents) {
    struct Case {
        const char* folder;
        const char* name;
        const char* joined;
    } joins[] = {{"/a", "b", "/a/b"},
                 {"/a/", "b", "/a/b"},
                 {"/a", "/b", "/a/b"},
                 {"", "b", "b"},
                 {"/", "b", "/b"}};
    for (const Case& c : joins)
        EXPECT_EQ(joinPath(c.folder, c.name), c.joined) << c.folder;
    EXPECT_EQ(parentPath("/a/b/c"), "/a/b");
    // A trailing slash is dropped before the last part is cut off; otherwise the parent of "/a/b/"
    // would be "/a/b".
    EXPECT_EQ(parentPath("/a/b/"), "/a");
    EXPECT_EQ(parentPath("/a"), "/");
    EXPECT_EQ(parentPath("name"), ".");
}
