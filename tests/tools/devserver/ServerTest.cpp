/*
 * Drives the devserver from outside, over real loopback connections. Most tests register handlers
 * on the fixture's running server, send requests through httplib or as raw bytes, and then compare
 * the answer with what the request log recorded. Handlers and switches are set before the request
 * that needs them, and the log is read after the answer or after waiting for an entry. The
 * ServerLifetime tests build servers of their own to check ports, start failures and shutdown.
 */
#include "tools/devserver/Server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>
#include <thread>

#include "tests/support/DevServerFixture.h"
#include "tests/support/RawHttp.h"

namespace {

using devserver::Request;
using devserver::Response;
using namespace std::chrono_literals;

class ServerTest : public testing_support::DevServerFixture {
  protected:
    // Each call makes a new client, so threads can send at the same time without sharing a
    // connection. The read timeout of ten seconds turns a server that never answers into a failed
    // test instead of a hang.
    httplib::Client client() {
        httplib::Client c("127.0.0.1", port());
        c.set_read_timeout(10, 0);
        return c;
    }
};

TEST_F(ServerTest, BaseUrlNamesTheLoopbackPort) {
    EXPECT_GT(port(), 0);
    EXPECT_EQ(baseUrl(), "http://127.0.0.1:" + std::to_string(port()));
    EXPECT_TRUE(server().isRunning());
}

TEST_F(ServerTest, ExactRouteAnswersWithItsStatusHeadersAndBody) {
    server().route("GET", "/a", [](const Request&, Response& response) {
        response.status = 201;
        response.setHeader("X-Answer", "yes");
        response.setJson(R"({"ok":1})");
    });
    auto answer = client().Get("/a");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 201);
    EXPECT_EQ(answer->body, R"({"ok":1})");
    EXPECT_EQ(answer->get_header_value("X-Answer"), "yes");
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json; charset=utf-8");
    // The body {"ok":1} is 8 bytes long.
    EXPECT_EQ(answer->get_header_value("Content-Length"), "8");
}

TEST_F(ServerTest, RoutesMatchByMethodExactPathThenLongestPrefix) {
    // The inner lambda keeps its own copy of the text, because the server calls it long after
    // answerWith has returned.
    auto answerWith = [](std::string text) {
        return [text](const Request&, Response& response) { response.body = text; };
    };
    server().route("POST", "/x/exact.ashx", answerWith("exact"));
    server().routePrefix("*", "/x/", answerWith("short prefix"));
    server().routePrefix("POST", "/x/long/", answerWith("long prefix"));
    server().route("GET", "/only-get", answerWith("get"));

    // The exact route is for POST only, so a GET of the same path falls to the short prefix. The
    // long prefix is also POST only, so GET falls past it too. A path known only under another
    // method answers 404, like an unknown one.
    struct Case {
        std::string method, path, body;
        int status;
    } cases[] = {
        {"POST", "/x/exact.ashx", "exact", 200},
        {"GET", "/x/exact.ashx", "short prefix", 200},
        {"POST", "/x/long/name.ashx", "long prefix", 200},
        {"GET", "/x/long/name.ashx", "short prefix", 200},
        {"GET", "/only-get", "get", 200},
        {"POST", "/only-get", "not found\n", 404},
        {"GET", "/elsewhere", "not found\n", 404},
    };
    auto c = client();
    for (const auto& item : cases) {
        SCOPED_TRACE(item.method + " " + item.path);
        auto answer = item.method == "GET" ? c.Get(item.path) : c.Post(item.path, "", "text/plain");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, item.status);
        EXPECT_EQ(answer->body, item.body);
    }
}

TEST_F(ServerTest, LaterRouteForTheSameMethodAndPathReplacesTheEarlier) {
    server().route("GET", "/a", [](const Request&, Response& r) { r.body = "first"; });
    server().route("GET", "/a", [](const Request&, Response& r) { r.body = "second"; });
    auto answer = client().Get("/a");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "second");
}

