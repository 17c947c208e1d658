/*
 * Checks SyncFetch, which blocks its caller and returns a result instead of calling back, so no
 * test here runs the main loop. A result carries a response or an error, and the server's log
 * shows what was sent.
 */
#include "platform/net/SyncFetch.h"

#include <gtest/gtest.h>

#include "tests/platform/net/NetTestFixture.h"

using platform::HttpErrorCode;
using platform::SyncFetch;

class SyncFetchTest : public NetTest {};

TEST_F(SyncFetchTest, GetReturnsTheAnswerOnTheCallingThread) {
    routeText("/page", R"({"datas":[]})");
    auto result = SyncFetch::get(url("/page?PageStart=2"));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.response.statusCode, 200);
    EXPECT_EQ(result.response.utf8Text().value_or(""), R"({"datas":[]})");
    EXPECT_EQ(requestLog().last()->queryValue("PageStart"), "2");
}

TEST_F(SyncFetchTest, PostFormSendsTheFieldsInOrder) {
    routeText("/api/t/reply", R"({"errcode":0})");
    auto result = SyncFetch::postForm(
        url("/api/t/reply"), {{"access_token", "t"}, {"content", "回复 & more"}, {"reid", "9"}});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.response.text(), R"({"errcode":0})");
    // Values are percent-encoded as UTF-8: a space becomes %20, and & becomes %26, so it cannot
    // end the field early.
    EXPECT_EQ(requestLog().last()->body,
              "access_token=t&content=%E5%9B%9E%E5%A4%8D%20%26%20more&reid=9");
}

TEST_F(SyncFetchTest, FailuresComeBackAsResults) {
    routeText("/slow", "slow");
    switches().set("/slow", {.delaySeconds = 3});
    auto timedOut = SyncFetch::get(url("/slow"), 0.3);
    ASSERT_FALSE(timedOut.ok());
    EXPECT_EQ(timedOut.error->code(), HttpErrorCode::TimedOut);

    // The time-out also bounds the whole fetch: an answer dripping in ends with it.
    routeText("/drip", std::string(200, 'd'));
    switches().set("/drip", {.dripSeconds = 0.05});
    auto dripping = SyncFetch::get(url("/drip"), 0.5);
    ASSERT_FALSE(dripping.ok());
    EXPECT_EQ(dripping.error->code(), HttpErrorCode::TimedOut);

    // An address with a file scheme is turned down as a bad URL, not read from disk.
    auto refused = SyncFetch::get("file:///etc/hostname");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error->code(), HttpErrorCode::BadUrl);

    routeText("/bad", std::string("\xff\xfe", 2));
    auto notText = SyncFetch::get(url("/bad"));
    ASSERT_TRUE(notText.ok());
    // The byte 0xFF cannot occur in UTF-8. The fetch itself still succeeds; only the conversion to
    // text yields nothing.
    EXPECT_FALSE(notText.response.utf8Text());
}
