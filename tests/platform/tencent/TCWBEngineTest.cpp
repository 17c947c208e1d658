// The Tencent client library against the devserver's stand-in: the login in its web view with
// the token only in the secret store, the calls with their common fields, exactly one answer on
// the main loop to a receiver that still exists, and the answers that are failures.

#include <gtest/gtest.h>

#include "platform/foundation/Date.h"
#include "platform/foundation/InMemorySecretStore.h"
#include "platform/foundation/RunLoop.h"
#include "platform/tencent/TCWBComposeViewController.h"
#include "platform/tencent/TCWBEngine.h"
#include "platform/tencent/TCWBLoginViewController.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/TencentStandInFixture.h"

namespace {

using platform::Dictionary;
using platform::TCWBEngine;
using platform::TCWBError;

// A receiver that counts its answers.
struct Receiver {
    int successes = 0;
    int failures = 0;
    Dictionary answer;
    TCWBError error;
    void onSuccess(const Dictionary& a) {
        ++successes;
        answer = a;
    }
    void onFailure(const TCWBError& e) {
        ++failures;
        error = e;
    }
    // A login answer carries no data, so it shares the success counter and leaves the stored
    // answer alone.
    void onLogin() { ++successes; }
    // Counts both kinds, so a test can wait for whichever comes and then check that there was just
    // one.
    int answers() const { return successes + failures; }
};

// Gives each test one Receiver for its answers and puts every engine it is handed under home,
// where the login and compose screens appear as modal screens. The fixture holds the receiver; the
// callbacks do not keep it alive, which the test with a departed receiver depends on.
class TCWBEngineTest : public testing_support::TencentStandInTest {
  protected:
    void SetUp() override {
        TencentStandInTest::SetUp();
        receiver = std::make_shared<Receiver>();
    }
    // Also used to swap in a second engine during a test. A null engine is accepted and gets no
    // root controller.
    void setEngine(std::shared_ptr<TCWBEngine> made) override {
        engine = std::move(made);
        if (engine)
            engine->setRootViewController(home);
    }
    platform::TCWBCallbacks callbacks() {
        return platform::TCWBCallbacks::of(receiver, &Receiver::onSuccess, &Receiver::onFailure);
    }
    // Passing an empty name makes the query that the engine refuses without sending it.
    platform::TCWBTimelineQuery timeline(std::string name = "yx_g02") {
        platform::TCWBTimelineQuery query;
        query.name = std::move(name);
        return query;
    }
    // Null when nothing is shown or the modal screen is of another type. The pointer returned
    // shares ownership, so a test that keeps it must reset it before the screen can go away.
    std::shared_ptr<platform::TCWBLoginViewController> loginScreen() const {
        return std::dynamic_pointer_cast<platform::TCWBLoginViewController>(
            home->modalViewController());
    }

