// The fault switches as a client sees them on the wire.
#include "tools/devserver/Switches.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>

#include <cstdlib>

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

// The text is 46 bytes long, so the truncation tests, which keep half, expect exactly the first 23
// bytes, up to and including the colon after "data".
const std::string kJson = R"({"success":true,"data":[1,2,3,4,5,6,7,8,9,10]})";

// Runs each test against a live server with two JSON routes. A test sets switches for a path,
// sends a request and checks either the raw bytes or what an ordinary client makes of them.
class SwitchesTest : public testing_support::DevServerFixture {
  protected:
    // The base set-up has to come first, because the routes are added to the server that the base
    // fixture holds. Two routes let one test give different faults to different paths.
    void SetUp() override {
        DevServerFixture::SetUp();
        server().route("*", "/api/list.ashx",
                       [](const Request&, Response& response) { response.setJson(kJson); });
        server().route("*", "/api/other.ashx",
                       [](const Request&, Response& response) { response.setJson("{}"); });
    }

    // Returns the bytes as they came over the socket, with flags for how the exchange ended, so
    // broken answers can be examined too. The headers argument holds complete header lines, each
    // ending in \r\n.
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
    // If the server kept the connection open, the reader would wait for the missing 23 bytes and
    // time out, so this proves that it closes.
    EXPECT_FALSE(exchange.timedOut);
    auto answer = parseRawAnswer(exchange.received);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("Content-Length"), std::to_string(kJson.size()));
    EXPECT_EQ(answer.body, kJson.substr(0, kJson.size() / 2));

    // An ordinary client must report the same answer as a failure, not hand over half a body as if
    // it were whole.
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
    // An orderly close and a reset both deliver no bytes; this flag is what tells the two faults
    // apart.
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
    // HTTP/1.1 does not let a message carry both a length and chunked coding, so the length has to
    // disappear.
    EXPECT_FALSE(answer.hasHeader("Content-Length"));
    auto body = testing_support::dechunk(answer.body);
    EXPECT_TRUE(body.complete);
    // One chunk would also decode correctly, so the count is checked to make sure the client
    // really has to join pieces.
    EXPECT_GE(body.chunks, 2);
    EXPECT_EQ(body.data, kJson);
}

TEST_F(SwitchesTest, ChunkedAndTruncatedEndsWithoutTheLastChunk) {
    switches().set("/api/list.ashx", {.truncatedBody = true, .chunked = true});
    auto exchange = get("/api/list.ashx");
    EXPECT_FALSE(exchange.timedOut);
    auto body = testing_support::dechunk(parseRawAnswer(exchange.received).body);
    // The zero-length chunk marks the end of a chunked body. Without it the 23 bytes received
    // still decode, but the client can tell that the body was cut off.
    EXPECT_FALSE(body.complete);
    EXPECT_EQ(body.data, kJson.substr(0, kJson.size() / 2));
}

TEST_F(SwitchesTest, GzipOnlyWhenTheClientAcceptsIt) {
    switches().set("/api/list.ashx", {.gzip = true});
    // The header is weighed by its q values, not just searched for the word gzip: q=0.5 still
    // accepts it, while q=0 refuses it although the name is present.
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
        // For the uncompressed cases the header is expected to read as an empty string.
        EXPECT_EQ(answer.header("Content-Encoding"), item.gzipped ? "gzip" : "");
        if (item.gzipped) {
            EXPECT_TRUE(answer.body.starts_with("\x1f\x8b"));
            // The length must count the compressed bytes, not the original text, or the client
            // would wait for bytes that do not come.
            EXPECT_EQ(answer.header("Content-Length"), std::to_string(answer.body.size()));
        } else {
            EXPECT_EQ(answer.body, kJson);
        }
    }
    // A client that inflates gzip gets the original text back.
    httplib::Client client("127.0.0.1", port());
    // httplib inflates the body itself but leaves the Content-Encoding header in place, so both
    // can be checked on one answer.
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
    // The arguments are seconds and microseconds, so the client gives up after 0.2 s, long before
    // the 5 s delay ends.
    client.set_read_timeout(0, 200 * 1000);
    auto answer = client.Get("/api/list.ashx");
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), httplib::Error::Read);
    // The request is logged although its client has gone. The log is filled from the server's
    // side, so the test waits for the entry instead of reading the size at once.
    EXPECT_TRUE(requestLog().waitForSize(1, 5s));

    // The new setting replaces the 5 s delay: 50 ms against a 10 s limit leaves ample room on a
    // slow machine.
    switches().set("/api/list.ashx", {.delaySeconds = 0.05});
    client.set_read_timeout(10, 0);
    auto late = client.Get("/api/list.ashx");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->body, kJson);
}

