#include "platform/foundation/FreeMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/RunLoopFixture.h"

namespace {

// Kilobytes of the process's pages no other process shares (/proc/self/smaps_rollup).
long privateKilobytes() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    long total = 0;
    for (std::string field; rollup >> field;) {
        long kilobytes = 0;
        if ((field == "Private_Clean:" || field == "Private_Dirty:") && rollup >> kilobytes)
            total += kilobytes;
    }
    return total;
}

}  // namespace

class FreeMemoryTest : public RunLoopTest {};

TEST_F(FreeMemoryTest, TheReleaseRunsOnTheLoopAndACallAfterItPostsAnother) {
    platform::releaseFreeMemorySoon();
    ASSERT_TRUE(loop().hasPostedWork());
    loop().runOnce();
    ASSERT_FALSE(loop().hasPostedWork());
    platform::releaseFreeMemorySoon();
    EXPECT_TRUE(loop().hasPostedWork()) << "no release after the first one ran";
}

// A release dropped unrun (the loop reset between tests) does not stop later ones.
TEST_F(FreeMemoryTest, AReleaseDroppedUnrunDoesNotBlockTheNext) {
    platform::releaseFreeMemorySoon();
    loop().reset();
    ASSERT_FALSE(loop().hasPostedWork());
    platform::releaseFreeMemorySoon();
    EXPECT_TRUE(loop().hasPostedWork());
    loop().runOnce();
}

// Freed blocks below one still in use: the allocator keeps their pages until the release.
TEST_F(FreeMemoryTest, TheReleaseGivesBackThePagesOfFreedBlocksBelowTheHeapsTop) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator keeps its own pages";
#endif
    constexpr int kBlocks = 512;
    std::vector<std::unique_ptr<char[]>> freed, kept;
    for (int i = 0; i < kBlocks; ++i) {
        // 64 KB: below the allocator's threshold for blocks mapped on their own.
        freed.emplace_back(new char[64 * 1024]);
        std::fill_n(freed.back().get(), 64 * 1024, 1);
        kept.emplace_back(new char[64]);
    }
    freed.clear();
    const long before = privateKilobytes();
    platform::releaseFreeMemorySoon();
    loop().runOnce();
    const long after = privateKilobytes();
    // 32 MB were freed; most of it goes back.
    EXPECT_LT(after, before - 24 * 1024) << before << " kB before, " << after << " kB after";
}
