/*
 * Exercises the helpers that screens share: the wait box, alerts, JSON fetches, the weather
 * request and the factories for labels and text controls. View tests call a helper and read back
 * the view it made. Network tests register a route on the fixture's server first, because it has
 * to be there when the request arrives. A JSON fetch returns its answer directly, with nil for
 * failure, while the weather request reports to a delegate, so that test has to wait.
 */
#include "core/ui/kit/SharedFunctions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/net/UrlConnectionDelegate.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "tests/core/CoreTestFixture.h"
#include "tools/devserver/Server.h"

using platform::Rect;
using platform::View;

namespace {

// Looks at direct subviews only, which is enough because showWaitView adds the box straight to the
// view it is given.
std::size_t boxesIn(const View& view) {
    std::size_t count = 0;
    for (const auto& subview : view.subviews())
        if (subview->tag() == core::kWaitViewTag)
            ++count;
    return count;
}

// Finish and failure are separate flags, so a wait can end on either outcome and the test can
// still tell which one came.
struct WeatherListener final : platform::UrlConnectionDelegate {
    std::string data;
    bool finished = false;
    bool failed = false;
    void connectionDidReceiveData(platform::UrlConnection&, const platform::Bytes& chunk) override {
        data.append(chunk.begin(), chunk.end());
    }
    void connectionDidFinishLoading(platform::UrlConnection&) override { finished = true; }
    void connectionDidFailWithError(platform::UrlConnection&, const platform::HttpError&) override {
        failed = true;
    }
};

}  // namespace

class SharedFunctionsTest : public CoreTest {};

// On the 320-point-wide screen the 100-point box starts at x = 110, leaving 110 on each side. It
// is not centred vertically: 190 points lie above it and 460 - 190 - 110 = 160 below.
TEST_F(SharedFunctionsTest, WaitViewIsTheTaggedBoxWithSpinnerAndText) {
    auto screen = std::make_shared<View>(Rect(0, 0, 320, 460));
    // With a subview already in place, back() shows that the box lands in front of existing
    // content.
    screen->addSubview(std::make_shared<View>(Rect(0, 0, 10, 10)));
    core::showWaitView(screen);

    auto box = screen->subviews().back();  // in front
    EXPECT_EQ(box->tag(), 9999);
    EXPECT_EQ(box->frame(), Rect(110, 190, 100, 110));
    EXPECT_DOUBLE_EQ(box->alpha(), 0.5);
    ASSERT_EQ(box->subviewCount(), 2u);
    auto spinner = std::dynamic_pointer_cast<platform::ActivityIndicatorView>(box->subviews()[0]);
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_EQ(spinner->activityIndicatorViewStyle(),
              platform::ActivityIndicatorViewStyle::WhiteLarge);
    EXPECT_EQ(spinner->frame(), Rect(0, 0, 100, 100));
    auto label = std::dynamic_pointer_cast<platform::Label>(box->subviews()[1]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "请稍候...");
    EXPECT_EQ(label->frame(), Rect(10, 75, 80, 20));
}

// Showing twice stacks two boxes instead of reusing the first, so each show needs a removal of its
// own.
TEST_F(SharedFunctionsTest, RemoveWaitViewTakesOneBoxAtATime) {
    auto screen = std::make_shared<View>(Rect(0, 0, 320, 460));
    core::removeWaitView(screen);  // no box: nothing happens
    EXPECT_EQ(screen->subviewCount(), 0u);

    core::showWaitView(screen);
    core::showWaitView(screen);
    core::removeWaitView(screen);
    EXPECT_EQ(boxesIn(*screen), 1u);
    core::removeWaitView(screen);
    EXPECT_EQ(boxesIn(*screen), 0u);
}

TEST_F(SharedFunctionsTest, AlertHasNoTitleAndTheOneButton) {
    core::showAlertMessage("网络错误");
    auto records = platform::AlertView::shownAlerts();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].title, "");
    EXPECT_EQ(records[0].message, "网络错误");
    EXPECT_EQ(records[0].buttonTitles, std::vector<std::string>{"确定"});
}

