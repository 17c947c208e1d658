/*
 * Exercises the request layer from the outgoing POST to the callbacks a delegate receives. A test
 * usually routes a canned answer, sends through doAction and waits until the recording delegate
 * has heard refreshFinished, then compares the order of events, the recorded request, the alerts
 * shown or the console output. The server's request log, the shown alerts and the user defaults
 * are state outside the delegate, so tests read them after the wait. An answer that arrives is
 * reported as "success" even when its error is not 0; a transport failure gives "stopWaitCursor"
 * instead.
 */
#include "core/net/XUNetWork.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/net/DistrictUrl.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpRequest.h"
#include "tests/core/CoreTestFixture.h"
#include "tests/support/ConsoleRecorder.h"
#include "tools/devserver/Server.h"

using platform::Value;

namespace {

// Records what the request layer tells it, in order.
struct RecordingDelegate final : core::NetResponsDelegate, core::RefreshFinishedReceiver {
    std::vector<std::string> events;
    // A start value that no test expects, so an expected 7 shows that the callback really wrote
    // it. endTag starts at the same value for the same reason.
    int code = -100;
    Value answer;
    std::size_t alertsBeforeAnswer = 0;
    int endTag = -100;
    std::string endMessage;
    // Set by refreshFinished alone, which is the last event in each expected sequence, so waiting
    // for it also covers the callbacks before it.
    bool ended = false;

    void stopWaitCursor() override { events.push_back("stopWaitCursor"); }
    void netResponsSuccess(int c, const Value& a) override {
        events.push_back("success");
        code = c;
        answer = a;
        // Counted inside the callback, because afterwards nothing would tell whether the alert
        // came before or after the answer.
        alertsBeforeAnswer = platform::AlertView::shownAlerts().size();
    }
    void netResponsFailed(int tag, const std::string& message) override {
        events.push_back("end");
        endTag = tag;
        endMessage = message;
    }
    void refreshFinished(const std::string& text) override {
        events.push_back("refreshFinished:" + text);
        ended = true;
    }
    // Joins the events with commas and no leading one, giving for example
    // "success,end,refreshFinished:0", so one comparison checks both which callbacks ran and their
    // order.
    std::string joined() const {
        std::string out;
        for (const auto& e : events)
            out += (out.empty() ? "" : ",") + e;
        return out;
    }
};

}  // namespace

class XUNetWorkTest : public CoreTest {
  protected:
    // Gives the same answer to every POST below /qeltAPI/. The handler captures by copy because it
    // runs after this function's parameters are gone.
    void routeAnswer(std::string body, std::string contentType = "application/json") {
        server().routePrefix("POST", "/qeltAPI/",
                             [=](const devserver::Request&, devserver::Response& r) {
                                 r.setContent(body, contentType);
                                 // The delegate's code is expected to be 7 from this header, which
                                 // keeps it distinct from the "error" value in the body.
                                 r.setHeader("code", "7");
                             });
    }

    // Starts a request with tag 0 and waits for its last callback, since doAction returns before
    // the outcome is reported. If the wait fails, the failure is recorded and the delegate is
    // still returned, so the caller's own checks run as well.
    std::shared_ptr<RecordingDelegate> send(const std::string& url, const Value& parameter = {}) {
        auto delegate = std::make_shared<RecordingDelegate>();
        core::XUNetWork::instance()->doAction(0, {}, parameter, url, delegate);
        EXPECT_TRUE(waitUntil([&] { return delegate->ended; }));
        return delegate;
    }

    std::string listUrl() const {
        return core::districtQueryUrl("BooksList.ashx", "bookslist").addQuery("pageNum", 10).text();
    }
};

// With no parameters the body is a bare "{}", without the "parameters" key that a filled
// dictionary is wrapped in.
TEST_F(XUNetWorkTest, PostsTheEmptyObjectWithTheThreeHeaders) {
    routeAnswer(R"({"error":0,"errormsg":"","datas":[]})");
    send(listUrl());
    auto sent = requestLog().last();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->method, "POST");
    EXPECT_EQ(sent->path, "/qeltAPI/SelectMessage/BooksList.ashx");
    EXPECT_EQ(sent->rawQuery, "sig=1234567890&app_key=0987654321&method=bookslist&pageNum=10");
    EXPECT_EQ(sent->body, "{}");
    EXPECT_EQ(sent->header("Content-Type"), "application/json");
    EXPECT_EQ(sent->header("te_method"), "doAction");
    EXPECT_EQ(sent->header("te_version"), "1.0");
    EXPECT_EQ(sent->header("Connection"), "close");  // no persistent connection
}