TEST_F(SwitchesTest, SlowBodySendsTheHeadAtOnceAndTheBodyInPiecesOverTime) {
    // The handler captures this string by reference, so it may only run while this test body is
    // still active.
    std::string big(100000, 'x');
    server().route("GET", "/big.bin", [&big](const Request&, Response& response) {
        response.setContent(big, "application/octet-stream");
    });
    // The body takes 20 s and the reader stops after 0.3 s, so it should hold the whole head and
    // only a small part of the 100000 bytes.
    switches().set("/big.bin", {.slowBodySeconds = 20});
    auto early = rawExchange(port(), rawGetRequest("/big.bin"), 300ms);
    EXPECT_TRUE(early.timedOut);
    auto partial = parseRawAnswer(early.received);
    EXPECT_EQ(partial.status, 200);
    EXPECT_EQ(partial.header("Content-Length"), std::to_string(big.size()));
    EXPECT_LT(partial.body.size(), big.size());

    switches().set("/big.bin", {.slowBodySeconds = 0.2});
    auto whole = parseRawAnswer(get("/big.bin").received);
    EXPECT_EQ(whole.body, big);

    // Slow sending and chunking combine: the pieces sent over time become separate chunks, and the
    // last chunk still follows.
    switches().set("/big.bin", {.chunked = true, .slowBodySeconds = 0.2});
    auto chunks = testing_support::dechunk(parseRawAnswer(get("/big.bin").received).body);
    EXPECT_TRUE(chunks.complete);
    EXPECT_GE(chunks.chunks, 10);
    EXPECT_EQ(chunks.data, big);
}

TEST_F(SwitchesTest, DripSendsTheBodyOneByteAtATime) {
    server().route("GET", "/drip", [](const Request&, Response& response) {
        response.setContent("0123456789", "text/plain");
    });
    // At 0.1 s a byte, a reader that stops after 0.25 s sees bytes at about 0, 0.1 and 0.2 s,
    // three at most, or two if the first byte also waits.
    switches().set("/drip", {.dripSeconds = 0.1});
    auto early = rawExchange(port(), rawGetRequest("/drip"), 250ms);
    EXPECT_TRUE(early.timedOut);
    auto partial = parseRawAnswer(early.received);
    EXPECT_EQ(partial.status, 200);
    EXPECT_EQ(partial.header("Content-Length"), "10");
    EXPECT_GE(partial.body.size(), 1u);
    EXPECT_LE(partial.body.size(), 3u);

    switches().set("/drip", {.dripSeconds = 0.01});
    EXPECT_EQ(parseRawAnswer(get("/drip").received).body, "0123456789");
}

TEST_F(SwitchesTest, LimitedSwitchesApplyToTheNextRequestsOnly) {
    // The count falls with each matching request: the first two get 500, and the third finds the
    // switch used up and gets the route's own 200.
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
    // The pattern also matches /api/other.ashx and is set later, yet the exact path wins there
    // with 404. The pattern in turn beats the defaults, which are left for /health.
    switches().set("/api/*", {.status = 502});
    httplib::Client client("127.0.0.1", port());
    EXPECT_EQ(client.Get("/api/other.ashx")->status, 404);
    EXPECT_EQ(client.Get("/api/list.ashx")->status, 502);
    EXPECT_EQ(client.Get("/health")->status, 500);

    // Clearing has to drop the defaults as well as the path entries, or this request would still
    // get 500.
    switches().clear();
    EXPECT_EQ(client.Get("/api/list.ashx")->status, 200);
}

}  // namespace

// libcurl is what the app's client is built on: each fault must reach it as its own error.
TEST_F(SwitchesTest, CommandLineCurlSeesEachFaultAsItsOwnError) {
    // The status case needs --fail, because curl otherwise exits with 0 even for a 500 answer. The
    // delay case limits curl to 0.3 s against a delay of 5 s.
    struct Case {
        const char* name;
        Switches switches;
        const char* curlOptions;
        int exitCode;  // curl's documented exit codes
    } cases[] = {
        {"plain", {}, "", 0},
        {"status", {.status = 500}, "--fail", 22},
        {"closeEarly", {.closeEarly = true}, "", 52},          // empty reply from server
        {"reset", {.resetConnection = true}, "", 56},          // failure receiving data
        {"truncated", {.truncatedBody = true}, "", 18},        // partial file
        {"delay", {.delaySeconds = 5}, "--max-time 0.3", 28},  // operation timed out
        {"chunked", {.chunked = true}, "", 0},
        {"gzip", {.gzip = true}, "--compressed", 0},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Setting a path replaces its earlier switches as a whole; otherwise the truncation would
        // still break the chunked case, which expects success.
        switches().set("/api/list.ashx", item.switches);
        std::string command = "curl -s -o /dev/null " + std::string(item.curlOptions) + " " +
                              url("/api/list.ashx") + " >/dev/null 2>&1";
        int status = std::system(command.c_str());
        // system() returns a wait status, not the exit code, and WEXITSTATUS has a meaning only if
        // the shell ended normally. If curl is not installed, the shell gives 127, which fails the
        // comparison.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), item.exitCode);
    }
    // Empty switches put the path back to normal after the last case.
    switches().set("/api/list.ashx", {});
    std::string refused = "curl -s -o /dev/null http://127.0.0.1:" +
                          std::to_string(devserver::Server::refusedPort()) + "/ >/dev/null 2>&1";
    int status = std::system(refused.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 7);  // failed to connect
}
