/*
 * Follows HttpRequest through its whole life against the test server: what goes out, how answers
 * and faults are reported, and who is called and when. A typical test creates a request through
 * keep(), attaches callbacks, starts it and runs the main loop until it is finished, then reads
 * the result and the server's request log. Callbacks of asynchronous requests come through that
 * loop, so the tests on cancelling hold it back or let it run to fix the moment of the cancel.
 * Recorder turns callbacks into a list whose order can be compared.
 */
#include "platform/net/HttpRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "tests/platform/net/NetTestFixture.h"

using platform::HttpErrorCode;
using platform::HttpRequest;
using platform::RedirectPolicy;
using platform::RunLoop;

namespace {

// Records every callback a request makes, and whether it ran on the main thread.
struct Recorder {
    std::vector<std::string> events;
    // Goes to true and never back, so one callback on the wrong thread is enough to be noticed.
    bool offMainThread = false;

    // The callbacks hold a pointer to this Recorder, so it has to outlive their last call.
    // onRedirect is left unset, which matters: a request with a redirect handler ends differently
    // from one without.
    void attach(HttpRequest& request) {
        auto note = [this](std::string event) {
            if (!RunLoop::main().isMainThread())
                offMainThread = true;
            events.push_back(std::move(event));
        };
        request.onStarted = [note](HttpRequest&) { note("started"); };
        request.onResponseHeaders = [note](HttpRequest&) { note("headers"); };
        request.onFinished = [note](HttpRequest&) { note("finished"); };
        request.onFailed = [note](HttpRequest&) { note("failed"); };
    }
    bool saw(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

}  // namespace

class HttpRequestTest : public NetTest {};

TEST_F(HttpRequestTest, GetSendsHeadersAndReadsTheAnswerOnTheMainThread) {
    server().route("GET", "/answer", [](const devserver::Request&, devserver::Response& r) {
        r.setJson(R"({"error":0})");
        r.setHeader("code", "7");
        r.setHeader("X-Mixed-Case", "yes");
    });
    auto request = keep(HttpRequest::requestWithUrl(url("/answer?x=1")));
    request->addRequestHeader("te_method", "doAction");
    // Read back unchanged after the request has finished; the text and the number keep their
    // kinds.
    request->setUserInfo({{"delegate", "model"}, {"commandTag", 3}});
    Recorder recorder;
    recorder.attach(*request);
    request->startAsynchronous();
    ASSERT_TRUE(waitUntilFinished(*request));

    EXPECT_EQ(joined(recorder.events), "started,headers,finished");
    EXPECT_FALSE(recorder.offMainThread);
    EXPECT_EQ(request->responseStatusCode(), 200);
    EXPECT_EQ(request->responseString(), R"({"error":0})");
    // Names are matched without regard to case: the server sent "code" and "X-Mixed-Case".
    EXPECT_EQ(request->responseHeader("CODE"), "7");
    EXPECT_EQ(request->responseHeader("x-mixed-case"), "yes");
    EXPECT_EQ(request->userInfo()["delegate"].text(), "model");
    EXPECT_EQ(request->userInfo()["commandTag"].intValue(), 3);
    EXPECT_FALSE(request->error());
    ASSERT_EQ(requestLog().size(), 1u);
    EXPECT_EQ(requestLog().last()->header("te_method"), "doAction");
    EXPECT_EQ(requestLog().last()->queryValue("x"), "1");
}

TEST_F(HttpRequestTest, PostSendsTheRawBodyAndOnlyTheContentTypeAsked) {
    routeText("/post", "ok");
    auto json = keep(HttpRequest::requestWithUrl(url("/post")));
    json->setRequestMethod("POST");
    json->addRequestHeader("Content-Type", "application/json");
    json->setPostBody(std::string_view("{}"));
    auto raw = keep(HttpRequest::requestWithUrl(url("/post")));
    raw->setPostBody(std::string_view("a=1&b=\x01\x02"));  // a GET with a body goes as a POST
    // One after the other, so that log[0] is surely the JSON request and log[1] the raw one.
    json->startAsynchronous();
    ASSERT_TRUE(waitUntilFinished(*json));
    raw->startAsynchronous();
    ASSERT_TRUE(waitUntilFinished(*raw));

    auto log = requestLog().entries();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].body, "{}");
    EXPECT_EQ(log[0].header("Content-Type"), "application/json");
    // An Expect header would ask the server for a go-ahead before the body is sent.
    EXPECT_FALSE(log[0].hasHeader("Expect"));
    EXPECT_EQ(log[1].method, "POST");
    EXPECT_EQ(log[1].body, "a=1&b=\x01\x02");
    EXPECT_FALSE(log[1].hasHeader("Content-Type"));
}