// The keys keep the order in which they were written, which is not alphabetical. Within the values
// the quote is escaped, while the slash and the Chinese text go out unchanged.
TEST_F(XUNetWorkTest, PostsTheParametersAsTheBodysOnlyKey) {
    routeAnswer(R"({"error":0})");
    platform::Dictionary mail{{"type", "咨询"}, {"username", "张三"}, {"content", "a\"b/c"}};
    send(listUrl(), Value(mail));
    auto sent = requestLog().last();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->body, R"({"parameters":{"type":"咨询","username":"张三","content":"a\"b/c"}})");
}

TEST_F(XUNetWorkTest, ChineseQueryTextIsSentEscapedAsUtf8) {
    routeAnswer(R"({"error":0})");
    // As a screen writes it by hand, and as the URL builder writes it: the same bytes arrive.
    std::string byHand =
        baseUrl() + "/qeltAPI/SelectMessage/InfoList.ashx?sig=1&method=infolist&name=政务微博";
    // This address holds raw Chinese text, so the request layer has to escape it. Each character
    // becomes three UTF-8 bytes: 政 is sent as %E6%94%BF.
    send(byHand);
    send(core::districtQueryUrl("InfoList.ashx", "infolist").addQuery("name", "政务微博").text());
    auto entries = requestLog().entries();
    // Stops the test on any other count, because both entries are indexed below.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].rawQuery,
              "sig=1&method=infolist&name=%E6%94%BF%E5%8A%A1%E5%BE%AE%E5%8D%9A");
    EXPECT_EQ(entries[0].queryValue("name"), "政务微博");
    EXPECT_EQ(entries[1].queryValue("name"), "政务微博");
}

TEST_F(XUNetWorkTest, ServerErrorShowsItsMessageBeforeTheDelegateHearsTheAnswer) {
    routeAnswer(R"({"error":1,"errormsg":"参数错误","datas":[]})");
    auto delegate = send(listUrl());
    EXPECT_EQ(delegate->joined(), "success,end,refreshFinished:0");
    // One alert was already up when the answer was delivered, so the user's message precedes
    // whatever the delegate does with the answer.
    EXPECT_EQ(delegate->alertsBeforeAnswer, 1u);
    auto alerts = platform::AlertView::shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, "参数错误");
    EXPECT_EQ(alerts[0].buttonTitles, std::vector<std::string>{"确定"});
    EXPECT_EQ(delegate->answer["error"].intValue(), 1);
    EXPECT_EQ(delegate->code, 7);
    EXPECT_EQ(delegate->endTag, 0);
    EXPECT_EQ(delegate->endMessage, "参数错误");
}

TEST_F(XUNetWorkTest, SuccessIsQuietAndCarriesTheHeaderCode) {
    // The error is the string "0" here, and it must count as no error just as the number does;
    // otherwise the "ok" message would be shown as an alert.
    routeAnswer(R"({"error":"0","errormsg":"ok","datas":[{"id":"1"}]})");
    auto delegate = send(listUrl());
    EXPECT_EQ(delegate->joined(), "success,end,refreshFinished:0");
    EXPECT_TRUE(platform::AlertView::shownAlerts().empty());
    EXPECT_EQ(delegate->code, 7);
    EXPECT_EQ(delegate->answer["datas"].at(0)["id"].text(), "1");
    EXPECT_EQ(delegate->endTag, 0);
}

// The sequence of callbacks equals that of a good answer, so a delegate can tell this case only by
// the nil answer and the end tag of -3.
TEST_F(XUNetWorkTest, NonJsonAnswerReachesTheDelegateEmptyWithoutAlert) {
    routeAnswer("<html>Server Error</html>", "text/html");
    auto delegate = send(listUrl());
    EXPECT_EQ(delegate->joined(), "success,end,refreshFinished:0");
    EXPECT_TRUE(delegate->answer.isNil());
    EXPECT_EQ(delegate->endTag, -3);
    EXPECT_TRUE(platform::AlertView::shownAlerts().empty());
}