TEST_F(ServerTest, HandlerSeesTheRequestAsSent) {
    // The handler fills this in on a server thread. It is read only after the answer has arrived,
    // when the handler has finished.
    Request seen;
    server().route("POST", "/qeltAPI/SelectMessage/newstop.ashx",
                   [&seen](const Request& request, Response&) { seen = request; });
    auto c = client();
    c.set_url_encode(false);  // send the target exactly as written here
    httplib::Headers headers{{"X-Token", "abc"}};
    auto answer =
        c.Post("/qeltAPI/SelectMessage/newstop.ashx?sig=1&method=newstop&z=%E4%B8%AD+x&a=&b&z=2",
               headers, "type=1&content=%E4%BD%A0+ok", "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/qeltAPI/SelectMessage/newstop.ashx");
    EXPECT_EQ(seen.rawQuery, "sig=1&method=newstop&z=%E4%B8%AD+x&a=&b&z=2");
    EXPECT_EQ(seen.target, seen.path + "?" + seen.rawQuery);
    // The pairs keep the order sent and both values of z. A plus sign becomes a space, and "a="
    // and a bare "b" both give an empty value.
    devserver::TextPairs expectedQuery{
        {"sig", "1"}, {"method", "newstop"}, {"z", "中 x"}, {"a", ""}, {"b", ""}, {"z", "2"}};
    EXPECT_EQ(seen.query, expectedQuery);
    // With a name given twice, the first value is returned, not "2".
    EXPECT_EQ(seen.queryValue("z"), "中 x");
    // The header was sent as X-Token, so the lookup must ignore case.
    EXPECT_EQ(seen.header("x-token"), "abc");
    // The client did not send this header, so it must not show up among the request's headers.
    EXPECT_FALSE(seen.hasHeader("REMOTE_ADDR"));
    // The body stays as it was sent; decoding happens only in formFields.
    EXPECT_EQ(seen.body, "type=1&content=%E4%BD%A0+ok");
    devserver::TextPairs expectedForm{{"type", "1"}, {"content", "你 ok"}};
    EXPECT_EQ(seen.formFields(), expectedForm);
}

TEST_F(ServerTest, BodiesArriveWholeWhateverTheirFraming) {
    server().route("*", "/in", [](const Request&, Response&) {});
    std::string big(3 * 1024 * 1024, '\0');
    // The pattern repeats every 253 bytes, which does not line up with blocks of 1024 or 4096, so
    // a lost or swapped block would change the content. It also puts zero bytes in the body.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i % 253);
    ASSERT_TRUE(client().Put("/in", big, "application/octet-stream"));
    EXPECT_EQ(requestLog().last()->body, big);

    // Two chunks, of 3 and 2 bytes, must reach the log joined as "abcde". They are written by hand
    // so that the framing is known exactly.
    auto chunked = testing_support::rawExchange(
        port(),
        "POST /in HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
        "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n");
    EXPECT_EQ(testing_support::parseRawAnswer(chunked.received).status, 200);
    EXPECT_EQ(requestLog().last()->body, "abcde");
}

// No route is registered here, as requests are logged even when nothing answers them. A plus sign
// stays a plus in the path, whereas in the query only %2B gives one.
TEST_F(ServerTest, PathIsDecodedButTargetKeepsTheRawText) {
    auto exchange = testing_support::rawExchange(
        port(), testing_support::rawGetRequest("/files/a%20b+c.txt?q=%2B"));
    ASSERT_TRUE(exchange.connected);
    auto logged = requestLog().last();
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->path, "/files/a b+c.txt");
    EXPECT_EQ(logged->target, "/files/a%20b+c.txt?q=%2B");
    EXPECT_EQ(logged->queryValue("q"), "+");
}

TEST_F(ServerTest, LogRecordsEveryRequestInOrderUntilCleared) {
    server().route("*", "/known", [](const Request&, Response&) {});
    auto c = client();
    ASSERT_TRUE(c.Get("/known?n=1"));
    // This path has no route, yet its request has to be logged in its place between the other two.
    ASSERT_TRUE(c.Post("/unknown", "payload", "text/plain"));
    ASSERT_TRUE(c.Get("/known?n=3"));

    auto entries = requestLog().entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].queryValue("n"), "1");
    EXPECT_EQ(entries[1].method, "POST");
    EXPECT_EQ(entries[1].path, "/unknown");
    EXPECT_EQ(entries[1].body, "payload");
    EXPECT_EQ(entries[1].header("Content-Type"), "text/plain");
    EXPECT_EQ(requestLog().entriesForPath("/known").size(), 2u);
    EXPECT_EQ(requestLog().last()->queryValue("n"), "3");

    requestLog().clear();
    EXPECT_EQ(requestLog().size(), 0u);
    EXPECT_FALSE(requestLog().last());
}

