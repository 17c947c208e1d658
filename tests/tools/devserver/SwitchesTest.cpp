// The fault switches as a client sees them on the wire.
#include "tools/devserver/Switches.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "tests/support/DevServerFixture.h"
#include "tests/support/RawHttp.h"

namespace {

using devserver::Request;
using devserver::Response;
using devserver::Switches;
using testing_support::parseRawAnswer;
using testing_support::rawExchange;
using testing_support::rawGetRequest;
using namespace std::chrono_literals;

const std::string kJson = R"({"success":true,"data":[1,2,3,4,5,6,7,8,9,10]})";

class SwitchesTest : public testing_support::DevServerFixture {
  protected:
    void SetUp() override {
        DevServerFixture::SetUp();
        server().route("*", "/api/list.ashx",
                       [](const Request&, Response& response) { response.setJson(kJson); });
        server().route("*", "/api/other.ashx",
                       [](const Request&, Response& response) { response.setJson("{}"); });
    }

    testing_support::RawExchange get(std::string_view target, std::string_view headers = {}) {
        return rawExchange(port(), rawGetRequest(target, headers));
    }
};

TEST_F(SwitchesTest, StatusOverrideKeepsTheBody) {
    switches().set("/api/list.ashx", {.status = 503});
    auto answer = parseRawAnswer(get("/api/list.ashx").received);
    EXPECT_EQ(answer.status, 503);
    EXPECT_EQ(answer.body, kJson);
}

TEST_F(SwitchesTest, NotJsonSendsAnHtmlPage) {
    switches().set("/api/list.ashx", {.notJson = true});
    auto answer = parseRawAnswer(get("/api/list.ashx").received);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_TRUE(answer.body.starts_with("<html>"));
}

TEST_F(SwitchesTest, TruncatedBodyAnnouncesMoreThanItSendsThenCloses) {
    switches().set("/api/list.ashx", {.truncatedBody = true});
    auto exchange = get("/api/list.ashx");
    EXPECT_FALSE(exchange.timedOut);
    auto answer = parseRawAnswer(exchange.received);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("Content-Length"), std::to_string(kJson.size()));
    EXPECT_EQ(answer.body, kJson.substr(0, kJson.size() / 2));

    httplib::Client client("127.0.0.1", port());
    auto failed = client.Get("/api/list.ashx");
    EXPECT_FALSE(failed);
}

TEST_F(SwitchesTest, CloseEarlySendsNothingAndResetSendsAReset) {
    switches().set("/api/list.ashx", {.closeEarly = true});
    switches().set("/api/other.ashx", {.resetConnection = true});

    auto closed = get("/api/list.ashx");
    EXPECT_TRUE(closed.connected);
    EXPECT_FALSE(closed.timedOut);
    EXPECT_FALSE(closed.reset);
    EXPECT_EQ(closed.received, "");

    auto reset = get("/api/other.ashx");
    EXPECT_TRUE(reset.connected);
    EXPECT_TRUE(reset.reset);
    EXPECT_EQ(reset.received, "");
    EXPECT_EQ(requestLog().size(), 2u);  // both were received and logged
}

TEST_F(SwitchesTest, ChunkedSendsSeveralChunksWithoutALength) {
    switches().set("/api/list.ashx", {.chunked = true});
    auto answer = parseRawAnswer(get("/api/list.ashx").received);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("Transfer-Encoding"), "chunked");
    EXPECT_FALSE(answer.hasHeader("Content-Length"));
    auto body = testing_support::dechunk(answer.body);
    EXPECT_TRUE(body.complete);
    EXPECT_GE(body.chunks, 2);
    EXPECT_EQ(body.data, kJson);
}

TEST_F(SwitchesTest, ChunkedAndTruncatedEndsWithoutTheLastChunk) {
    switches().set("/api/list.ashx", {.truncatedBody = true, .chunked = true});
    auto exchange = get("/api/list.ashx");
    EXPECT_FALSE(exchange.timedOut);
    auto body = testing_support::dechunk(parseRawAnswer(exchange.received).body);
    EXPECT_FALSE(body.complete);
    EXPECT_EQ(body.data, kJson.substr(0, kJson.size() / 2));
}

TEST_F(SwitchesTest, GzipOnlyWhenTheClientAcceptsIt) {
    switches().set("/api/list.ashx", {.gzip = true});
    struct Case {
        std::string acceptEncoding;
        bool gzipped;
    } cases[] = {
        {"", false},
        {"Accept-Encoding: gzip\r\n", true},
        {"Accept-Encoding: deflate, gzip;q=0.5\r\n", true},
        {"Accept-Encoding: br, gzip;q=0\r\n", false},
        {"Accept-Encoding: identity\r\n", false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.acceptEncoding);
        auto answer = parseRawAnswer(get("/api/list.ashx", item.acceptEncoding).received);
        EXPECT_EQ(answer.header("Content-Encoding"), item.gzipped ? "gzip" : "");
        if (item.gzipped) {
            EXPECT_TRUE(answer.body.starts_with("\x1f\x8b"));
            EXPECT_EQ(answer.header("Content-Length"), std::to_string(answer.body.size()));
        } else {
            EXPECT_EQ(answer.body, kJson);
        }
    }
    // A client that inflates gzip gets the original text back.
    httplib::Client client("127.0.0.1", port());
    auto inflated = client.Get("/api/list.ashx", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(inflated);
    EXPECT_EQ(inflated->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(inflated->body, kJson);
}

TEST_F(SwitchesTest, WithoutTheSwitchNothingIsCompressed) {
    auto answer =
        parseRawAnswer(get("/api/list.ashx", "Accept-Encoding: gzip, deflate, br\r\n").received);
    EXPECT_FALSE(answer.hasHeader("Content-Encoding"));
    EXPECT_EQ(answer.body, kJson);
}

TEST_F(SwitchesTest, DelayOutlastsAShortClientTimeOutAfterTheRequestIsLogged) {
    switches().set("/api/list.ashx", {.delaySeconds = 5});
    httplib::Client client("127.0.0.1", port());
    client.set_read_timeout(0, 200 * 1000);
    auto answer = client.Get("/api/list.ashx");
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), httplib::Error::Read);
    EXPECT_EQ(requestLog().size(), 1u);

    switches().set("/api/list.ashx", {.delaySeconds = 0.05});
    client.set_read_timeout(10, 0);
    auto late = client.Get("/api/list.ashx");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->body, kJson);
}

TEST_F(SwitchesTest, LimitedSwitchesApplyToTheNextRequestsOnly) {
    switches().set("/api/list.ashx", {.status = 500, .times = 2});
    httplib::Client client("127.0.0.1", port());
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i)
        statuses.push_back(client.Get("/api/list.ashx")->status);
    EXPECT_EQ(statuses, (std::vector<int>{500, 500, 200}));
}

TEST_F(SwitchesTest, DefaultsApplyWhereNoPathSwitchesAreSetAndClearResetsAll) {
    switches().setDefaults({.status = 500});
    switches().set("/api/other.ashx", {.status = 404});
    switches().set("/api/*", {.status = 502});
    httplib::Client client("127.0.0.1", port());
    EXPECT_EQ(client.Get("/api/other.ashx")->status, 404);
    EXPECT_EQ(client.Get("/api/list.ashx")->status, 502);
    EXPECT_EQ(client.Get("/health")->status, 500);

    switches().clear();
    EXPECT_EQ(client.Get("/api/list.ashx")->status, 200);
}

}  // namespace