    std::shared_ptr<Receiver> receiver;
};

TEST_F(TCWBEngineTest, ALoginStoresTheTokenOnlyInTheSecretStoreAndIsNotAskedAgain) {
    // Set up before the login, so that anything printed while the token arrives is captured too.
    testing_support::ConsoleRecorder console;
    // The login page then completes by itself; the test gives it no input.
    tencent().setInstantLogin(true);
    engine->logInWithDelegate(receiver, &Receiver::onLogin, &Receiver::onFailure);
    ASSERT_TRUE(loginScreen());
    ASSERT_TRUE(waitUntil([&] { return receiver->answers() > 0; }));
    // Gives a second, unwanted answer the time to show up before the counts are checked.
    settle();
    EXPECT_EQ(receiver->successes, 1);
    EXPECT_EQ(receiver->failures, 0);
    EXPECT_FALSE(home->modalViewController());
    auto authorize = requestLog().entriesForPath("/cgi-bin/oauth2/authorize");
    ASSERT_EQ(authorize.size(), 1u);
    EXPECT_EQ(authorize[0].queryValue("client_id"), options().tencentAppKey);
    EXPECT_EQ(authorize[0].queryValue("response_type"), "token");
    EXPECT_EQ(authorize[0].queryValue("redirect_uri"), redirect());
    EXPECT_EQ(authorize[0].queryValue("state").size(), 32u);

    std::string token = engine->accessToken();
    ASSERT_EQ(token.size(), 32u);
    EXPECT_EQ(engine->openId(), site().microblog().tencent.login.openid);
    // The expiry is an absolute Unix time: now plus 604800 s, which is seven days. The 60 s of
    // slack cover the time the login took.
    EXPECT_NEAR(engine->expireTime(), platform::Date::now().timeIntervalSince1970() + 604800, 60);
    auto stored = store->secretForKey(platform::TCWBCredentials::kSecretKey);
    ASSERT_TRUE(stored);
    // The stored secret holds more than the bare token, so the check searches for it instead of
    // comparing.
    EXPECT_NE(stored->find(token), std::string::npos);

    // The token works, and neither it nor an address that carries it reaches the console.
    engine->getUserTimeline(timeline(), callbacks());
    ASSERT_TRUE(waitUntil([&] { return receiver->answers() > 1; }));
    EXPECT_EQ(receiver->successes, 2);
    EXPECT_EQ(console.text().find(token), std::string::npos) << console.text();

    // A new run with the same store: no login page.
    setEngine(makeEngine());
    EXPECT_EQ(engine->accessToken(), token);
    engine->logInWithDelegate(receiver, &Receiver::onLogin, &Receiver::onFailure);
    EXPECT_FALSE(home->modalViewController());
    EXPECT_EQ(receiver->successes, 2);  // never inside the call
    ASSERT_TRUE(waitUntil([&] { return receiver->successes == 3; }));
    // Still the one request from the first login: the second was answered from the stored token.
    EXPECT_EQ(requestLog().entriesForPath("/cgi-bin/oauth2/authorize").size(), 1u);
}

TEST_F(TCWBEngineTest, ALoginEndsInExactlyOneFailureWhenCancelledOrForged) {
    // Cancelled: one failure, nothing stored.
    engine->logInWithDelegate(receiver, &Receiver::onLogin, &Receiver::onFailure);
    auto screen = loginScreen();
    ASSERT_TRUE(screen);
    screen->view();
    screen->cancel();
    // A second cancel must not produce a second answer.
    screen->cancel();
    ASSERT_TRUE(waitUntil([&] { return receiver->answers() > 0; }));
    settle();
    EXPECT_EQ(receiver->failures, 1);
    EXPECT_EQ(receiver->error.domain, platform::kTCWBLoginErrorDomain);
    EXPECT_EQ(receiver->error.code, platform::kTCWBErrorLoginCancelled);
    EXPECT_FALSE(home->modalViewController());
    // Drops the test's own reference, so that the screen can be destroyed; its end must not count
    // as another answer.
    screen.reset();
    settle();
    EXPECT_EQ(receiver->answers(), 1);

    // A redirect carrying another login's state, or an error, stores nothing.
    for (const char* fragment : {"#access_token=forged&openid=o&expires_in=600&state=other",
                                 "#errorCode=100&errorMsg=denied"}) {
        // No login has succeeded in this test, so answers and failures are equal here: after the
        // cancelled login both are 1, and the first fragment must make the failures 2.
        auto before = receiver->answers();
        engine->logInWithDelegate(receiver, &Receiver::onLogin, &Receiver::onFailure);
        screen = loginScreen();
        ASSERT_TRUE(screen);
        screen->view();
        platform::WebNavigation answer;
        answer.request = platform::UrlRequest::requestWithUrl(redirect() + fragment);
        // False means that the screen takes the address as the login's answer and does not load
        // it. Both fragments get this far; the first is then rejected for its state, the second
        // for its error.
        EXPECT_FALSE(screen->webViewShouldStartLoadWithRequest(*screen->webView(), answer));
        ASSERT_TRUE(waitUntil([&] { return receiver->answers() > before; }));
        settle();
        EXPECT_EQ(receiver->failures, before + 1) << fragment;
        EXPECT_FALSE(engine->isLoggedIn());
        EXPECT_FALSE(store->secretForKey(platform::TCWBCredentials::kSecretKey));
        screen.reset();
    }

    // An address that only looks like the answer is loaded as a page.
    engine->logInWithDelegate(receiver, &Receiver::onLogin, &Receiver::onFailure);
    screen = loginScreen();
    ASSERT_TRUE(screen);
    screen->view();
    platform::WebNavigation lookAlike;
    lookAlike.request =
        platform::UrlRequest::requestWithUrl(redirect() + "/x#access_token=t&openid=o");
    // The extra path segment makes this a different address, though it begins with the redirect
    // address; comparing prefixes would take it for an answer.
    EXPECT_TRUE(screen->webViewShouldStartLoadWithRequest(*screen->webView(), lookAlike));
    platform::WebNavigation inFrame;
    inFrame.request = platform::UrlRequest::requestWithUrl(redirect() + "#access_token=t&openid=o");
    // The address matches exactly this time, but it opens in a frame inside the page, so it does
    // not count as the login's answer.
    inFrame.mainFrame = false;
    EXPECT_TRUE(screen->webViewShouldStartLoadWithRequest(*screen->webView(), inFrame));
}

TEST_F(TCWBEngineTest, ALifetimeThatIsNoNumberEndsTheLoginAtOnce) {
    // Common number parsers accept the first three as not-a-number and infinities, and 1e400 is
    // beyond the largest double, about 1.8e308. Added to the current time, none of them gives an
    // expiry that can be compared sensibly.
    for (const char* lifetime : {"nan", "inf", "-inf", "1e400"}) {
        SCOPED_TRACE(lifetime);
        // Emptied on each pass, so that entry [0] below belongs to this login and not to an
        // earlier one.
        requestLog().clear();
        auto before = receiver->failures;
        engine->logInWithDelegate(receiver, &Receiver::onLogin, &Receiver::onFailure);
        auto screen = loginScreen();
        ASSERT_TRUE(screen);
        screen->view();
        ASSERT_TRUE(waitUntil(
            [&] { return !requestLog().entriesForPath("/cgi-bin/oauth2/authorize").empty(); }));
        // The real state is copied into the answer, so the lifetime is the one thing wrong with it
        // and must be what ends the login.
        std::string state =
            requestLog().entriesForPath("/cgi-bin/oauth2/authorize")[0].queryValue("state");
        platform::WebNavigation answer;
        answer.request = platform::UrlRequest::requestWithUrl(
            redirect() + "#access_token=t&openid=o&expires_in=" + lifetime + "&state=" + state);
        EXPECT_FALSE(screen->webViewShouldStartLoadWithRequest(*screen->webView(), answer));
        ASSERT_TRUE(waitUntil([&] { return receiver->failures > before; }));
        settle();
        EXPECT_FALSE(engine->isLoggedIn());
        screen.reset();
        // Lets the closed login screen finish on the main loop before the next pass opens another.
        settle();
    }
}

TEST_F(TCWBEngineTest, CallsCarryTheCommonFieldsAndPageAsAsked) {
    std::string token = signIn();
    engine->getUserTimeline(timeline(), callbacks());
    ASSERT_TRUE(waitUntil([&] { return receiver->answers() > 0; }));
    ASSERT_EQ(receiver->successes, 1) << receiver->error.message;
    const platform::Value& info = receiver->answer["data"].dictionary()["info"];
    ASSERT_TRUE(info.isList());
    EXPECT_EQ(info.list().size(), 24u);
    auto sent = requestLog().last();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->path, "/api/statuses/user_timeline");
    // The whole query is compared, so an extra field fails the test just as a missing one does.
    // The zeros for pageflag, pagetime and lastid ask for the first page.
    devserver::TextPairs expected{{"format", "json"},
                                  {"oauth_consumer_key", options().tencentAppKey},
                                  {"access_token", token},
                                  {"openid", engine->openId()},
                                  {"clientip", engine->ip()},
                                  {"oauth_version", "2.a"},
                                  {"scope", "all"},
                                  {"pageflag", "0"},
                                  {"pagetime", "0"},
                                  {"reqnum", "30"},
                                  {"lastid", "0"},
                                  {"name", "yx_g02"},
                                  {"type", "0"},
                                  {"contenttype", "0"}};
    EXPECT_EQ(sent->query, expected);

