/*
 * Exercises HttpClient with many transfers at once, with its destruction while work is pending,
 * and with extra certificate authorities. Transfers run on the client's worker while callbacks are
 * delivered by the main loop, so the tests control timing with server delays and by choosing when
 * that loop runs.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/SyncFetch.h"
#include "tests/platform/net/NetTestFixture.h"

using platform::HttpClient;
using platform::HttpErrorCode;
using platform::HttpRequest;

class HttpClientTest : public NetTest {};

TEST_F(HttpClientTest, ManyRequestsShareOneClient) {
    routeText("/n", "n");
    // The delay keeps the first answers back until all 30 requests have started, so the running
    // count below can be exactly 30.
    switches().set("/n", {.delaySeconds = 0.2});
    HttpClient client;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < 30; ++i) {
        requests.push_back(keep(HttpRequest::requestWithUrl(url("/n?i=" + std::to_string(i)))));
        requests.back()->startAsynchronous(client);
    }
    EXPECT_EQ(client.runningRequestCount(), 30u);
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(requests.begin(), requests.end(),
                           [](auto& r) { return r->isFinished(); });
    }));
    for (auto& r : requests)
        EXPECT_EQ(r->responseString(), "n");
    EXPECT_EQ(client.runningRequestCount(), 0u);
}

TEST_F(HttpClientTest, NothingIsCalledAfterTheClientIsDestroyed) {
    routeText("/fast", "fast");
    routeText("/slow", "slow");
    switches().set("/slow", {.delaySeconds = 0.5});
    auto client = std::make_unique<HttpClient>();
    int calls = 0;
    auto count = [&](HttpRequest&) { ++calls; };
    auto answered = keep(HttpRequest::requestWithUrl(url("/fast")));
    auto pending = keep(HttpRequest::requestWithUrl(url("/slow")));
    for (auto& r : {answered, pending}) {
        r->onStarted = count;
        r->onFinished = count;
        r->onFailed = count;
        r->startAsynchronous(*client);
    }
    // Waits without running the main loop, so even the started callbacks are still undelivered
    // when the client goes.
    ASSERT_TRUE(requestLog().waitForSize(2, std::chrono::seconds(5)));
    blockMainThread(0.2);  // the fast answer is on its way to the main loop
    client.reset();        // joins the worker; the slow transfer is dropped
    // Longer than the 0.5 seconds of the slow route, so a late callback would have time to show
    // up.
    settle(0.8);
    EXPECT_EQ(calls, 0);
}

class HttpsClientTest : public testing_support::HttpsDevServerFixture {
  protected:
    void SetUp() override {
        // This fixture does not derive from NetTest, so it resets the main loop itself.
        platform::RunLoop::main().reset();
        HttpsDevServerFixture::SetUp();
        server().route("GET", "/secure", [](const devserver::Request&, devserver::Response& r) {
            r.setContent("secret", "text/plain");
        });
    }
    std::shared_ptr<HttpRequest> fetch(HttpClient& client) {
        auto request = HttpRequest::requestWithUrl(url("/secure"));
        request->startAsynchronous(client);
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return request->isFinished(); }, 10));
        return request;
    }
};

TEST_F(HttpsClientTest, AnExtraAuthorityIsTrustedOnlyWhenAdded) {
    HttpClient client;
    auto untrusted = fetch(client);
    ASSERT_TRUE(untrusted->error());
    EXPECT_EQ(untrusted->error()->code(), HttpErrorCode::SecureConnectionFailed);

    // The same client is used before and after, which shows that the file takes effect for later
    // requests without a new client.
    ASSERT_TRUE(client.setExtraCaFile(caFile()).ok());
    auto trusted = fetch(client);
    EXPECT_FALSE(trusted->error()) << trusted->error()->description();
    EXPECT_EQ(trusted->responseString(), "secret");

    EXPECT_FALSE(client.setExtraCaFile(caFile() + ".missing").ok());
}

TEST_F(HttpsClientTest, SynchronousFetchesUseTheSharedClientsAuthorities) {
    // Has to come first: once the shared client has the file, this fetch would succeed.
    auto before = platform::SyncFetch::get(url("/secure"), 5);
    ASSERT_FALSE(before.ok());
    EXPECT_EQ(before.error->code(), HttpErrorCode::SecureConnectionFailed);
    ASSERT_TRUE(HttpClient::shared().setExtraCaFile(caFile()).ok());
    auto after = platform::SyncFetch::get(url("/secure"), 5);
    EXPECT_TRUE(after.ok());
    EXPECT_EQ(after.response.text(), "secret");
}
