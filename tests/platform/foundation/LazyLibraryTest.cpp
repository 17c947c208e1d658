#include "platform/foundation/LazyLibrary.h"

#include <dlfcn.h>
#include <zlib.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using platform::LazyLibrary;

namespace {

// zlib stands in for a library the program binds on first use: this test defines zlibVersion
// itself, forwarded to the library's own.
constinit LazyLibrary zlib("libz.so.1");

}  // namespace

DISTRICT_LAZY_FUNCTION(zlib, const char*, zlibVersion, (), ())

TEST(LazyLibraryTest, ForwardedFunctionLoadsTheLibraryAndCallsItsOwn) {
    void* own = dlsym(dlopen("libz.so.1", RTLD_NOW | RTLD_NOLOAD), "zlibVersion");
    ASSERT_NE(own, nullptr);  // the test's libraries already load zlib; the test needs it loaded
    // The test program's zlibVersion is the forwarding one, not the library's.
    EXPECT_NE(reinterpret_cast<void*>(&zlibVersion), own);

    const char* version = zlibVersion();
    EXPECT_TRUE(zlib.isLoaded());
    EXPECT_EQ(version, reinterpret_cast<const char* (*)()>(own)());
    EXPECT_EQ(zlib.function("zlibVersion"), own);
}

TEST(LazyLibraryTest, LoadsOnceWhenManyThreadsAskAtOnce) {
    LazyLibrary library("libz.so.1");
    EXPECT_FALSE(library.isLoaded());
    std::atomic<bool> go{false};
    std::vector<void*> found(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < found.size(); ++i) {
        threads.emplace_back([&, i] {
            while (!go.load())
                std::this_thread::yield();
            found[i] = library.function("crc32");
        });
    }
    go = true;
    for (auto& thread : threads)
        thread.join();
    EXPECT_TRUE(library.isLoaded());
    EXPECT_EQ(std::set<void*>(found.begin(), found.end()).size(), 1u);
    EXPECT_NE(found[0], nullptr);
}

TEST(LazyLibraryTest, MissingLibraryOrFunctionEndsTheProgramSayingWhich) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            LazyLibrary missing("libdistrict-no-such-library.so.0");
            missing.load();
        },
        "cannot load libdistrict-no-such-library.so.0");
    EXPECT_DEATH(
        {
            LazyLibrary library("libz.so.1");
            library.function("districtNoSuchFunction");
        },
        "cannot find the function districtNoSuchFunction");
}