TEST_F(SharedFunctionsTest, JsonFromUrlFetchesTheEscapedUrlAndParses) {
    server().route("GET", "/qeltAPI/SelectMessage/BooksList.ashx",
                   [](const devserver::Request&, devserver::Response& r) {
                       r.setJson(R"({"error":0,"datas":[{"title":"书"}]})");
                   });
    platform::Value answer = core::jsonFromURLString(
        url("/qeltAPI/SelectMessage/BooksList.ashx?method=bookslist&name=政务 微博&PageStart=2"));
    EXPECT_EQ(answer["datas"].at(0)["title"].text(), "书");
    auto sent = requestLog().last();
    ASSERT_TRUE(sent.has_value());
    // Escaping works on the UTF-8 bytes: 政 becomes %E6%94%BF, and the space becomes %20, not a
    // plus sign. The & and = separators stay, so the query still splits into three parameters.
    EXPECT_EQ(sent->rawQuery,
              "method=bookslist&name=%E6%94%BF%E5%8A%A1%20%E5%BE%AE%E5%8D%9A&PageStart=2");
    EXPECT_EQ(sent->queryValue("name"), "政务 微博");
}

TEST_F(SharedFunctionsTest, JsonFromUrlFollowsTenRedirectsOverHttpOnly) {
    server().route("GET", "/page.json", [](const devserver::Request&, devserver::Response& r) {
        r.setJson(R"({"datas":[{"id":"1"}]})");
    });
    // Builds a URL that redirects the given number of times before it reaches the target. The
    // target is escaped because it travels as a query value, which an & of its own would cut
    // short.
    auto redirect = [&](int times, const std::string& to) {
        return url("/redirect?times=" + std::to_string(times) +
                   "&to=" + platform::escapeQueryComponent(to));
    };
    EXPECT_EQ(core::jsonFromURLString(redirect(10, "/page.json"))["datas"].at(0)["id"].text(), "1");
    EXPECT_TRUE(core::jsonFromURLString(redirect(11, "/page.json")).isNil());
    // One hop is well inside the limit of ten, so the count is not what makes this answer nil.
    EXPECT_TRUE(core::jsonFromURLString(redirect(1, "file:///etc/hostname")).isNil());
}

TEST_F(SharedFunctionsTest, JsonFromUrlAnswersNothingOnFailure) {
    server().route("GET", "/page", [](const devserver::Request&, devserver::Response& r) {
        r.setContent("<html>busy</html>", "text/html");
    });
    EXPECT_TRUE(core::jsonFromURLString(url("/page")).isNil());
    std::string refused = "http://127.0.0.1:" + std::to_string(devserver::Server::refusedPort());
    EXPECT_TRUE(core::jsonFromURLString(refused + "/page").isNil());
    // A server that keeps sending a byte now and then holds the read no longer than its limit.
    server().route("GET", "/drip", [](const devserver::Request&, devserver::Response& r) {
        // The padding is legal JSON whitespace, so the full body would parse. It is 10 + 200 + 2 =
        // 212 bytes; at one byte every 0.05 s it needs over 10 s, far past the 0.5 s limit passed
        // below.
        r.setJson(R"({"datas":[)" + std::string(200, ' ') + "]}");
    });
    switches().set("/drip", {.dripSeconds = 0.05});
    EXPECT_TRUE(core::jsonFromURLString(url("/drip"), 0.5).isNil());
    // None of these failures raises an alert; a caller that wants to tell the user has to check
    // for nil itself.
    EXPECT_TRUE(platform::AlertView::shownAlerts().empty());
}

TEST_F(SharedFunctionsTest, WeatherRequestLoadsTheCityDocumentFromSettings) {
    EXPECT_EQ(core::weatherInfoUrl(), baseUrl() + "/data/cityinfo/101010100.html");
    server().route("GET", "/data/cityinfo/101010100.html",
                   [](const devserver::Request&, devserver::Response& r) {
                       r.setJson(R"({"weatherinfo":{"city":"北京"}})");
                   });
    auto listener = std::make_shared<WeatherListener>();
    core::requestWeatherInfo(listener);
    // Waiting for either flag lets a failed request end the wait at once instead of running into
    // the timeout.
    ASSERT_TRUE(waitUntil([&] { return listener->finished || listener->failed; }));
    EXPECT_TRUE(listener->finished);
    EXPECT_EQ(listener->data, R"({"weatherinfo":{"city":"北京"}})");
}

