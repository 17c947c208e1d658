// The URL data cache over an in-process devserver: answers only by notification, a held URL
// inside the call (also to an observer that asks again from inside), the index rules, eviction
// in download order, two lookups before the first download ends, failed downloads.

#include "core/ui/widgets/KVNetDataCacheManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/DevServerFixture.h"
#include "tests/support/RecordingObserver.h"

using core::KVNetDataCacheManager;
using platform::Dictionary;
using platform::RunLoop;
using platform::Value;

namespace {

class KVNetDataCacheManagerTest : public testing_support::DevServerFixture {
  protected:
    void SetUp() override {
        RunLoop::main().makeCurrentThreadMain();
        RunLoop::main().reset();
        DevServerFixture::SetUp();
        // "/d/<name>" answers "data of <name>"; "/missing" answers 404 with a body.
        server().routePrefix(
            "GET", "/d/", [](const devserver::Request& request, devserver::Response& r) {
                r.setContent("data of " + request.path.substr(3), "application/octet-stream");
            });
        server().route("GET", "/missing", [](const devserver::Request&, devserver::Response& r) {
            r.status = 404;
            r.setContent("not here", "text/plain");
        });
        cache = std::make_shared<KVNetDataCacheManager>();
    }
    void TearDown() override {
        cache.reset();
        DevServerFixture::TearDown();
        RunLoop::main().reset();
    }

    std::string address(const std::string& name) { return url("/d/" + name); }
    // The answers posted so far.
    std::vector<Dictionary> answers() const {
        std::vector<Dictionary> out;
        for (const auto& n : recorder.notifications())
            out.push_back(n.object.dictionary());
        return out;
    }
    // Asks and waits for the download's answer.
    Dictionary download(const std::string& url, int index = -1) {
        std::size_t before = recorder.count();
        cache->getDataWithURL(url, index);
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return recorder.count() > before; }, 10));
        return answers().back();
    }
    static std::string dataText(const Dictionary& answer) {
        const Value& data = answer[core::kKVNetDataCacheData];
        return data.isBytes() ? std::string(data.bytes().begin(), data.bytes().end()) : "<none>";
    }

    RecordingObserver recorder{{core::kKVNetDataCacheNotification}};
    std::shared_ptr<KVNetDataCacheManager> cache;
};

TEST_F(KVNetDataCacheManagerTest, AHeldUrlAnswersInsideTheCallAlsoToAnObserverAskingAgain) {
    Dictionary first = download(address("a"));
    EXPECT_EQ(first.keys(),
              (std::vector<std::string>{"KVNetDataCacheURLKey", "KVNetDataCacheData"}));
    EXPECT_EQ(first["KVNetDataCacheURLKey"].text(), address("a"));
    EXPECT_EQ(dataText(first), "data of a");

    // An observer that asks again from inside the answer (same thread, lock held).
    int nested = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserverForName(
        core::kKVNetDataCacheNotification, nullptr, [&](const platform::Notification& n) {
            if (n.object["KVNetDataCacheIndex"].intValue() == 7 && nested++ == 0)
                cache->getDataWithURL(address("a"), 8);
        });
    cache->getDataWithURL(address("a"), 7);
    auto all = answers();
    ASSERT_EQ(all.size(), 3u);  // the hit and the nested hit, both before the call returned
    EXPECT_EQ(all[1]["KVNetDataCacheIndex"].intValue(), 7);
    EXPECT_EQ(all[2]["KVNetDataCacheIndex"].intValue(), 8);
    EXPECT_EQ(dataText(all[1]), "data of a");
    EXPECT_EQ(requestLog().entriesForPath("/d/a").size(), 1u);
}

TEST_F(KVNetDataCacheManagerTest, TheIndexTravelsByTheRules) {
    struct Case {
        const char* name;
        int index;
        bool indexWhenDownloaded;
    };
    for (const auto& c : {Case{"plain", -1, false}, Case{"row", 3, true}, Case{"zero", 0, true},
                          Case{"negative", -5, false}}) {
        SCOPED_TRACE(c.name);
        Dictionary downloaded = download(address(c.name), c.index);
        EXPECT_EQ(downloaded.contains("KVNetDataCacheIndex"), c.indexWhenDownloaded);
        if (c.indexWhenDownloaded) {
            EXPECT_EQ(downloaded["KVNetDataCacheIndex"].intValue(), c.index);
        }
        // Held: the index as asked, -1 included.
        if (c.index == -1)
            cache->getDataWithURL(address(c.name));
        else
            cache->getDataWithURL(address(c.name), c.index);
        Dictionary held = answers().back();
        ASSERT_TRUE(held.contains("KVNetDataCacheIndex"));
        EXPECT_EQ(held["KVNetDataCacheIndex"].intValue(), c.index);
        EXPECT_EQ(dataText(held), "data of " + std::string(c.name));
    }
}

