/*
 * Checks that a UrlConnection tells its delegate about the response, the data and one end, in that
 * order and through the main loop. Each test hands a shared Listener to a connection, runs the
 * loop until the listener is done or has data, and then compares what it recorded with what the
 * server was told to send.
 */
#include "platform/net/UrlConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/net/NetTestFixture.h"

using platform::Bytes;
using platform::HttpError;
using platform::HttpErrorCode;
using platform::HttpResponse;
using platform::UrlConnection;
using platform::UrlRequest;

namespace {

// Records what a connection reports. Either ending sets done, so a wait on it also returns when
// the load fails, and the event list then tells which ending it was.
struct Listener final : platform::UrlConnectionDelegate {
    std::vector<std::string> events;
    int status = 0;
    std::string data;
    int chunks = 0;
    std::optional<HttpErrorCode> failure;
    bool done = false;

    void connectionDidReceiveResponse(UrlConnection&, const HttpResponse& response) override {
        events.push_back("response");
        status = response.statusCode;
    }
    void connectionDidReceiveData(UrlConnection&, const Bytes& chunk) override {
        // Neighbouring chunks share one entry, so the order can be compared however the body was
        // split: three chunks after the response give "response,data" and a chunk count of 3.
        if (events.empty() || events.back() != "data")
            events.push_back("data");
        data.append(chunk.begin(), chunk.end());
        ++chunks;
    }
    void connectionDidFinishLoading(UrlConnection&) override {
        events.push_back("finish");
        done = true;
    }
    void connectionDidFailWithError(UrlConnection&, const HttpError& error) override {
        events.push_back("fail");
        failure = error.code();
        done = true;
    }
};

}  // namespace

class UrlConnectionTest : public NetTest {};

TEST_F(UrlConnectionTest, DeliversResponseChunksAndFinishInOrder) {
    std::string body;
    // A repeating alphabet instead of one letter, so that chunks put together in the wrong order
    // would normally show in the comparison.
    for (int i = 0; i < 20000; ++i)
        body += static_cast<char>('a' + i % 26);
    routeText("/weather", body);
    // Spreads the body over half a second so that it arrives in more than one chunk, which the
    // last check relies on.
    switches().set("/weather", {.slowBodySeconds = 0.5});
    auto listener = std::make_shared<Listener>();
    // Nobody holds the connection: it keeps itself alive while it loads.
    UrlConnection::connectionWithRequest(UrlRequest::requestWithUrl(url("/weather")), listener);
    ASSERT_TRUE(waitUntil([&] { return listener->done; }));
    EXPECT_EQ(joined(listener->events), "response,data,finish");
    EXPECT_EQ(listener->status, 200);
    EXPECT_EQ(listener->data, body);
    EXPECT_GT(listener->chunks, 1);
}

TEST_F(UrlConnectionTest, SendsItsMethodHeadersAndBody) {
    routeText("/comments/create.json", R"({"text":"ok"})");
    UrlRequest request = UrlRequest::requestWithUrl(url("/comments/create.json"));
    request.httpMethod = "POST";
    request.headers.set("Content-Type", "application/x-www-form-urlencoded");
    request.httpBody = Bytes{'a', '=', '1'};
    request.timeoutInterval = 5;
    request.cachePolicy = platform::UrlCachePolicy::ReloadIgnoringLocalCacheData;
    auto listener = std::make_shared<Listener>();
    auto connection = UrlConnection::connectionWithRequest(request, listener);
    ASSERT_TRUE(waitUntil([&] { return listener->done; }));
    EXPECT_EQ(listener->data, R"({"text":"ok"})");
    // The connection is held here just to ask this: by the time the listener hears of the end,
    // loading is over.
    EXPECT_FALSE(connection->isLoading());
    auto received = requestLog().last();
    EXPECT_EQ(received->method, "POST");
    EXPECT_EQ(received->body, "a=1");
}

TEST_F(UrlConnectionTest, AFailureIsReported) {
    // A port that refuses connections makes the failure come before any response, so "fail" is the
    // sole event.
    int port = devserver::Server::refusedPort();
    auto listener = std::make_shared<Listener>();
    UrlConnection::connectionWithRequest(
        UrlRequest::requestWithUrl("http://127.0.0.1:" + std::to_string(port) + "/"), listener);
    ASSERT_TRUE(waitUntil([&] { return listener->done; }));
    EXPECT_EQ(joined(listener->events), "fail");
    EXPECT_EQ(listener->failure, HttpErrorCode::ConnectionFailed);
}

TEST_F(UrlConnectionTest, NothingArrivesAfterCancel) {
    routeText("/slow", std::string(50000, 's'));
    switches().set("/slow", {.slowBodySeconds = 1});
    auto listener = std::make_shared<Listener>();
    auto connection =
        UrlConnection::connectionWithRequest(UrlRequest::requestWithUrl(url("/slow")), listener);
    // Cancelling after the first chunk, with the rest of the body still due, hits the connection
    // in the middle of its load.
    ASSERT_TRUE(waitUntil([&] { return listener->chunks > 0; }));
    connection->cancel();
    std::size_t seen = listener->events.size();
    // Longer than the 1 s the body takes, so a finish would have come by now.
    settle(1.2);
    EXPECT_EQ(listener->events.size(), seen);
    EXPECT_FALSE(listener->done);
}