    // The busiest tweet's relays and comments, ten at a time, the next page after the last.
    std::string busy = info.list()[0].dictionary()["id"].text();
    platform::TCWBReListQuery first;
    first.rootId = busy;
    engine->getReList(first, callbacks());
    ASSERT_TRUE(waitUntil([&] { return receiver->answers() > 1; }));
    ASSERT_EQ(receiver->successes, 2) << receiver->error.message;
    const platform::List& page1 = receiver->answer["data"].dictionary()["info"].list();
    ASSERT_EQ(page1.size(), 10u);
    const Dictionary& last = page1.back().dictionary();
    // The next page is anchored on the last entry of this one: page flag 1 together with that
    // entry's id and timestamp.
    platform::TCWBReListQuery next = first;
    next.pageFlag = 1;
    next.twitterId = last["id"].text();
    next.pageTime = std::to_string(last["timestamp"].longLongValue());
    engine->getReList(next, callbacks());
    ASSERT_TRUE(waitUntil([&] { return receiver->answers() > 2; }));
    ASSERT_EQ(receiver->successes, 3);
    const platform::List& page2 = receiver->answer["data"].dictionary()["info"].list();
    ASSERT_EQ(page2.size(), 10u);
    EXPECT_NE(page2[0].dictionary()["id"], last["id"]);
    sent = requestLog().last();
    // A separate field from pageflag: the test sets only the latter, so this value comes from the
    // defaults.
    EXPECT_EQ(sent->queryValue("flag"), "1");
    EXPECT_EQ(sent->queryValue("pageflag"), "1");
    EXPECT_EQ(sent->queryValue("twitterid"), next.twitterId);

