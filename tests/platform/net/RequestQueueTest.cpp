/*
 * Runs a RequestQueue against the in-process server and checks how many callbacks come, with what
 * outcome, and when none may come. The fixture routes a fast, a delayed and a broken path; add()
 * makes a kept request, tags it through its user info and queues it, and recordQueueEvents() turns
 * the queue's callbacks into strings that count() looks up. Tests wait on requestLog() when a
 * request must already be in flight, and on the main loop when its outcome must have been
 * delivered. A new queue is suspended, so limits and callbacks can be set after requests are added
 * but before start().
 */
#include "platform/net/RequestQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "tests/platform/net/NetTestFixture.h"

using platform::HttpErrorCode;
using platform::HttpRequest;
using platform::RequestQueue;

class RequestQueueTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        routeText("/a", "a");
        routeText("/slow", "slow");
        // The delay keeps a request in flight long enough to cancel, suspend or reset around it;
        // the settle(0.6) calls below outlast it, so a late answer would be noticed.
        switches().set("/slow", {.delaySeconds = 0.4});
        routeText("/fail", "never");
        // The connection closes before the answer is complete, so the body is not delivered and
        // the request fails.
        switches().set("/fail", {.closeEarly = true});
    }

    void TearDown() override {
        // The queue goes first, while the server still runs: its handlers capture this fixture,
        // and destroying it cancels what is left without a callback. The base then clears the kept
        // requests.
        queue_.reset();
        NetTest::TearDown();
    }

    std::shared_ptr<HttpRequest> add(const std::string& path, std::string tag = {}) {
        auto request = keep(HttpRequest::requestWithUrl(url(path)));
        // Without a tag the path stands in, so such a request would be recorded as "finished /a".
        request->setUserInfo({{"imageName", tag.empty() ? path : tag}});
        queue_->addOperation(request);
        return request;
    }

    // The queue's events as "<event> <imageName>".
    void recordQueueEvents() {
        // note("started") returns a handler that remembers its word; the pointer stays valid
        // because it points to a string literal. The handlers append to events_, in the order the
        // queue calls them.
        auto note = [this](const char* what) {
            return [this, what](HttpRequest& r) {
                events_.push_back(std::string(what) + " " + r.userInfo()["imageName"].text());
            };
        };
        queue_->onRequestStarted = note("started");
        queue_->onRequestFinished = note("finished");
        queue_->onRequestFailed = note("failed");
    }
    int count(const std::string& event) const {
        // Compares whole strings, so "finished 1" does not count "finished 10".
        return static_cast<int>(std::count(events_.begin(), events_.end(), event));
    }

    std::shared_ptr<RequestQueue> queue_ = RequestQueue::queue();
    std::vector<std::string> events_;
};

TEST_F(RequestQueueTest, NothingRunsUntilTheQueueIsStarted) {
    auto request = add("/a");
    EXPECT_TRUE(queue_->isSuspended());
    settle(0.3);
    // The server's log shows that nothing was sent at all, which a missing callback alone would
    // not prove.
    EXPECT_EQ(requestLog().size(), 0u);
    EXPECT_FALSE(request->isExecuting());
    EXPECT_EQ(queue_->requestsCount(), 1u);
    queue_->start();
    ASSERT_TRUE(waitUntilFinished(*request));
    EXPECT_EQ(request->responseString(), "a");
    EXPECT_EQ(queue_->requestsCount(), 0u);
}

TEST_F(RequestQueueTest, RunsAtMostTheConcurrentCountInOrder) {
    queue_->setMaxConcurrentOperationCount(2);
    recordQueueEvents();
    std::vector<std::shared_ptr<HttpRequest>> all;
    for (int i = 0; i < 5; ++i)
        all.push_back(add("/slow", std::to_string(i)));
    int running = 0, most = 0;
    // Replaces the recording handlers for these two events. The count rises at a start and falls
    // at a finish, so with a limit of 2 it peaks at 2 only if a finish is reported before the
    // start that takes its slot.
    queue_->onRequestStarted = [&](HttpRequest&) { most = std::max(most, ++running); };
    queue_->onRequestFinished = [&](HttpRequest&) { --running; };
    bool queueFinished = false;
    queue_->onQueueFinished = [&] { queueFinished = true; };
    queue_->start();
    // Running requests still belong to the queue; one leaves it when it ends.
    EXPECT_EQ(queue_->operations().size(), 5u);
    ASSERT_TRUE(waitUntil([&] { return queueFinished; }));
    // Equality checks both sides: the limit is kept, and it is also reached.
    EXPECT_EQ(most, 2);
    for (auto& r : all)
        EXPECT_EQ(r->responseString(), "slow");
}

