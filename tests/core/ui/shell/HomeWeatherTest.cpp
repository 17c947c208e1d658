/*
 * Runs the home screen against a test server and checks its weather line, three labels at the top
 * right for city, temperatures and weather. Each test prepares the answer, the server's switches
 * or the base address first, because showHome starts the request. All but the last then wait for
 * the outcome before looking up labels by position. Bad answers still produce a line with
 * placeholders, a failed connection produces an alert and no line, and a screen released early
 * gets neither.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/net/HttpError.h"
#include "tests/core/ui/shell/HomeScreenFixture.h"
#include "tests/support/ConsoleRecorder.h"

using namespace platform;

namespace {

// The adjacent raw literals join into one JSON text. temp1 "-2℃" and temp2 "8℃" appear as
// "-2℃-8℃": the first hyphen is the minus sign, the second joins the two values.
constexpr const char* kAnswer =
    R"({"weatherinfo":{"city":"北京","cityid":"101010100","temp1":"-2℃","temp2":"8℃",)"
    R"("weather":"晴","img1":"d0.gif","ptime":"08:00"}})";

class HomeWeatherTest : public screentest::HomeScreenTest {
  protected:
    struct Line {
        std::string city, temperatures, weather;
    };
    // The labels are found by position, and the lowest must also be the one the screen reports as
    // its weather label. A failed ASSERT here returns from this helper only, so the calling test
    // goes on.
    void expectLine(const Line& line) {
        auto city = labelAt(250, 44), temperatures = labelAt(250, 34), weather = labelAt(250, 24);
        ASSERT_NE(city, nullptr);
        ASSERT_NE(temperatures, nullptr);
        ASSERT_NE(weather, nullptr);
        EXPECT_EQ(city->text(), line.city);
        EXPECT_EQ(temperatures->text(), line.temperatures);
        EXPECT_EQ(weather->text(), line.weather);
        EXPECT_EQ(weather, home->weatherLabel());
        EXPECT_TRUE(AlertView::shownAlerts().empty());
    }
};

TEST_F(HomeWeatherTest, AnswerShowsCityTemperaturesAndWeatherTopRight) {
    setWeatherAnswer(kAnswer);
    showHome();
    ASSERT_TRUE(waitForWeather());
    expectLine({"北京", "-2℃-8℃", "晴"});
    for (double y : {44.0, 34.0, 24.0}) {
        auto label = labelAt(250, y);
        EXPECT_EQ(label->frame().size, (Size{100, 10}));
        EXPECT_EQ(label->font().pointSize(), 8);
        EXPECT_EQ(label->textColor(), Color::whiteColor());
        EXPECT_EQ(label->backgroundColor(), Color::clear());
    }
    // Showing the screen once must send exactly one weather request.
    EXPECT_EQ(server->log().entriesForPath(screentest::kWeatherPath).size(), 1u);
}

TEST_F(HomeWeatherTest, AnswerSplitOverChunksIsParsedWhole) {
    testing_support::ConsoleRecorder console;
    // Five-byte pieces cut the three-byte characters apart; the slow body keeps them apart.
    setWeatherAnswer(kAnswer, 5);
    server->switches().set(screentest::kWeatherPath, {.slowBodySeconds = 0.3});
    showHome();
    ASSERT_TRUE(waitForWeather());
    expectLine({"北京", "-2℃-8℃", "晴"});
    EXPECT_EQ(home->weatherText(), kAnswer);
    // The text so far went to the console more than once before it was whole.
    const auto lines = console.lines();
    // A console line counts as partial when it is shorter than the answer and equals its
    // beginning, so unrelated output is left out.
    const auto partial = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.size() < std::string(kAnswer).size() &&
               std::string(kAnswer).compare(0, line.size(), line) == 0;
    });
    EXPECT_GE(partial, 2);
}

TEST_F(HomeWeatherTest, BadAnswersStillAddTheLineWithoutAnAlert) {
    struct Case {
        const char* name;
        const char* body;
        Line line;
    };
    // A missing city becomes empty text, other missing values become "(null)", and a JSON null
    // becomes "<null>". Numbers are taken as text, so -2 and 8 give "-2-8".
    const Case cases[] = {
        {"not JSON", "<html><body>502 Bad Gateway</body></html>", {"", "(null)-(null)", "(null)"}},
        {"no weatherinfo", R"({"error":1})", {"", "(null)-(null)", "(null)"}},
        {"city only", R"({"weatherinfo":{"city":"北京"}})", {"北京", "(null)-(null)", "(null)"}},
        {"numbers and null",
         R"({"weatherinfo":{"city":101,"temp1":-2,"temp2":8,"weather":null}})",
         {"101", "-2-8", "<null>"}},
        {"empty", "", {"", "(null)-(null)", "(null)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setWeatherAnswer(c.body);
        showHome();
        ASSERT_TRUE(waitForWeather());
        expectLine(c.line);
        // All three references are dropped so that the next case builds a fresh screen and sends
        // its own request.
        window.reset();
        appNav.reset();
        home.reset();
    }
}

TEST_F(HomeWeatherTest, TransportFailureShowsTheErrorAndNoLine) {
    platform::Settings settings = core::currentSettings();
    // The address must change before showHome; nothing accepts connections on this port, so the
    // request fails in transport rather than with a bad answer.
    settings.weather_base_url =
        "http://127.0.0.1:" + std::to_string(devserver::Server::refusedPort());
    core::setCurrentSettings(settings);
    showHome();
    ASSERT_TRUE(waitForWeather());
    const auto alerts = AlertView::shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, describe(HttpErrorCode::ConnectionFailed));
    EXPECT_FALSE(alerts[0].message.empty());
    EXPECT_EQ(alerts[0].buttonTitles, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(labelAt(250, 24), nullptr);
    EXPECT_EQ(home->weatherLabel(), nullptr);
}

TEST_F(HomeWeatherTest, ScreenThatWentAwayHearsNoAnswer) {
    setWeatherAnswer(kAnswer);
    server->switches().set(screentest::kWeatherPath, {.delaySeconds = 0.3});
    showHome();
    // A weak pointer does not keep the screen alive, so its expiry proves that the pending request
    // holds no owning reference either.
    std::weak_ptr<core::ViewController> gone = home;
    window.reset();
    appNav.reset();
    home.reset();
    EXPECT_TRUE(gone.expired());
    // The answer would arrive now; nothing is left to take it, and nothing fails.
    waitUntil([] { return false; }, 0.6);
    // The wait's condition is never true, so it lasts its full 0.6 s, twice the server's delay of
    // 0.3 s.
    EXPECT_TRUE(AlertView::shownAlerts().empty());
}

}  // namespace
