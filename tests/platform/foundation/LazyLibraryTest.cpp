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

// The same library again, for a function no other test calls.
constinit LazyLibrary zlibForLoading("libz.so.1");

}  // namespace

DISTRICT_LAZY_FUNCTION(zlib, const char*, zlibVersion, (), ())
DISTRICT_LAZY_FUNCTION(zlibForLoading, uLong, zlibCompileFlags, (), ())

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

// Every forwarded function is looked up with the library, so none waits for the dynamic loader
// on its first call.
TEST(LazyLibraryTest, LoadingLooksUpTheForwardedFunctions) {
    void* own = dlsym(dlopen("libz.so.1", RTLD_NOW | RTLD_NOLOAD), "zlibCompileFlags");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(zlibCompileFlagsFunction.boundAddress(), nullptr);
    zlibForLoading.load();
    EXPECT_EQ(zlibCompileFlagsFunction.boundAddress(), own);
    EXPECT_EQ(zlibCompileFlags(), reinterpret_cast<uLong (*)()>(own)());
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

// A library bound in the global scope serves look-ups by name through the program, as a linked
// one does; one bound locally only its own object's. The test's libraries load neither library.
TEST(LazyLibraryTest, OnlyAGlobalLibraryServesLookUpsThroughTheProgram) {
    struct Case {
        const char* fileName;
        const char* function;
        LazyLibrary::Scope scope;
    };
    for (const Case& c : {Case{"libsqlite3.so.0", "sqlite3_libversion", LazyLibrary::Scope::Global},
                          Case{"libcurl.so.4", "curl_version", LazyLibrary::Scope::Local}}) {
        SCOPED_TRACE(c.fileName);
        ASSERT_EQ(dlsym(RTLD_DEFAULT, c.function), nullptr) << "loaded before the test";
        LazyLibrary library(c.fileName, c.scope);
        void* own = library.function(c.function);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(dlsym(RTLD_DEFAULT, c.function),
                  c.scope == LazyLibrary::Scope::Global ? own : nullptr);
    }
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