TEST_F(SharedFunctionsTest, UuidTextsAreNewEachTime) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        std::string uuid = core::createUUIDString();
        // 32 hex digits and four hyphens make 36; asserting the length first keeps uuid[8] in
        // range.
        ASSERT_EQ(uuid.size(), 36u);
        EXPECT_EQ(uuid[8], '-');
        EXPECT_EQ(uuid.find_first_of("abcdef"), std::string::npos) << uuid;
        // The set drops repeats, so it reaches 20 only if no two texts were equal.
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 20u);
}

TEST_F(SharedFunctionsTest, ResourcePathIsInTheResourcesFolder) {
    EXPECT_EQ(core::resourcePathForName("constantSetting.plist"),
              platform::AppFolders::current().resourcesDirectory() + "/constantSetting.plist");
}

// Four of the properties come from the arguments; the clear background is the factory's own
// choice.
TEST_F(SharedFunctionsTest, LabelFactorySetsItsFiveProperties) {
    auto label = core::createLabel(Rect(5, 6, 100, 20), "标题", 13, platform::Color::red());
    EXPECT_EQ(label->frame(), Rect(5, 6, 100, 20));
    EXPECT_EQ(label->text(), "标题");
    EXPECT_EQ(label->textColor(), platform::Color::red());
    EXPECT_DOUBLE_EQ(label->font().pointSize(), 13);
    EXPECT_EQ(label->backgroundColor(), platform::Color::clear());
}

TEST_F(SharedFunctionsTest, TextFieldFactoryMakesTheFormsField) {
    struct FieldDelegate final : platform::TextFieldDelegate {};
    auto delegate = std::make_shared<FieldDelegate>();
    auto field = core::createTextField(Rect(10, 40, 200, 30), "请输入姓名", delegate);
    EXPECT_EQ(field->frame(), Rect(10, 40, 200, 30));
    EXPECT_EQ(field->placeholder(), "请输入姓名");
    EXPECT_EQ(field->delegate(), delegate);
    EXPECT_EQ(field->textColor(), platform::Color::rgba(0.282, 0.341, 0.455, 1.0));
    EXPECT_EQ(field->borderStyle(), platform::TextBorderStyle::None);
    EXPECT_EQ(field->clearButtonMode(), platform::TextFieldViewMode::WhileEditing);
    EXPECT_FALSE(field->clearsOnBeginEditing());
    EXPECT_EQ(field->contentVerticalAlignment(), platform::ControlContentVerticalAlignment::Center);
    EXPECT_EQ(field->font().weight(), platform::FontWeight::Bold);
    EXPECT_DOUBLE_EQ(field->font().pointSize(), 15);
    EXPECT_EQ(field->backgroundColor(), platform::Color::clear());
}

TEST_F(SharedFunctionsTest, TextViewFactoryMakesTheFormsTextArea) {
    struct AreaDelegate final : platform::TextViewDelegate {};
    auto delegate = std::make_shared<AreaDelegate>();
    auto view = core::createTextView(delegate);
    // The factory takes no frame and leaves it empty, so the caller has to size the view.
    EXPECT_EQ(view->frame(), Rect());
    EXPECT_EQ(view->delegate(), delegate);
    EXPECT_EQ(view->textColor(), platform::Color::black());
    EXPECT_EQ(view->font().familyName(), "Arial");
    EXPECT_DOUBLE_EQ(view->font().pointSize(), 16);
    EXPECT_EQ(view->backgroundColor(), platform::Color::clear());
    EXPECT_TRUE(view->isScrollEnabled());
    EXPECT_TRUE(view->clipsToBounds());
    EXPECT_EQ(view->autoresizingMask(), platform::AutoresizingMask::FlexibleHeight);
    EXPECT_DOUBLE_EQ(view->layer()->borderWidth(), 1);
    EXPECT_EQ(view->layer()->borderColor(), platform::Color::lightGray());
}
