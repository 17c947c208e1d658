// Scripted headless runs of the built application (the `district` program of the build folder)
// against an in-process weather service: the dumps of the view tree show the home screen as
// the user meets it, and a side-menu row switching features.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "tests/support/DevServerFixture.h"
#include "tests/support/HeadlessAppRun.h"
#include "tests/support/SampleSiteFixture.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/devserver/SampleSite.h"

using namespace platform;
using testing_support::allViews;
using testing_support::showsText;

namespace {

constexpr const char* kWeather =
    R"({"weatherinfo":{"city":"云溪","temp1":"12℃","temp2":"20℃","weather":"多云"}})";

class HeadlessRunTest : public testing_support::DevServerFixture {
  protected:
    void SetUp() override {
        DevServerFixture::SetUp();
        server().route("GET", "/data/cityinfo/101990101.html",
                       [](const devserver::Request&, devserver::Response& r) {
                           r.setContent(kWeather, "text/html; charset=utf-8");
                           r.chunkSize = 16;
                       });
    }

    // Runs the program with `script` on the 320 x 568 screen; answers its exit status.
    int run(const std::string& script) {
        Dictionary settings = testing_support::headlessSettings(baseUrl());
        settings.set("forum_account_username", Value(std::string("user")));
        return testing_support::runHeadless(folder.path(), settings, script);
    }

    Value dump(const std::string& name) {
        auto text = readFile(folder.path() + "/" + name);
        EXPECT_TRUE(text) << name;
        return text ? parseJson(*text).value : Value();
    }

    std::string path(const std::string& name) const { return folder.path() + "/" + name; }

    // The district endpoints of the sample site beside the test's weather answer, so the
    // features that have landed find their lists.
    void serveSampleSite() {
        devserver::SampleSiteOptions options;
        options.dataDir = testing_support::sampleDataFolder();
        options.cacheDir = cache.path();
        auto site = devserver::SampleSite::load(options);
        ASSERT_TRUE(site) << site.error();
        devserver::registerSampleSite(server(), *site);
    }

    testing_support::TemporaryFolder cache;
    testing_support::TemporaryFolder folder;
};

std::optional<Value> viewWithTag(const std::vector<Value>& views, int tag) {
    for (const Value& view : views)
        if (view["tag"].intValue() == tag)
            return view;
    return std::nullopt;
}

std::vector<std::string> controllers(const Value& dump) {
    std::vector<std::string> names;
    for (const Value& c : dump["controllers"].list())
        names.push_back(c.text());
    return names;
}

// The visible view of `cls` whose frame starts at `x`, `y`.
std::optional<Value> viewAt(const std::vector<Value>& views, const std::string& cls, double x,
                            double y) {
    for (const Value& view : views) {
        const List& frame = view["frame"].list();
        if (view["class"].isText() && view["class"].text() == cls && frame.size() == 4 &&
            frame[0].doubleValue() == x && frame[1].doubleValue() == y &&
            !view["hidden"].boolValue())
            return view;
    }
    return std::nullopt;
}

bool hasController(const Value& dump, const std::string& name) {
    for (const Value& c : dump["controllers"].list())
        if (c.text() == name)
            return true;
    return false;
}

TEST_F(HeadlessRunTest, HomeScreenShowsNineButtonsAndTheWeatherThenARowSwitchesFeatures) {
    // The grid, then the service hall, then the side menu dragged open and its "企业微博" row
    // (the sixth, 45 points each under the 50-point header) tapped on the uncovered part.
    const std::string script =
        "wait-idle 10\n"
        "dump " +
        path("home.json") +
        "\n"
        "tap-tag 1002\n"
        "wait-idle 5\n"
        "dump " +
        path("hall.json") +
        "\n"
        "drag 40 300 200 300 0.5\n"
        "wait-idle 5\n"
        // A drawn frame, as a window draws one, lays out the menu's rows before the tap.
        "shot " +
        path("menu.png") +
        "\n"
        "tap 60 317\n"
        "wait-idle 5\n"
        "dump " +
        path("company.json") + "\n";
    ASSERT_EQ(run(script), 0) << readFile(path("log.txt")).valueOr("");

    const Value home = dump("home.json");
    const auto views = allViews(home);
    ASSERT_TRUE(hasController(home, "ViewController"));
    int buttons = 0;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        auto button = viewWithTag(views, 1000 + i);
        if (i >= 9) {
            EXPECT_FALSE(button.has_value());
            continue;
        }
        ASSERT_TRUE(button.has_value());
        ++buttons;
        EXPECT_EQ((*button)["class"], Value("Button"));
        // The grid starts at (15, 80) in the home view, which sits under the status bar.
        const List expected{Value(15.0 + 5 + 100 * (i % 3)), Value(20.0 + 80 + 10 + 110 * (i / 3)),
                            Value(80.0), Value(80.0)};
        const List& frame = (*button)["frame"].list();
        ASSERT_EQ(frame.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_DOUBLE_EQ(frame[k].doubleValue(), expected[k].doubleValue()) << k;
    }
    EXPECT_EQ(buttons, 9);
    EXPECT_TRUE(showsText(views, "云溪"));
    EXPECT_TRUE(showsText(views, "12℃-20℃"));
    EXPECT_TRUE(showsText(views, "多云"));
    EXPECT_TRUE(home["alerts"].list().empty());

    const Value hall = dump("hall.json");
    EXPECT_TRUE(hasController(hall, "RQMenuController"));
    EXPECT_TRUE(showsText(allViews(hall), "服务大厅"));

    const Value company = dump("company.json");
    EXPECT_TRUE(hasController(company, "RQMenuController"));
    EXPECT_TRUE(showsText(allViews(company), "企业微博"));
    EXPECT_FALSE(showsText(allViews(company), "服务大厅"));
}

TEST_F(HeadlessRunTest, EveryGridButtonOpensItsFeatureWhoseMenuButtonAndHomeHeaderWork) {
    serveSampleSite();
    // For each of the nine buttons: open the feature, press the container's menu button (the
    // 55 x 40 bar button at the left of the navigation bar), then the menu's home header (the
    // button under " 首页", tapped by place: the script trims the text's leading space).
    std::string script = "wait-idle 10\n";
    for (int i = 0; i < 9; ++i) {
        const std::string n = std::to_string(i);
        script += "tap-tag " + std::to_string(1000 + i) + "\nwait-idle 10\ndump " +
                  path("feature" + n + ".json") + "\ntap 32 42\nwait-idle 5\ndump " +
                  path("menu" + n + ".json") + "\ntap 60 45\nwait-idle 5\ndump " +
                  path("home" + n + ".json") + "\n";
    }
    ASSERT_EQ(run(script), 0) << readFile(path("log.txt")).valueOr("");

    const std::vector<std::string> gridImages{
        "newscenter.png",         "newarea_impression.png", "servicehall.png",
        "Government_blog.png",    "netSpeaker.png",         "companyInformation.png",
        "Personnel_services.png", "Hightech_newspaper.png", "reading.png"};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const std::string n = std::to_string(i);

        // The feature runs as the root of its own navigation controller inside the container.
        const Value feature = dump("feature" + n + ".json");
        const auto open = controllers(feature);
        ASSERT_EQ(open.size(), 5u);
        EXPECT_EQ(open[1], "ViewController");
        EXPECT_EQ(open[2], "RQMenuController");
        EXPECT_EQ(open[3], "NavigationController");
        const auto featureViews = allViews(feature);
        auto menuButton = viewAt(featureViews, "Button", 5, 22);
        ASSERT_TRUE(menuButton.has_value());
        EXPECT_EQ((*menuButton)["image"], Value("nhomeback_btn.png"));
        EXPECT_TRUE(feature["alerts"].list().empty());

        // The button slid the feature 145 points right, uncovering the menu and its header.
        const Value menu = dump("menu" + n + ".json");
        const auto menuViews = allViews(menu);
        EXPECT_TRUE(viewAt(menuViews, "Button", 150, 22).has_value());
        EXPECT_FALSE(viewAt(menuViews, "Button", 5, 22).has_value());
        EXPECT_TRUE(showsText(menuViews, " 首页"));
        EXPECT_TRUE(showsText(menuViews, "书香阅读"));

        // The header popped the container: home again, every button with its normal image.
        const Value home = dump("home" + n + ".json");
        EXPECT_EQ(controllers(home),
                  (std::vector<std::string>{"NavigationController", "ViewController"}));
        const auto homeViews = allViews(home);
        for (int k = 0; k < 9; ++k) {
            auto button = viewWithTag(homeViews, 1000 + k);
            ASSERT_TRUE(button.has_value()) << k;
            EXPECT_EQ((*button)["image"], Value(gridImages[k])) << k;
        }
    }
}