TEST_F(RequestQueueTest, AFailureCancelsTheOthersUnlessSwitchedOff) {
    for (bool cancelOnFailure : {true, false}) {
        SCOPED_TRACE(cancelOnFailure ? "default" : "switched off");
        // Each pass takes its own queue, so the first pass's setting and handlers do not carry
        // over.
        queue_ = RequestQueue::queue();
        events_.clear();
        EXPECT_TRUE(queue_->shouldCancelAllRequestsOnFailure());
        queue_->setShouldCancelAllRequestsOnFailure(cancelOnFailure);
        recordQueueEvents();
        auto one = add("/slow", "one");
        auto bad = add("/fail", "bad");
        auto two = add("/slow", "two");
        queue_->start();
        // Adds both outcomes, so waiting for exactly 1 accepts either one but not a request
        // reported twice.
        auto heard = [&](const char* tag) {
            return count(std::string("finished ") + tag) + count(std::string("failed ") + tag);
        };
        // The default limit of 4 lets all three run side by side. The broken one ends well before
        // the 0.4 s answers, so its failure is already recorded here in both passes.
        ASSERT_TRUE(waitUntil([&] { return heard("one") == 1 && heard("two") == 1; }));
        EXPECT_EQ(count("failed bad"), 1);
        if (cancelOnFailure) {
            EXPECT_EQ(one->error()->code(), HttpErrorCode::Cancelled);
            EXPECT_EQ(two->error()->code(), HttpErrorCode::Cancelled);
            // Cancelling because of a failure is itself reported as a failure, unlike reset() or
            // destroying the queue.
            EXPECT_EQ(count("failed one") + count("failed two"), 2);
        } else {
            EXPECT_EQ(one->responseString(), "slow");
            EXPECT_EQ(two->responseString(), "slow");
            EXPECT_EQ(count("finished one") + count("finished two"), 2);
        }
    }
}

TEST_F(RequestQueueTest, ARequestCancelledWithItsCallbacksClearedIsNeverHeardOfAgain) {
    recordQueueEvents();
    auto paused = add("/a", "0");
    auto other = add("/slow", "1");
    int ownCalls = 0;
    paused->onFinished = [&](HttpRequest&) { ++ownCalls; };
    paused->onFailed = [&](HttpRequest&) { ++ownCalls; };
    queue_->start();
    // Both requests must have reached the server, otherwise the fast one might be cancelled before
    // it has an answer to suppress.
    ASSERT_TRUE(requestLog().waitForSize(2, std::chrono::seconds(5)));
    blockMainThread(0.2);  // the fast answer now waits on the main loop
    for (auto& r : queue_->operations()) {
        // The tag is text, "0" or "1", read back as a number, so this picks the request for /a.
        if (r->userInfo()["imageName"].intValue() == 0)
            r->clearDelegatesAndCancel();
    }
    // The cancelled request has left the queue without a turn of the main loop.
    EXPECT_EQ(queue_->operations().size(), 1u);
    EXPECT_EQ(queue_->operations().front(), other);
    ASSERT_TRUE(waitUntilFinished(*other));
    settle();
    EXPECT_EQ(ownCalls, 0);
    EXPECT_EQ(count("finished 0") + count("failed 0"), 0);
    EXPECT_EQ(count("finished 1"), 1);
}

TEST_F(RequestQueueTest, CancelAllFailsEveryRequestWithCancelled) {
    recordQueueEvents();
    auto running = add("/slow", "r");
    // With one slot, the request added first takes it and the second has to wait.
    queue_->setMaxConcurrentOperationCount(1);
    auto waiting = add("/slow", "w");
    queue_->start();
    ASSERT_TRUE(requestLog().waitForSize(1, std::chrono::seconds(5)));
    queue_->cancelAllOperations();
    EXPECT_EQ(queue_->requestsCount(), 0u);
    // Longer than the 0.4 s delay, so a late answer to the running request would show up as a
    // second event.
    settle(0.6);
    EXPECT_EQ(count("failed r"), 1);
    EXPECT_EQ(count("failed w"), 1);
    EXPECT_EQ(requestLog().size(), 1u);  // the waiting one never went out
    EXPECT_EQ(waiting->error()->code(), HttpErrorCode::Cancelled);
}

TEST_F(RequestQueueTest, SuspendingStopsNewStartsOnly) {
    queue_->setMaxConcurrentOperationCount(1);
    auto first = add("/slow", "1");
    auto second = add("/a", "2");
    queue_->start();
    ASSERT_TRUE(requestLog().waitForSize(1, std::chrono::seconds(5)));
    // The first request is at the server by now and runs to its end; the slot it frees must stay
    // empty.
    queue_->setSuspended(true);
    ASSERT_TRUE(waitUntilFinished(*first));
    settle(0.2);
    EXPECT_FALSE(second->isFinished());
    EXPECT_EQ(requestLog().size(), 1u);
    // Resuming is enough to start the waiting request; no second start() is needed.
    queue_->setSuspended(false);
    ASSERT_TRUE(waitUntilFinished(*second));
}