TEST_F(KVNetDataCacheManagerTest, TheTwentyFirstDownloadEvictsTheFirstEvenIfAskedOften) {
    for (int i = 0; i < 21; ++i) {
        download(address(std::to_string(i)));
        // URL 0 is asked after every download: a hit does not make it more recent.
        if (i < 20) {
            std::size_t before = recorder.count();
            cache->getDataWithURL(address("0"));
            EXPECT_EQ(recorder.count(), before + 1) << i;
        }
    }
    EXPECT_EQ(cache->cacheArray().size(), 20u);
    EXPECT_EQ(cache->cacheArray().front(), address("20"));
    EXPECT_EQ(cache->cacheArray().back(), address("1"));
    EXPECT_FALSE(cache->dataForUrl(address("0")));
    // Not held any more: asking downloads it again.
    EXPECT_EQ(requestLog().entriesForPath("/d/0").size(), 1u);
    download(address("0"));
    EXPECT_EQ(requestLog().entriesForPath("/d/0").size(), 2u);
    EXPECT_EQ(cache->cacheArray().front(), address("0"));
    EXPECT_FALSE(cache->dataForUrl(address("1")));
}

TEST_F(KVNetDataCacheManagerTest, TwoLookupsBeforeTheFinishDownloadTwiceAndHoldOnce) {
    cache->getDataWithURL(address("twice"), 1);
    cache->getDataWithURL(address("twice"), 2);
    EXPECT_EQ(cache->downloadsUnderWay(), 2u);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return recorder.count() == 2; }, 10));
    std::vector<int> indexes;
    for (const auto& answer : answers()) {
        EXPECT_EQ(dataText(answer), "data of twice");
        indexes.push_back(answer["KVNetDataCacheIndex"].intValue());
    }
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(indexes, (std::vector<int>{1, 2}));
    EXPECT_EQ(cache->cacheArray(), std::vector<std::string>{address("twice")});

    // The one entry leaves with its data: 20 newer downloads later it is gone from both.
    for (int i = 0; i < 20; ++i)
        download(address("n" + std::to_string(i)));
    EXPECT_FALSE(cache->dataForUrl(address("twice")));
    std::size_t before = recorder.count();
    cache->getDataWithURL(address("twice"));
    EXPECT_EQ(recorder.count(), before);  // not a hit without data: a new download
    EXPECT_EQ(cache->downloadsUnderWay(), 1u);
}

TEST_F(KVNetDataCacheManagerTest, FailedAndRefusedLookupsPostAndHoldNothing) {
    cache->getDataWithURL(address("ok"));
    cache->getDataWithURL(url("/missing"));
    cache->getDataWithURL("http://127.0.0.1:1/refused");
    cache->getDataWithURL("");
    cache->getDataWithURL("file:///etc/hostname");
    cache->getDataWithURL("ftp://127.0.0.1/x");
    EXPECT_EQ(cache->downloadsUnderWay(), 3u);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return cache->downloadsUnderWay() == 0; }, 15));
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(answers()[0]["KVNetDataCacheURLKey"].text(), address("ok"));
    EXPECT_EQ(cache->cacheArray(), std::vector<std::string>{address("ok")});
    EXPECT_EQ(requestLog().entriesForPath("/missing").size(), 1u);

    // The 404 is asked again (it was not held).
    cache->getDataWithURL(url("/missing"));
    EXPECT_EQ(recorder.count(), 1u);
    EXPECT_EQ(cache->downloadsUnderWay(), 1u);
}

TEST(KVNetDataCacheManagerShared, OneInstance) {
    EXPECT_EQ(KVNetDataCacheManager::getInstance(), KVNetDataCacheManager::getInstance());
    EXPECT_NE(KVNetDataCacheManager::getInstance(), nullptr);
}

}  // namespace