    // No account, no tweet: nothing is sent, and one failure comes.
    auto count = requestLog().size();
    // An empty account name here and an empty root id in the next call: each is refused before
    // anything goes out, which the unchanged log size shows.
    engine->getUserTimeline(timeline(""), callbacks());
    engine->getReList(platform::TCWBReListQuery{}, callbacks());
    // Even a refusal known at once is delivered from the main loop, not inside the call, so
    // callers need not expect their callback before the call returns.
    EXPECT_EQ(receiver->failures, 0);
    ASSERT_TRUE(waitUntil([&] { return receiver->failures == 2; }));
    EXPECT_EQ(requestLog().size(), count);
}

TEST_F(TCWBEngineTest, AnAuthorisationErrorClearsTheStoredToken) {
    signIn();
    // The second number of the pair is the one that arrives as the error's code. The pair 3, 36
    // counts as an authorisation error and ends the login; 4, 6 below does not.
    tencent().setApiError(std::pair{3, 36});
    engine->getUserTimeline(timeline(), callbacks());
    ASSERT_TRUE(waitUntil([&] { return receiver->answers() > 0; }));
    EXPECT_EQ(receiver->failures, 1);
    EXPECT_EQ(receiver->error.domain, platform::kTCWBApiErrorDomain);
    EXPECT_EQ(receiver->error.code, 36);
    EXPECT_FALSE(engine->isLoggedIn());
    EXPECT_FALSE(store->secretForKey(platform::TCWBCredentials::kSecretKey));

    // Another error keeps the login.
    signIn();
    tencent().setApiError(std::pair{4, 6});
    engine->getUserTimeline(timeline(), callbacks());
    ASSERT_TRUE(waitUntil([&] { return receiver->answers() > 1; }));
    EXPECT_EQ(receiver->failures, 2);
    EXPECT_TRUE(engine->isLoggedIn());
}

TEST_F(TCWBEngineTest, AnswersWithoutRetOrErrcodeAreFailures) {
    signIn();
    struct Case {
        int status;
        const char* body;
        const char* domain;
    };
    // An answer needs both ret and errcode as numbers: the first two bodies lack one each, the
    // third has ret as text, the fourth is no object and the fifth no JSON. The sixth is well
    // formed, but a non-zero errcode makes it an API error even with ret 0. The last body reports
    // success, yet its status 502 makes it a network error.
    const Case cases[] = {
        {200, R"({"errcode":0,"data":{"info":[]}})", platform::kTCWBDataErrorDomain},
        {200, R"({"ret":0,"data":{"info":[]}})", platform::kTCWBDataErrorDomain},
        {200, R"({"ret":"0","errcode":0,"data":{}})", platform::kTCWBDataErrorDomain},
        {200, R"([0])", platform::kTCWBDataErrorDomain},
        {200, "<html>busy</html>", platform::kTCWBDataErrorDomain},
        {200, R"({"ret":0,"errcode":5,"msg":"x"})", platform::kTCWBApiErrorDomain},
        {502, R"({"ret":0,"errcode":0})", platform::kTCWBNetworkErrorDomain},
    };
    for (const Case& c : cases) {
        // Routes the same path again on each pass, so this case's answer takes the place of the
        // one before. The case is captured by value, and its pointers refer to constants that
        // outlive the handler.
        server().route("GET", "/api/statuses/user_timeline",
                       [c](const devserver::Request&, devserver::Response& response) {
                           response.status = c.status;
                           response.setContent(c.body, "application/json");
                       });
        int before = receiver->failures;
        engine->getUserTimeline(timeline(), callbacks());
        ASSERT_TRUE(waitUntil([&] { return receiver->failures > before; })) << c.body;
        EXPECT_EQ(receiver->error.domain, c.domain) << c.body;
        EXPECT_EQ(receiver->successes, 0) << c.body;
        // None of these failures is an authorisation error, so the login survives them all and one
        // signIn() serves the whole loop.
        EXPECT_TRUE(engine->isLoggedIn());
    }
}