TEST_F(ServerTest, LogTimesEachAnswerFromItsArrivalDelaysIncluded) {
    server().route("GET", "/quick", [](const Request&, Response&) {});
    // The path has only a switch and no route, so the delay has to apply to a 404 as well.
    switches().set("/slow", {.delaySeconds = 0.2});
    auto c = client();
    // Seconds on the steady clock, the same scale as the arrival times in the log, so that the two
    // can be compared.
    const double before =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    ASSERT_TRUE(c.Get("/quick"));
    ASSERT_TRUE(c.Get("/slow"));
    // The connection thread logs the time once the answer is made, as the client reads it.
    for (int i = 0; i < 100 && requestLog().handlingTimes().size() < 2; ++i)
        std::this_thread::sleep_for(10ms);
    auto times = requestLog().handlingTimes();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(times[0].path, "/quick");
    EXPECT_GE(times[0].arrival, before);
    // The limits leave some room around the delay of 0.2 seconds: the quick answer must stay
    // clearly below it, and the slow one may fall short by 10 ms.
    EXPECT_LT(times[0].seconds, 0.15);
    EXPECT_EQ(times[1].path, "/slow");
    EXPECT_GE(times[1].arrival, times[0].arrival);
    EXPECT_GE(times[1].seconds, 0.19);

    requestLog().clear();
    EXPECT_TRUE(requestLog().handlingTimes().empty());
}

TEST_F(ServerTest, WaitForSizeReturnsOnceARequestArrivesAndTimesOutOtherwise) {
    // The log is still empty, so this wait has to run out.
    EXPECT_FALSE(requestLog().waitForSize(1, 50ms));
    // The request runs on another thread, so that it can arrive while this one is already waiting.
    auto later = std::async(std::launch::async, [this] { return client().Get("/late"); });
    EXPECT_TRUE(requestLog().waitForSize(1, 10s));
    later.get();
}

TEST_F(ServerTest, DelayedAnswerDoesNotHoldUpOtherConnections) {
    server().route("GET", "/slow", [](const Request&, Response& r) { r.body = "slow"; });
    server().route("GET", "/fast", [](const Request&, Response& r) { r.body = "fast"; });
    switches().set("/slow", {.delaySeconds = 30});
    std::vector<std::future<httplib::Result>> slow;
    for (int i = 0; i < 12; ++i) {
        slow.push_back(std::async(std::launch::async, [this] { return client().Get("/slow"); }));
    }
    // Going on only when all twelve are logged makes sure that they are being held when /fast is
    // sent. A server with fewer threads than that, each blocked by a delay, would leave /fast
    // waiting.
    ASSERT_TRUE(requestLog().waitForSize(12, 10s));
    auto fast = client().Get("/fast");
    ASSERT_TRUE(fast);
    EXPECT_EQ(fast->body, "fast");

    // Stopping cuts the delays short instead of waiting them out.
    auto before = std::chrono::steady_clock::now();
    server().stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
    // The results do not matter, as stopping may break the connections, but the threads use the
    // fixture and must end before it does.
    for (auto& answer : slow)
        answer.get();
}

TEST_F(ServerTest, StopEndsIdleKeepAliveConnectionsAndIsIdempotent) {
    server().route("GET", "/a", [](const Request&, Response&) {});
    httplib::Client c("127.0.0.1", port());
    // The connection stays open after the answer, so stop has to close it rather than wait for the
    // client.
    c.set_keep_alive(true);
    ASSERT_TRUE(c.Get("/a"));
    auto before = std::chrono::steady_clock::now();
    server().stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    EXPECT_FALSE(server().isRunning());
    server().stop();
    auto refused = testing_support::rawExchange(port(), testing_support::rawGetRequest("/a"));
    EXPECT_FALSE(refused.connected);
}

TEST(ServerLifetime, TwoServersGetDifferentPortsAndAFixedPortInUseFails) {
    devserver::Server first;
    devserver::Server second;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());
    EXPECT_NE(first.port(), second.port());

    devserver::ServerOptions taken;
    // With a port given, start has to fail with an error that names it, not move to a free one.
    taken.port = first.port();
    devserver::Server third(taken);
    auto started = third.start();
    EXPECT_FALSE(started);
    EXPECT_NE(started.error().find(std::to_string(first.port())), std::string::npos);
}

TEST(ServerLifetime, DestructorStopsARunningServer) {
    // Kept outside the block, since the server is gone when the connection is tried.
    int port = 0;
    {
        devserver::Server server;
        ASSERT_TRUE(server.start());
        port = server.port();
    }
    EXPECT_FALSE(testing_support::rawExchange(port, "GET / HTTP/1.1\r\n\r\n").connected);
}

TEST(ServerLifetime, RefusedPortRefusesConnections) {
    int port = devserver::Server::refusedPort();
    ASSERT_GT(port, 0);
    // Repeated calls have to give the same port, so that an address built from it stays valid for
    // a test.
    EXPECT_EQ(devserver::Server::refusedPort(), port);
    httplib::Client c("127.0.0.1", port);
    auto answer = c.Get("/");
    ASSERT_FALSE(answer);
    // A refused connection is told apart from a timeout or a broken answer.
    EXPECT_EQ(answer.error(), httplib::Error::Connection);
}

}  // namespace