TEST_F(RequestQueueTest, AccurateProgressCountsBytes) {
    routeText("/big", std::string(300000, 'b'));
    routeText("/bigger", std::string(500000, 'c'));
    queue_->setShowAccurateProgress(true);
    std::uint64_t total = 0, done = 0;
    // Keeps the latest report only, so the checks below see the final state: 300000 + 500000 =
    // 800000 bytes.
    queue_->onProgress = [&](std::uint64_t t, std::uint64_t d) {
        total = t;
        done = d;
    };
    auto one = add("/big");
    auto two = add("/bigger");
    queue_->start();
    ASSERT_TRUE(waitUntil([&] { return one->isFinished() && two->isFinished(); }));
    EXPECT_EQ(total, 800000u);
    EXPECT_EQ(done, 800000u);
    EXPECT_EQ(queue_->bytesDownloadedSoFar(), 800000u);
}

TEST_F(RequestQueueTest, WithoutAccurateProgressRequestsAreCounted) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
    queue_->onProgress = [&](std::uint64_t t, std::uint64_t d) { reports.emplace_back(t, d); };
    auto one = add("/a");
    auto two = add("/a");
    queue_->start();
    ASSERT_TRUE(waitUntil([&] { return one->isFinished() && two->isFinished(); }));
    // One report for each finished request, the last reading 2 of 2, although both ask for the
    // same path.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports.back(), (std::pair<std::uint64_t, std::uint64_t>{2, 2}));
}

TEST_F(RequestQueueTest, ResetCancelsQuietlyAndRestoresTheDefaults) {
    recordQueueEvents();
    queue_->setShowAccurateProgress(true);
    queue_->setShouldCancelAllRequestsOnFailure(false);
    queue_->setMaxConcurrentOperationCount(1);
    auto running = add("/slow", "old");
    queue_->start();
    ASSERT_TRUE(requestLog().waitForSize(1, std::chrono::seconds(5)));
    queue_->reset();
    EXPECT_TRUE(queue_->isSuspended());
    EXPECT_FALSE(queue_->showAccurateProgress());
    EXPECT_TRUE(queue_->shouldCancelAllRequestsOnFailure());
    // The default limit, back in place of the 1 set above.
    EXPECT_EQ(queue_->maxConcurrentOperationCount(), 4);
    EXPECT_EQ(queue_->requestsCount(), 0u);
    recordQueueEvents();  // new callbacks hear nothing of the old request's cancellation
    settle(0.6);
    EXPECT_TRUE(running->isCancelled());
    EXPECT_TRUE(events_.empty());
}

TEST_F(RequestQueueTest, TheQueuesRedirectHandlerEndsARedirectedRequest) {
    server().route("GET", "/moved", [](const devserver::Request&, devserver::Response& r) {
        r.status = 302;
        // The .invalid domain is reserved and does not resolve, so following the redirect could
        // not succeed.
        r.setHeader("Location", "https://example.invalid/elsewhere");
    });
    recordQueueEvents();
    std::string redirectedTo;
    queue_->onRequestRedirected = [&](HttpRequest&, const std::string& to) { redirectedTo = to; };
    auto request = add("/moved", "m");
    queue_->start();
    ASSERT_TRUE(waitUntilFinished(*request));
    EXPECT_EQ(redirectedTo, "https://example.invalid/elsewhere");
    // With a redirect handler set, the request ends as finished, yet neither the finished nor the
    // failed callback is called.
    EXPECT_EQ(count("finished m") + count("failed m"), 0);
}

TEST_F(RequestQueueTest, AGoneReceiverSilencesTheQueue) {
    auto owner = std::make_shared<int>(1);
    queue_->setReceiver(owner);
    recordQueueEvents();
    auto request = add("/slow");
    queue_->start();
    // This was the last reference, so the queue does not keep its receiver alive. No "started" is
    // recorded either, so start() does not report it from inside the call.
    owner.reset();
    ASSERT_TRUE(waitUntilFinished(*request));
    EXPECT_TRUE(events_.empty());
}

TEST_F(RequestQueueTest, DestroyingTheQueueCancelsItsRequestsQuietly) {
    auto request = add("/slow");
    int calls = 0;
    request->onFinished = [&](HttpRequest&) { ++calls; };
    request->onFailed = [&](HttpRequest&) { ++calls; };
    queue_->start();
    ASSERT_TRUE(requestLog().waitForSize(1, std::chrono::seconds(5)));
    // The request outlives the queue because the test holds it too, so its state can still be
    // asked. Its own handlers must stay silent, not just the queue's.
    queue_.reset();
    settle(0.6);
    EXPECT_TRUE(request->isCancelled());
    EXPECT_EQ(calls, 0);
}