TEST_F(HttpRequestTest, AnErrorStatusIsStillAnAnswer) {
    routeText("/broken", "server trouble");
    // The status alone does not make a request fail: it takes the finished path with the body
    // readable, so callers have to look at responseStatusCode() themselves.
    switches().set("/broken", {.status = 500});
    auto request = keep(HttpRequest::requestWithUrl(url("/broken")));
    Recorder recorder;
    recorder.attach(*request);
    request->startAsynchronous();
    ASSERT_TRUE(waitUntilFinished(*request));
    EXPECT_TRUE(recorder.saw("finished"));
    EXPECT_EQ(request->responseStatusCode(), 500);
    EXPECT_EQ(request->responseString(), "server trouble");
}

TEST_F(HttpRequestTest, TransportFaultsFailWithTheirReason) {
    routeText("/fault", std::string(20000, 'x'));
    struct Case {
        const char* name;
        devserver::Switches switches;
        // The limit on silence, in seconds; 0.4 against a delay of 3 is what ends the first case.
        double timeout;
        HttpErrorCode expected;
        // Zero sets no limit on the whole transfer, so the other faults can show their own reason.
        double overall = 0;
    };
    // A truncated body is noticed in two ways: with a Content-Length too few bytes arrive, and
    // with chunked encoding the closing chunk is missing. Both must come out as Truncated, while a
    // connection that ends before any answer counts as ConnectionFailed.
    const Case cases[] = {
        {"delay beyond the time-out", {.delaySeconds = 3}, 0.4, HttpErrorCode::TimedOut},
        {"truncated body", {.truncatedBody = true}, 10, HttpErrorCode::Truncated},
        {"truncated chunked body",
         {.truncatedBody = true, .chunked = true},
         10,
         HttpErrorCode::Truncated},
        {"closed without answer", {.closeEarly = true}, 10, HttpErrorCode::ConnectionFailed},
        {"reset", {.resetConnection = true}, 10, HttpErrorCode::ConnectionFailed},
        // Never silent for long, so only the overall time-out ends it.
        {"dripping past the overall time-out",
         {.dripSeconds = 0.05},
         0.5,
         HttpErrorCode::TimedOut,
         0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switches().set("/fault", c.switches);
        auto request = keep(HttpRequest::requestWithUrl(url("/fault")));
        request->setTimeOutSeconds(c.timeout);
        request->setOverallTimeOutSeconds(c.overall);
        Recorder recorder;
        recorder.attach(*request);
        request->startAsynchronous();
        ASSERT_TRUE(waitUntilFinished(*request));
        EXPECT_FALSE(recorder.saw("finished"));
        EXPECT_TRUE(recorder.saw("failed"));
        ASSERT_TRUE(request->error());
        EXPECT_EQ(request->error()->code(), c.expected) << request->error()->description();
        EXPECT_FALSE(request->error()->localizedDescription().empty());
    }
}

TEST_F(HttpRequestTest, ATimeOutCountsSilenceNotTheWholeTransfer) {
    routeText("/slow", std::string(100000, 's'));
    switches().set("/slow", {.slowBodySeconds = 1.5});
    auto request = keep(HttpRequest::requestWithUrl(url("/slow")));
    request->setTimeOutSeconds(0.8);  // each piece comes within it, the whole does not
    request->startAsynchronous();
    ASSERT_TRUE(waitUntilFinished(*request));
    EXPECT_FALSE(request->error()) << request->error()->description();
    // The full size shows that nothing was cut off at the 0.8 second mark.
    EXPECT_EQ(request->responseData().size(), 100000u);
}

TEST_F(HttpRequestTest, ConnectionRefusedFails) {
    int port = devserver::Server::refusedPort();
    // Zero would mean that no such port was found, and the address below would then test something
    // else.
    ASSERT_NE(port, 0);
    auto request =
        keep(HttpRequest::requestWithUrl("http://127.0.0.1:" + std::to_string(port) + "/"));
    request->startAsynchronous();
    ASSERT_TRUE(waitUntilFinished(*request));
    ASSERT_TRUE(request->error());
    EXPECT_EQ(request->error()->code(), HttpErrorCode::ConnectionFailed);
}

TEST_F(HttpRequestTest, GzipAnswersAreInflated) {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "政务微博 line " + std::to_string(i) + "\n";
    routeText("/zipped", text);
    switches().set("/zipped", {.gzip = true});
    auto request = keep(HttpRequest::requestWithUrl(url("/zipped")));
    request->startAsynchronous();
    ASSERT_TRUE(waitUntilFinished(*request));
    // The header still says gzip although the body is already inflated, so a reader must not take
    // it as a reason to inflate again.
    EXPECT_EQ(request->responseHeader("Content-Encoding"), "gzip");
    EXPECT_EQ(request->responseString(), text);
    EXPECT_NE(requestLog().last()->header("Accept-Encoding").find("gzip"), std::string::npos);
}

TEST_F(HttpRequestTest, OnlyHttpAndHttpsAddressesAreLoaded) {
    for (const char* address :
         {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://x/", "not an address", ""}) {
        SCOPED_TRACE(address);
        auto request = keep(HttpRequest::requestWithUrl(address));
        Recorder recorder;
        recorder.attach(*request);
        request->startAsynchronous();
        ASSERT_TRUE(waitUntilFinished(*request));
        // No "started" comes first: the address is refused before any transfer begins, yet the
        // failure still arrives through the usual callback.
        EXPECT_EQ(joined(recorder.events), "failed");
        ASSERT_TRUE(request->error());
        EXPECT_EQ(request->error()->code(), HttpErrorCode::BadUrl);
    }
}

TEST_F(HttpRequestTest, HeaderFieldsWithLineBreaksAreRefused) {
    routeText("/x", "x");
    auto request = keep(HttpRequest::requestWithUrl(url("/x")));
    // Sent as it stands, the CR LF would end X-Note and make "Injected: yes" a header field of its
    // own.
    request->addRequestHeader("X-Note", "a\r\nInjected: yes");
    request->startAsynchronous();
    ASSERT_TRUE(waitUntilFinished(*request));
    ASSERT_TRUE(request->error());
    EXPECT_EQ(request->error()->code(), HttpErrorCode::InvalidRequest);
    // The refusal comes before anything is sent, so the server has no request to log.
    EXPECT_EQ(requestLog().size(), 0u);
}

TEST_F(HttpRequestTest, RedirectsAreReportedAndFollowedOnlyWhenAsked) {
    routeText("/target", "arrived");
    // /moved leads to a page, /loop back to itself and /tofile to another scheme; the blocks below
    // combine them with the two policies, and /moved also with and without a handler.
    server().route("GET", "/moved", [](const devserver::Request&, devserver::Response& r) {
        r.status = 302;
        r.setHeader("Location", "/target");
        r.body = "moved";
    });
    server().route("GET", "/loop", [](const devserver::Request&, devserver::Response& r) {
        r.status = 302;
        r.setHeader("Location", "/loop");
    });
    server().route("GET", "/tofile", [](const devserver::Request&, devserver::Response& r) {
        r.status = 301;
        r.setHeader("Location", "file:///etc/passwd");
    });

    {
        SCOPED_TRACE("not followed, nobody takes redirects: the redirect's answer finishes it");
        auto request = keep(HttpRequest::requestWithUrl(url("/moved")));
        Recorder recorder;
        recorder.attach(*request);
        request->startAsynchronous();
        ASSERT_TRUE(waitUntilFinished(*request));
        EXPECT_TRUE(recorder.saw("finished"));
        EXPECT_EQ(request->responseStatusCode(), 302);
        EXPECT_EQ(request->responseString(), "moved");
        // The server sent the relative "/target"; it is resolved against the request's own
        // address.
        EXPECT_EQ(request->redirectUrl(), url("/target"));
    }
    {
        SCOPED_TRACE("not followed, a redirect handler: the redirect ends it");
        auto request = keep(HttpRequest::requestWithUrl(url("/moved")));
        Recorder recorder;
        recorder.attach(*request);
        std::string reported;
        // Setting this handler changes how the request ends: the target is reported and then it
        // stops, with neither onFinished nor onFailed. isFinished() still turns true, as the wait
        // shows. Code that cleans up in those two callbacks has to do so here too.
        request->onRedirect = [&](HttpRequest&, const std::string& to) { reported = to; };
        request->startAsynchronous();
        ASSERT_TRUE(waitUntilFinished(*request));
        EXPECT_EQ(reported, url("/target"));
        EXPECT_FALSE(recorder.saw("finished"));
        EXPECT_FALSE(recorder.saw("failed"));
    }
    // Has to be checked before the next block, which does load /target.
    EXPECT_EQ(requestLog().entriesForPath("/target").size(), 0u);
    {
        SCOPED_TRACE("followed");
        auto request = keep(HttpRequest::requestWithUrl(url("/moved")));
        request->setRedirectPolicy(RedirectPolicy::Follow);
        request->startAsynchronous();
        ASSERT_TRUE(waitUntilFinished(*request));
        EXPECT_EQ(request->responseStatusCode(), 200);
        EXPECT_EQ(request->responseString(), "arrived");
        EXPECT_EQ(request->responseUrl(), url("/target"));
    }
    struct Failing {
        const char* path;
        RedirectPolicy policy;
        HttpErrorCode expected;
    };
    // /tofile fails under both policies: the target's scheme is checked even when the redirect is
    // not to be followed. /loop would go round for ever without a limit on the number of
    // redirects.
    for (const Failing& f :
         {Failing{"/loop", RedirectPolicy::Follow, HttpErrorCode::TooManyRedirects},
          Failing{"/tofile", RedirectPolicy::Follow, HttpErrorCode::BadUrl},
          Failing{"/tofile", RedirectPolicy::Report, HttpErrorCode::BadUrl}}) {
        SCOPED_TRACE(f.path);
        auto request = keep(HttpRequest::requestWithUrl(url(f.path)));
        request->setRedirectPolicy(f.policy);
        request->startAsynchronous();
        ASSERT_TRUE(waitUntilFinished(*request));
        ASSERT_TRUE(request->error());
        EXPECT_EQ(request->error()->code(), f.expected) << request->error()->description();
    }
}

TEST_F(HttpRequestTest, APersistentConnectionCanBeRefused) {
    routeText("/x", "x");
    auto kept = keep(HttpRequest::requestWithUrl(url("/x")));
    auto closed = keep(HttpRequest::requestWithUrl(url("/x")));
    closed->setShouldAttemptPersistentConnection(false);
    kept->startAsynchronous();
    ASSERT_TRUE(waitUntilFinished(*kept));
    closed->startAsynchronous();
    ASSERT_TRUE(waitUntilFinished(*closed));
    auto log = requestLog().entries();
    ASSERT_EQ(log.size(), 2u);
    // Compared with "close" rather than with "keep-alive", because HTTP/1.1 keeps connections open
    // without any such header.
    EXPECT_NE(log[0].header("Connection"), "close");
    EXPECT_EQ(log[1].header("Connection"), "close");
}

namespace {

// Receives its calls through the delegate interface, while Screen below has no base class and is
// reached through member pointers.
struct Delegate final : platform::HttpRequestDelegate {
    std::vector<std::string> events;
    void requestStarted(HttpRequest&) override { events.push_back("started"); }
    void requestFinished(HttpRequest&) override { events.push_back("finished"); }
    void requestFailed(HttpRequest&) override { events.push_back("failed"); }
};

struct Screen {
    std::vector<std::string> events;
    void pageArrived(HttpRequest& r) { events.push_back("arrived " + r.responseString()); }
    void pageFailed(HttpRequest&) { events.push_back("failed"); }
};

}  // namespace

TEST_F(HttpRequestTest, NamedOperationsTakeThePlaceOfTheDelegatesOwn) {
    routeText("/page", "p1");
    auto delegate = std::make_shared<Delegate>();
    auto screen = std::make_shared<Screen>();
    auto request = keep(HttpRequest::requestWithUrl(url("/page")));
    request->setDelegate(delegate);
    // An operation takes over the one event it is set for. The delegate would otherwise hear
    // "finished"; "started" has no operation here and still goes to it.
    request->setDidFinishOperation(screen, &Screen::pageArrived);
    request->setDidFailOperation(screen, &Screen::pageFailed);
    request->startAsynchronous();
    ASSERT_TRUE(waitUntilFinished(*request));
    EXPECT_EQ(joined(delegate->events), "started");
    EXPECT_EQ(joined(screen->events), "arrived p1");
}

TEST_F(HttpRequestTest, NothingIsCalledOnceTheReceiverHasGone) {
    routeText("/late", "late");
    // The 0.3 seconds leave time to drop the receivers after the server has seen the requests but
    // before it answers.
    switches().set("/late", {.delaySeconds = 0.3});
    int calls = 0;

    auto delegate = std::make_shared<Delegate>();
    auto viaDelegate = keep(HttpRequest::requestWithUrl(url("/late")));
    viaDelegate->setDelegate(delegate);

    auto screen = std::make_shared<Screen>();
    auto viaOperation = keep(HttpRequest::requestWithUrl(url("/late")));
    viaOperation->setDidFinishOperation(screen, &Screen::pageArrived);

    auto owner = std::make_shared<int>(0);
    auto viaReceiver = keep(HttpRequest::requestWithUrl(url("/late")));
    viaReceiver->setReceiver(owner);
    viaReceiver->onFinished = [&](HttpRequest&) { ++calls; };
    viaReceiver->onProgress = [&](HttpRequest&, std::uint64_t, std::uint64_t) { ++calls; };

    for (auto& r : {viaDelegate, viaOperation, viaReceiver})
        r->startAsynchronous();
    ASSERT_TRUE(waitUntil([&] { return requestLog().size() == 3; }));
    // A request must not keep its receivers alive: if it held them strongly, these resets would
    // destroy nothing and the callbacks would still run.
    delegate.reset();
    screen.reset();
    owner.reset();
    ASSERT_TRUE(waitUntil([&] {
        return viaDelegate->isFinished() && viaOperation->isFinished() && viaReceiver->isFinished();
    }));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(viaReceiver->responseString(), "late");  // the answer itself still arrived
}

TEST_F(HttpRequestTest, CancelFailsWithCancelledAndKeepsNothingRunning) {
    // A request the server has seen has started: a cancel that comes before the main loop has
    // passed that on still reports it, before the failure.
    routeText("/slow", "slow");
    switches().set("/slow", {.delaySeconds = 2});
    struct Case {
        const char* name;
        // Decides what has happened by the time of cancel(): true lets the main loop deliver
        // "started", false leaves it waiting in the loop.
        bool startedHeardBeforeCancel;
    };
    for (const Case& c : {Case{"started heard", true}, Case{"started still on its way", false}}) {
        SCOPED_TRACE(c.name);
        // Both waits below count from an empty log, so the first case's entry must go.
        requestLog().clear();
        auto request = keep(HttpRequest::requestWithUrl(url("/slow")));
        Recorder recorder;
        recorder.attach(*request);
        request->startAsynchronous();
        if (c.startedHeardBeforeCancel) {
            ASSERT_TRUE(
                waitUntil([&] { return recorder.saw("started") && requestLog().size() == 1; }));
        } else {
            ASSERT_TRUE(requestLog().waitForSize(1, std::chrono::seconds(5)));  // loop not run
        }
        request->cancel();
        // The flag turns true at once, while the callbacks wait for the loop.
        EXPECT_TRUE(request->isCancelled());
        // The failure comes on the main loop.
        EXPECT_EQ(joined(recorder.events), c.startedHeardBeforeCancel ? "started" : "");
        // Far shorter than the 2 second delay, so the failure can come from the cancel alone and
        // not from the answer.
        settle(0.3);
        EXPECT_EQ(joined(recorder.events), "started,failed");
        ASSERT_TRUE(request->error());
        EXPECT_EQ(request->error()->code(), HttpErrorCode::Cancelled);
        EXPECT_EQ(platform::HttpClient::shared().runningRequestCount(), 0u);
    }
}

TEST_F(HttpRequestTest, ClearedCallbacksStayQuietEvenForAnAnswerAlreadyOnItsWay) {
    routeText("/fast", "fast");
    auto request = keep(HttpRequest::requestWithUrl(url("/fast")));
    Recorder recorder;
    recorder.attach(*request);
    int progress = 0;
    request->onProgress = [&](HttpRequest&, std::uint64_t, std::uint64_t) { ++progress; };
    request->startAsynchronous();
    ASSERT_TRUE(requestLog().waitForSize(1, std::chrono::seconds(5)));
    blockMainThread(0.3);  // the answer is read and its events wait on the main loop
    // Makes sure there is something to suppress; with an empty queue the quiet below would prove
    // nothing.
    ASSERT_TRUE(RunLoop::main().hasPostedWork());
    request->clearDelegatesAndCancel();
    settle();
    // Not even "failed" arrives, unlike after cancel().
    EXPECT_TRUE(recorder.events.empty()) << joined(recorder.events);
    EXPECT_EQ(progress, 0);
    EXPECT_TRUE(request->isCancelled());
}

TEST_F(HttpRequestTest, SynchronousRequestCallsBackBeforeReturning) {
    routeText("/sync", "now");
    auto request = keep(HttpRequest::requestWithUrl(url("/sync")));
    Recorder recorder;
    recorder.attach(*request);
    request->setTimeOutSeconds(5);
    // The callbacks run within this call, with no turn of the main loop by the test.
    request->startSynchronous();
    EXPECT_EQ(joined(recorder.events), "started,headers,finished");
    EXPECT_EQ(request->responseString(), "now");
    // Nothing may be left behind, or a later turn of the loop would deliver it after the caller
    // has moved on.
    EXPECT_FALSE(RunLoop::main().hasPostedWork());
}

TEST_F(HttpRequestTest, ARequestRunsOnce) {
    routeText("/once", "1");
    auto request = keep(HttpRequest::requestWithUrl(url("/once")));
    request->startAsynchronous();
    // This second start comes while the request is running and the third after it has finished;
    // both are ignored. Loading the address again takes a new request object.
    request->startAsynchronous();
    ASSERT_TRUE(waitUntilFinished(*request));
    request->startAsynchronous();
    // Gives a wrongly started transfer time to reach the log.
    settle(0.2);
    EXPECT_EQ(requestLog().size(), 1u);
}