TEST_F(TCWBEngineTest, AReceiverOrAnEngineThatHasGoneHearsNothing) {
    signIn();
    // Keeps each call pending long enough for the receiver, and later the engine, to disappear
    // first.
    switches().set("/api/statuses/user_timeline", {.delaySeconds = 0.3});
    engine->getUserTimeline(timeline(), callbacks());
    std::weak_ptr<Receiver> gone = receiver;
    receiver.reset();
    // The fixture had the last strong reference, so this proves that the pending call does not
    // hold the receiver.
    EXPECT_TRUE(gone.expired());
    // The call still runs to its end and is removed from the pending ones; its answer simply has
    // nobody to go to.
    ASSERT_TRUE(waitUntil([&] { return engine->pendingCallCount() == 0; }));

    receiver = std::make_shared<Receiver>();
    engine->getUserTimeline(timeline(), callbacks());
    engine.reset();
    // Longer than the 0.3 s delay, so an answer to the destroyed engine's call would have arrived.
    settle(1);
    EXPECT_EQ(receiver->answers(), 0);
}

TEST_F(TCWBEngineTest, ACallThatHangsFailsAfterItsOverallLimit) {
    signIn();
    // Starts at the loop's present time, so that swapping the clock does not itself make time jump
    // for what is already scheduled.
    auto clock = std::make_shared<platform::VirtualClock>(platform::RunLoop::main().now());
    platform::RunLoop::main().setClock(clock);
    // The server waits in real time while the test moves a virtual clock, so the limit is reached
    // long before any answer.
    switches().set("/api/statuses/user_timeline", {.delaySeconds = 5});
    engine->getUserTimeline(timeline(), callbacks());
    // One second short of the limit. advance(0) then runs whatever is due at that moment, and the
    // call must still be open; the advance(2) after it ends one second past the limit.
    clock->set(clock->now() + TCWBEngine::kCallTimeOutSeconds - 1);
    platform::RunLoop::main().advance(0);
    EXPECT_EQ(receiver->answers(), 0);
    platform::RunLoop::main().advance(2);
    EXPECT_EQ(receiver->failures, 1);
    EXPECT_EQ(receiver->error.code, platform::kTCWBErrorTimedOut);
    EXPECT_EQ(engine->pendingCallCount(), 0u);
    // Gives the loop its usual clock back before tear-down. The checks above are EXPECTs, which do
    // not leave the test early, so this line is reached even when one fails.
    platform::RunLoop::main().setClock(nullptr);
}

TEST_F(TCWBEngineTest, TheComposeScreenPostsTheTextAndPicture) {
    signIn();
    int started = 0;
    auto picture = platform::Image::imageNamed("logo.png");
    ASSERT_TRUE(picture);
    engine->composeAndPost(
        "新区风光", picture, [&] { ++started; }, callbacks());
    // The compose screen is not expected inside the call, so the loop runs until it appears.
    ASSERT_TRUE(waitUntil([&] { return home->modalViewController() != nullptr; }));
    auto compose =
        std::dynamic_pointer_cast<platform::TCWBComposeViewController>(home->modalViewController());
    ASSERT_TRUE(compose);
    compose->view();
    EXPECT_EQ(compose->textView()->text(), "新区风光");
    // The text left is 140 minus the units used: 140 - 4 = 136. The four characters typed above
    // count as 4, not as their 12 bytes in UTF-8.
    EXPECT_EQ(platform::TCWBComposeViewController::countText(4), "还可以输入136字");
    // 141 units are refused; 140 go out.
    compose->textView()->setText(std::string(141, 'a'));
    compose->send();
    // The start callback comes from inside send(), so 0 right after the call means that the text
    // was refused and no post began.
    EXPECT_EQ(started, 0);
    compose->textView()->setText(std::string(140, 'a'));
    compose->send();
    // Already 1 before the loop runs again: the start is announced at once, the outcome later
    // through the callbacks.
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(waitUntil([&] { return receiver->answers() > 0; }));
    EXPECT_EQ(receiver->successes, 1) << receiver->error.message;
    auto sent = requestLog().last();
    // A post with a picture goes to this path; the answer has been received by now, so it is the
    // last entry in the log.
    EXPECT_EQ(sent->path, "/api/t/add_pic");
}

}  // namespace
