/*
 * Checks how the switch board picks the switches for a path and when an entry stops applying. The
 * tests give each entry a different status and read back which one a path receives. Taking
 * switches changes the board, because entries with a limit are used up, so the order of the calls
 * matters.
 */
#include "tools/devserver/SwitchBoard.h"

#include <gtest/gtest.h>

namespace {

using devserver::SwitchBoard;
using devserver::Switches;

std::optional<int> statusFor(SwitchBoard& board, std::string_view path) {
    return board.take(path).status;
}

TEST(SwitchBoard, ExactPathBeatsLongestPrefixWhichBeatsShorterPrefixAndDefaults) {
    SwitchBoard board;
    board.setDefaults({.status = 1});
    board.set("/q/*", {.status = 2});
    board.set("/q/Select/*", {.status = 3});
    board.set("/q/Select/news.ashx", {.status = 4});
    board.set("/q/Select/*x", {.status = 9});  // '*' only counts at the end

    // "/q" gets the defaults because the slash belongs to the prefix, while "/q/Select/" matches
    // with nothing after it.
    struct Case {
        const char* path;
        int status;
    } cases[] = {
        {"/q/Select/news.ashx", 4}, {"/q/Select/other.ashx", 3}, {"/q/Add/a.ashx", 2}, {"/q", 1},
        {"/elsewhere", 1},          {"/q/Select/", 3},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.path);
        EXPECT_EQ(statusFor(board, item.path), item.status);
    }
}

TEST(SwitchBoard, LimitedEntryFallsBackToTheNextMatchWhenUsedUp) {
    SwitchBoard board;
    board.set("/a/*", {.status = 2});
    board.set("/a/b", {.status = 3, .times = 1});
    EXPECT_EQ(statusFor(board, "/a/b"), 3);
    EXPECT_EQ(statusFor(board, "/a/b"), 2);

    // The limit counts takes for any path together: /x and /y use up both, and the next take finds
    // no status.
    board.setDefaults({.status = 7, .times = 2});
    EXPECT_EQ(statusFor(board, "/x"), 7);
    EXPECT_EQ(statusFor(board, "/y"), 7);
    EXPECT_EQ(statusFor(board, "/x"), std::nullopt);
}

TEST(SwitchBoard, SettingAPatternAgainReplacesItAndRemoveDropsIt) {
    SwitchBoard board;
    board.set("/a", {.status = 1});
    board.set("/a", {.status = 2});
    EXPECT_EQ(statusFor(board, "/a"), 2);
    board.remove("/a");
    EXPECT_EQ(statusFor(board, "/a"), std::nullopt);
}

}  // namespace