TEST_F(HeadlessRunTest, TheNewsCentresTabStripSwitchesChannels) {
    serveSampleSite();
    // The tabs by their captions and by their tags (510 + index), as a finger taps them.
    const std::string script = "wait-idle 10\ntap-tag 1000\nwait-idle 10\ndump " +
                               path("news.json") + "\ntap-text 公告公示\nwait-idle 10\ndump " +
                               path("announcements.json") + "\ntap-tag 513\nwait-idle 10\ndump " +
                               path("departments.json") + "\ntap-text 头条\nwait-idle 10\ndump " +
                               path("headlines.json") + "\n";
    ASSERT_EQ(run(script), 0) << readFile(path("log.txt")).valueOr("");

    std::vector<std::string> topics;
    for (const auto& request :
         requestLog().entriesForPath("/qeltAPI/SelectMessage/newscenter.ashx"))
        topics.push_back(request.queryValue("topTiltle"));
    EXPECT_EQ(topics, (std::vector<std::string>{"区内要闻", "部门公告", "部门动态", "区内要闻"}));
    EXPECT_EQ(requestLog().entriesForPath("/qeltAPI/SelectMessage/newstop.ashx").size(), 2u);

    // The first row of each channel's sample list, and whether the banner shows.
    const std::string district = "云溪高新区上半年实现工业总产值突破六百亿元";
    const std::string announcement = "关于二〇一三年度高新技术企业认定申报工作的通知";
    const std::string department = "经济发展局赴长三角开展招商推介活动";
    struct Step {
        const char* dump;
        const std::string& shown;
        bool banner;
    };
    const Step steps[] = {
        {"news.json", district, true},
        {"announcements.json", announcement, true},
        {"departments.json", department, false},
        {"headlines.json", district, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.dump);
        const Value shot = dump(step.dump);
        EXPECT_TRUE(hasController(shot, "XUSortListViewController"));
        EXPECT_TRUE(shot["alerts"].list().empty());
        const auto views = allViews(shot);
        // The list's rows: the views inside the table (the banner shows top-news titles too).
        std::vector<Value> rows;
        for (const Value& view : views)
            if (view["class"].text() == "TableView" && !view["hidden"].boolValue())
                testing_support::collectViews(view, rows);
        for (const std::string* title : {&district, &announcement, &department})
            EXPECT_EQ(showsText(rows, *title), title == &step.shown) << *title;
        bool bannerShown = false;
        for (const Value& view : views)
            if (view["class"].text() == "MenuScrollview" && !view["hidden"].boolValue())
                bannerShown = true;
        EXPECT_EQ(bannerShown, step.banner);
    }
}

}  // namespace