TEST_F(XUNetWorkTest, UnreachableServerGivesNoAnswerAndNoAlert) {
    // The address uses a port that refuses connections, which makes the request fail in transport
    // without waiting for a time-out.
    std::string refused = "http://127.0.0.1:" + std::to_string(devserver::Server::refusedPort()) +
                          "/qeltAPI/SelectMessage/BooksList.ashx?method=bookslist";
    auto delegate = send(refused);
    EXPECT_EQ(delegate->joined(), "stopWaitCursor,end,refreshFinished:0");
    EXPECT_EQ(delegate->endTag, 0);
    EXPECT_FALSE(delegate->endMessage.empty());
    EXPECT_TRUE(platform::AlertView::shownAlerts().empty());
}

// Checks the limits set on the request and does not let them run out: the route answers at once.
// Both values must be 30, the second bounding the request as a whole.
TEST_F(XUNetWorkTest, TheTimeOutBoundsTheWholeRequest) {
    routeAnswer(R"({"error":0,"errormsg":"","datas":[]})");
    auto delegate = std::make_shared<RecordingDelegate>();
    auto request = core::XUNetWork::instance()->doAction(0, {}, {}, listUrl(), delegate);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->timeOutSeconds(), 30);
    EXPECT_EQ(request->overallTimeOutSeconds(), 30);
    // Lets the request finish before the delegate and the fixture go away.
    ASSERT_TRUE(waitUntil([&] { return delegate->ended; }));
}

TEST_F(XUNetWorkTest, RedirectsAreFollowedTenTimesOverHttpOnly) {
    // Accepts any method, so the redirect cases do not depend on whether the client repeats the
    // POST or changes to GET after a 302.
    server().routePrefix("*", "/qeltAPI/", [](const devserver::Request&, devserver::Response& r) {
        r.setJson(R"({"error":0,"errormsg":"到了","datas":[]})");
    });
    auto redirect = [&](int times, const std::string& to, int status = 302) {
        return url("/redirect?times=" + std::to_string(times) + "&status=" +
                   std::to_string(status) + "&to=" + platform::escapeQueryComponent(to));
    };
    std::string target = core::districtQueryUrl("BooksList.ashx", "bookslist").text();
    {
        SCOPED_TRACE("ten hops");
        auto delegate = send(redirect(10, target));
        EXPECT_EQ(delegate->joined(), "success,end,refreshFinished:0");
        EXPECT_EQ(delegate->answer["errormsg"], Value("到了"));
    }
    {
        SCOPED_TRACE("a 307 keeps the POST and its body");
        // The ten-hop case ended at the same path, so the log is emptied to make the count of one
        // below stand for this request alone.
        requestLog().clear();
        auto delegate = send(redirect(1, target, 307), Value(platform::Dictionary{{"k", "v"}}));
        EXPECT_EQ(delegate->answer["errormsg"], Value("到了"));
        auto arrived = requestLog().entriesForPath("/qeltAPI/SelectMessage/BooksList.ashx");
        ASSERT_EQ(arrived.size(), 1u);
        EXPECT_EQ(arrived[0].method, "POST");
        EXPECT_EQ(arrived[0].body, R"({"parameters":{"k":"v"}})");
    }
    // Eleven hops is one over the limit; the other two fail on their scheme after a single hop.
    for (const std::string& refused : {redirect(11, target), redirect(1, "file:///etc/hostname"),
                                       redirect(1, "ftp://127.0.0.1/x")}) {
        SCOPED_TRACE(refused);
        // A transport failure: no answer, no alert.
        auto delegate = send(refused);
        EXPECT_EQ(delegate->joined(), "stopWaitCursor,end,refreshFinished:0");
    }
    EXPECT_TRUE(platform::AlertView::shownAlerts().empty());
}

