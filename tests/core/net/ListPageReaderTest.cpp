// The list pages' reads: redirects followed over http and https only, and the synchronous read
// bounded as a whole, so a server that drips its answer cannot hold the main thread.

#include "core/net/ListPageReader.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/foundation/PercentEscape.h"
#include "tests/core/CoreTestFixture.h"

namespace {

class ListPageReaderTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The single row with id "1" is what the redirect test looks for to prove that the final
        // page was reached.
        server().route("GET", "/page.json", [](const devserver::Request&, devserver::Response& r) {
            r.setJson(R"({"datas":[{"id":"1"}]})");
        });
    }
    // The target is escaped so that any "?" or "&" of its own stays inside the "to" parameter.
    std::string redirect(int times, const std::string& to) const {
        return url("/redirect?times=" + std::to_string(times) +
                   "&to=" + platform::escapeQueryComponent(to));
    }
    // Runs the asynchronous reader to its end and hands back the page like the synchronous one.
    // The callback writes to a local by reference, so the wait has to come before the return; if
    // it fails, a default page is returned.
    core::ListPage readLater(const std::string& address) {
        core::ListPageReader reader;
        std::optional<core::ListPage> page;
        reader.start(address, [&](const core::ListPage& p) { page = p; });
        EXPECT_TRUE(waitUntil([&] { return page.has_value(); }));
        return page.value_or(core::ListPage{});
    }
};

// Ten redirects is the last count accepted: 10 arrives, 11 does not. Both readers must agree on
// every case.
TEST_F(ListPageReaderTest, RedirectsAreFollowedTenTimesOverHttpOnly) {
    struct Case {
        const char* name;
        std::string address;
        bool arrived;
    };
    const Case cases[] = {
        {"ten hops", redirect(10, "/page.json"), true},
        {"eleven hops", redirect(11, "/page.json"), false},
        {"to a file", redirect(1, "file:///etc/hostname"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const core::ListPage& page :
             {core::readListPageNow(c.address), readLater(c.address)}) {
            EXPECT_EQ(page.arrived, c.arrived);
            if (c.arrived) {
                EXPECT_EQ(page.answer["datas"].at(0)["id"].text(), "1");
            }
        }
    }
}

TEST_F(ListPageReaderTest, ASynchronousReadEndsWithinItsTimeOutWhileTheAnswerDrips) {
    // Each pause of 0.05 s is far shorter than the 0.3 s limit, so a limit on idle time alone
    // would not end this read; only one on the whole read does.
    switches().set("/page.json", {.dripSeconds = 0.05});  // a second or more in all
    core::ListPage page = core::readListPageNow(url("/page.json"), 0.3);
    EXPECT_FALSE(page.arrived);
}

}  // namespace