TEST_F(XUNetWorkTest, ConsoleLineMasksSigAppKeyAndPassword) {
    routeAnswer(R"({"error":0})");
    // Created before the request so that it catches the line written when sending as well as the
    // one for the response.
    testing_support::ConsoleRecorder console;
    std::string login = core::districtQueryUrl("Login.ashx", "login")
                            .addQuery("username", "guest")
                            .addQuery("userpassword", "s3cret")
                            .text();
    send(login, Value(platform::Dictionary{{"deviceid", "X"}}));
    std::string line;
    // Keeps the last line that starts with the prefix. If there is none, the line stays empty and
    // the comparison below fails.
    for (const auto& l : console.lines())
        if (l.rfind("serverUrl:", 0) == 0)
            line = l;
    // The values of sig, app_key and userpassword are replaced by ***, while the method, the
    // username and the body stay readable.
    EXPECT_EQ(line, "serverUrl:" + baseUrl() +
                        "/qeltAPI/SelectMessage/Login.ashx?sig=***&app_key=***&method=login"
                        "&username=guest&userpassword=***, "
                        "asynchRequest:{\"parameters\":{\"deviceid\":\"X\"}}");
    // These search the whole console output, since the comparison above covers one line and a
    // value could also be printed in another.
    EXPECT_FALSE(console.contains(kSig));
    EXPECT_FALSE(console.contains(kAppKey));
    EXPECT_FALSE(console.contains("s3cret"));
    EXPECT_TRUE(console.contains("--------Response data={\"error\":0}--------"));
}

// Tag 5 differs from the 0 that send() uses, which shows that the end callback hands back the
// caller's own tag. Neither "success" nor "stopWaitCursor" is expected, as no request was made.
TEST_F(XUNetWorkTest, RequestWithoutUrlSendsNothingAndReportsTheCallersTag) {
    auto delegate = std::make_shared<RecordingDelegate>();
    core::XUNetWork::instance()->doAction(5, {}, {}, "", delegate);
    // A caller can rely on no callback running inside doAction, even when the request fails at
    // once.
    EXPECT_TRUE(delegate->events.empty());  // reported after doAction has returned
    ASSERT_TRUE(waitUntil([&] { return delegate->ended; }));
    EXPECT_EQ(delegate->joined(), "end,refreshFinished:0");
    EXPECT_EQ(delegate->endTag, 5);
    EXPECT_EQ(requestLog().size(), 0u);
}

TEST_F(XUNetWorkTest, RequestFromAnotherThreadIsAnsweredOnTheMainThread) {
    routeAnswer(R"({"error":0})");
    auto delegate = std::make_shared<RecordingDelegate>();
    std::thread worker(
        [&] { core::XUNetWork::instance()->doAction(0, {}, {}, listUrl(), delegate); });
    // The worker captures the delegate by reference and only starts the request. Once it is
    // joined, the answer has to be delivered while this thread waits; the delegate's event list
    // has no lock and depends on that.
    worker.join();
    ASSERT_TRUE(waitUntil([&] { return delegate->ended; }));
    EXPECT_EQ(delegate->joined(), "success,end,refreshFinished:0");
}

TEST_F(XUNetWorkTest, ServerUrlStoresTheDevelopmentDefaultOnce) {
    auto defaults = platform::UserDefaults::standardUserDefaults();
    // Reading the URL is what stores the default, so this call has to precede the check of the
    // stored value. The stored text lacks "/ServiceServlet", which is appended on reading.
    EXPECT_EQ(core::XUNetWork::instance()->serverUrl(),
              "http://192.168.1.10:8080/appms/ServiceServlet");
    EXPECT_EQ(defaults->stringForKey("current_ServerUrl"), "http://192.168.1.10:8080/appms");

    // A stored address is used as it is and the default does not overwrite it.
    defaults->setString("http://10.0.0.2:8080/appms", "current_ServerUrl");
    EXPECT_EQ(core::XUNetWork::instance()->serverUrl(),
              "http://10.0.0.2:8080/appms/ServiceServlet");
    // An empty stored string counts as no address, so the default is used again.
    defaults->setString("", "current_ServerUrl");
    EXPECT_EQ(core::XUNetWork::instance()->serverUrl(),
              "http://192.168.1.10:8080/appms/ServiceServlet");
}
