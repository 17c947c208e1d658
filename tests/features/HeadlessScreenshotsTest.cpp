// Headless runs of the built application (the `district` program of the build folder) against
// the sample site: the news centre, the service hall and the talent service as a user opens
// them from the home grid, a row of each opened, with view-tree dumps checked here and
// screenshots written to the build folder's "screenshots" folder for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

// Each test writes one script of taps, waits, shots and dumps, and `run` plays it in the
// application against the server of this test. The checks start only when the program has ended,
// so they see the screens as they were at each "dump" command, read back from JSON files. SetUp
// must have registered the sample site and made the output folder before a script runs. The
// program's folder is new for each test, while the shots and dumps stay in the build folder.
class HeadlessScreenshotsTest : public testing_support::DevServerFixture {
  protected:
    void SetUp() override {
        DevServerFixture::SetUp();
        // A failed ASSERT in the base class only leaves that function, so without this check the
        // code below would go on to use a server that may not have started.
        if (HasFatalFailure())
            return;
        devserver::SampleSiteOptions options;
        options.dataDir = testing_support::sampleDataFolder();
        options.cacheDir = cache.path();
        auto site = devserver::SampleSite::load(options);
        ASSERT_TRUE(site) << site.error();
        devserver::registerSampleSite(server(), *site);
        build = testing_support::districtBuildFolder();
        shots = build + "/screenshots";
        // Makes missing parents too and accepts a folder that is already there. Files of an
        // earlier run stay until they are overwritten, so a dump is only worth reading after the
        // run has succeeded.
        std::filesystem::create_directories(shots);
    }

    // Runs the program with `script` on the 320 x 568 screen; answers its exit status.
    int run(const std::string& script) {
        return testing_support::runHeadless(folder.path(),
                                            testing_support::headlessSettings(baseUrl()), script);
    }

    // Used as the message of a failed run. A missing log gives an empty string, so it never hides
    // the exit status that is being reported.
    std::string log() { return readFile(folder.path() + "/log.txt").valueOr(""); }
    std::string dumpPath(const std::string& name) const { return shots + "/" + name; }
    std::string shotPath(const std::string& name) const { return shots + "/" + name; }
    // A missing file is recorded as a failure, but the test goes on with an empty Value: ASSERT
    // can't be used in a function that returns something. The checks that look for a text or a
    // controller then fail as well.
    Value dump(const std::string& name) {
        auto text = readFile(dumpPath(name));
        EXPECT_TRUE(text) << name;
        return text ? parseJson(*text).value : Value();
    }

    // `cache` serves the sample site and `folder` is the program's own, where its log is read.
    // Both are new for each test, so no run sees what another left behind.
    testing_support::TemporaryFolder cache;
    testing_support::TemporaryFolder folder;
    std::string build;
    std::string shots;
};

// Counts views, not different pictures: the same address shown in two views counts twice. Views
// whose "image" is absent or not a text are passed over.
int countImages(const std::vector<Value>& views, const std::string& part) {
    int count = 0;
    for (const Value& view : views)
        if (view["image"].isText() && view["image"].text().find(part) != std::string::npos)
            ++count;
    return count;
}

// The whole name must match, at any place in the list of controllers.
bool hasController(const Value& dump, const std::string& name) {
    for (const Value& c : dump["controllers"].list())
        if (c.text() == name)
            return true;
    return false;
}

TEST_F(HeadlessScreenshotsTest, NewsCentreShowsTheBannerChannelsRowsAndAnArticle) {
    // Every command ends with a line break. Since the paths are joined in with +, the "\n" that
    // ends a shot or dump command opens the literal after its path; leaving it out would run two
    // commands together.
    const std::string script =
        "wait-idle 10\n"
        "tap-tag 1000\n"
        "wait-idle 10\n"
        "wait 1\n"
        "shot " +
        shotPath("news-centre.png") +
        "\n"
        "dump " +
        dumpPath("news.json") +
        "\n"
        "tap-text 部门动态\n"
        "wait-idle 10\n"
        "wait 1\n"
        "shot " +
        shotPath("news-centre-department.png") +
        "\n"
        "tap 160 300\n"
        "wait-idle 10\n"
        "wait 1\n"
        "shot " +
        shotPath("news-detail.png") +
        "\n"
        "dump " +
        dumpPath("article.json") + "\n";
    // A fatal check, because after a failed run the dumps could be missing or come from an earlier
    // one.
    ASSERT_EQ(run(script), 0) << log();

    const Value news = dump("news.json");
    EXPECT_TRUE(hasController(news, "XUSortListViewController"));
    // This dump was taken before the tap on 部门动态, so the headline and the pictures checked here
    // are those of the channel shown on opening.
    const auto views = allViews(news);
    for (const char* text : {"新闻中心", "头条", "区内要闻", "公告公示", "部门动态"})
        EXPECT_TRUE(showsText(views, text)) << text;
    EXPECT_TRUE(showsText(views, "云溪高新区上半年实现工业总产值突破六百亿元"));
    // Remote pictures in the banner and the rows, not the placeholders.
    EXPECT_GE(countImages(views, "/pictures/banner/"), 1);
    // A lower bound, so that further rows with pictures don't break the test.
    EXPECT_GE(countImages(views, "/pictures/thumb/"), 4);
    EXPECT_TRUE(news["alerts"].list().empty());

    // Opened by a tap at a fixed point in the list of the department channel, so the checks name
    // the screen and not a particular article.
    const Value article = dump("article.json");
    EXPECT_TRUE(hasController(article, "QKnewsDetailViewController"));
    EXPECT_TRUE(showsText(allViews(article), "新闻详情"));
}

TEST_F(HeadlessScreenshotsTest, ServiceHallListsItsItemsAndOpensOne) {
    const std::string script =
        "wait-idle 10\n"
        "tap-tag 1002\n"
        "wait-idle 10\n"
        "shot " +
        shotPath("service-hall.png") +
        "\n"
        "dump " +
        dumpPath("hall.json") +
        "\n"
        "tap-text 企业设立登记办事指南\n"
        "wait-idle 10\n"
        "wait 1\n"
        "shot " +
        shotPath("service-hall-item.png") +
        "\n"
        "dump " +
        dumpPath("item.json") + "\n";
    ASSERT_EQ(run(script), 0) << log();

    const Value hall = dump("hall.json");
    EXPECT_TRUE(hasController(hall, "QKserviceHallViewController"));
    const auto views = allViews(hall);
    EXPECT_TRUE(showsText(views, "服务大厅"));
    EXPECT_TRUE(showsText(views, "企业设立登记办事指南"));
    EXPECT_TRUE(showsText(views, "外资企业设立备案办事指南"));
    EXPECT_TRUE(hall["alerts"].list().empty());

    // The guide's name stands in the list as well, so it is the controller, the 详情 title and the
    // date that show that the item was opened.
    const Value item = dump("item.json");
    EXPECT_TRUE(hasController(item, "QKserviceHallDetailViewController"));
    const auto itemViews = allViews(item);
    EXPECT_TRUE(showsText(itemViews, "详情"));
    EXPECT_TRUE(showsText(itemViews, "企业设立登记办事指南"));
    EXPECT_TRUE(showsText(itemViews, "2013-06-27"));
}

TEST_F(HeadlessScreenshotsTest, TalentServiceFromAVacancyToItsCompanyAndASearch) {
    // Home, 人才服务, 企业招聘, a vacancy, 企业介绍, back, 该企业所有招聘信息, back to the hub;
    // 职位搜索 with a keyword that finds jobs, then with one that finds nothing.
    const std::string back = "tap 27 42\nwait-idle 10\n";
    // Gives the commands that let the screen come to rest and then write its picture and its dump
    // under the same name.
    auto capture = [this](const std::string& name) {
        return "wait-idle 10\nshot " + shotPath(name + ".png") + "\ndump " +
               dumpPath(name + ".json") + "\n";
    };
    // The way through the screens is hub, recruitment, job, company, and back to the job. The drag
    // scrolls the job page up to bring the link to the company's vacancies into reach. From that
    // list three steps back lead over job and recruitment to the hub, where the search starts. The
    // form keeps its keyword when the results are left, so three backspaces remove the three
    // characters of 工程师 before 园丁 is typed.
    const std::string script = "wait-idle 10\ntap-tag 1006\n" + capture("talent-hub") +
                               "tap-text 企业招聘\n" + capture("talent-recruitment") +
                               "tap-text 数字IC设计工程师\n" + capture("talent-job") +
                               "tap 160 555\n" + capture("talent-company") + back +
                               "drag 160 500 160 200 0.5\nwait 1\n"
                               "tap-text 该企业所有招聘信息\n" +
                               capture("talent-company-jobs") + back + back + back +
                               "tap-text 职位搜索\nwait-idle 10\nwait 1\n"
                               "tap 160 141\ntype 工程师\ntap 160 219\n" +
                               capture("talent-search-results") + back +
                               "tap 160 141\nkey backspace\nkey backspace\nkey backspace\n"
                               "type 园丁\ntap 160 219\n" +
                               capture("talent-search-fallback");
    ASSERT_EQ(run(script), 0) << log();

    // One entry for each capture that must show no alert. The search that finds nothing is checked
    // on its own below, as it has to show one.
    const struct {
        const char* dump;
        const char* controller;
        std::vector<std::string> texts;
    } screens[] = {
        {"talent-hub",
         "QKtalentServiceViewController",
         {"人才服务", "企业招聘", "职位搜索", "数据来源“site”（site.example）"}},
        {"talent-recruitment",
         "QKenterpriseRecruitmentViewController",
         {"企业招聘", "云溪云芯微电子有限公司"}},
        {"talent-job",
         "QKJobDetailViewController",
         {"职位详情", "数字IC设计工程师", "工作年限：", "1-3年", "刘女士"}},
        {"talent-company",
         "QKcompanyProfileViewController",
         {"企业介绍", "云溪云芯微电子有限公司", "公司介绍", "模拟IC设计工程师"}},
        {"talent-company-jobs", "QKspecificCompanyViewController", {"芯片验证工程师"}},
        {"talent-search-results", "QKsearchResultViewController", {"Java开发工程师"}},
    };
    for (const auto& screen : screens) {
        // Names the capture in every failure of this round.
        SCOPED_TRACE(screen.dump);
        const Value shown = dump(std::string(screen.dump) + ".json");
        EXPECT_TRUE(hasController(shown, screen.controller));
        const auto views = allViews(shown);
        for (const auto& text : screen.texts)
            EXPECT_TRUE(showsText(views, text)) << text;
        EXPECT_TRUE(shown["alerts"].list().empty());
    }

    const Value fallback = dump("talent-search-fallback.json");
    // A keyword without hits still opens the result screen, filled with other jobs, and the alert
    // tells the user so.
    EXPECT_TRUE(hasController(fallback, "QKsearchResultViewController"));
    EXPECT_TRUE(showsText(allViews(fallback), "数字IC设计工程师"));
    // The alerts are turned back into text and searched as a whole, so the check doesn't depend on
    // how an alert is laid out in the dump. If they can't be written, the empty string holds no
    // match and the check fails.
    EXPECT_NE(writeJson(fallback["alerts"]).value_or("").find("未找到指定技术岗位"),
              std::string::npos);
}

TEST_F(HeadlessScreenshotsTest, DistrictImpressionShowsAlbumsPhotosTheViewerAndAVideo) {
    // Albums and photos are each shot twice under one name, so only the later picture remains. The
    // dump comes after the second shot; taken any earlier, it could miss pictures that are still
    // loading, and the counts below would fall short.
    const std::string script =
        "wait-idle 10\n"
        "tap-tag 1001\n"
        "wait-idle 10\n"
        // Headless, rows are laid out when a frame is drawn: a first shot starts their
        // pictures.
        "shot " +
        shotPath("impression-albums.png") +
        "\n"
        "wait 2\n"
        "shot " +
        shotPath("impression-albums.png") +
        "\n"
        "dump " +
        dumpPath("albums.json") +
        "\n"
        // The first cover (row 0, left).
        "tap 82 160\n"
        "wait-idle 10\n"
        // Headless, rows are laid out when a frame is drawn: a first shot starts their
        // pictures.
        "shot " +
        shotPath("impression-photos.png") +
        "\n"
        "wait 2\n"
        "shot " +
        shotPath("impression-photos.png") +
        "\n"
        "dump " +
        dumpPath("photos.json") +
        "\n"
        // The first photo, full screen.
        "tap 160 140\n"
        "wait-idle 10\n"
        "wait 1\n"
        "shot " +
        shotPath("impression-viewer.png") +
        "\n"
        "dump " +
        dumpPath("viewer.json") +
        "\n"
        "tap 160 284\n"
        "wait 1\n"
        "dump " +
        dumpPath("viewer-closed.json") +
        "\n"
        // Back to the albums, then the videos.
        "tap 30 42\n"
        "wait-idle 10\n"
        "wait 1\n"
        "tap-text 视频\n"
        "wait-idle 10\n"
        "wait 1\n"
        "shot " +
        shotPath("impression-videos.png") +
        "\n"
        "dump " +
        dumpPath("videos.json") +
        "\n"
        "tap-text 云溪高新区形象宣传片\n"
        "wait-idle 20\n"
        "wait 4\n"
        "shot " +
        shotPath("impression-video.png") +
        "\n"
        "dump " +
        dumpPath("video.json") + "\n";
    ASSERT_EQ(run(script), 0) << log();

    const Value albums = dump("albums.json");
    EXPECT_TRUE(hasController(albums, "QKnewImpressionViewController"));
    const auto albumViews = allViews(albums);
    for (const char* text : {"新区印象", "相册", "视频", "软件园风光", "14张"})
        EXPECT_TRUE(showsText(albumViews, text)) << text;
    EXPECT_GE(countImages(albumViews, "/pictures/album/"), 4);
    EXPECT_TRUE(albums["alerts"].list().empty());

    const Value photos = dump("photos.json");
    EXPECT_TRUE(hasController(photos, "albumViewController"));
    EXPECT_TRUE(showsText(allViews(photos), "软件园风光"));
    // Only addresses of photos count here, so album covers can't make up the number.
    EXPECT_GE(countImages(allViews(photos), "/pictures/photo/"), 2);

    const auto viewer = allViews(dump("viewer.json"));
    // The viewer is known by the class of its view, as it is looked for among the views and not
    // the controllers.
    auto isBrowser = [](const Value& v) { return v["class"].text() == "ImageBrowser"; };
    EXPECT_TRUE(std::any_of(viewer.begin(), viewer.end(), isBrowser));
    // The tap at 160, 284, the middle of the 320 x 568 screen, has closed the viewer. A missing
    // dump would also hold no such view, but `dump` reports that as a failure itself.
    const auto closed = allViews(dump("viewer-closed.json"));
    EXPECT_FALSE(std::any_of(closed.begin(), closed.end(), isBrowser));

    const auto videos = allViews(dump("videos.json"));
    EXPECT_TRUE(showsText(videos, "云溪高新区形象宣传片"));
    EXPECT_TRUE(showsText(videos, "云溪软件园：创新的沃土"));

    const Value video = dump("video.json");
    EXPECT_TRUE(hasController(video, "QKplayMovieViewController"));
    const auto videoViews = allViews(video);
    EXPECT_TRUE(std::any_of(videoViews.begin(), videoViews.end(),
                            [](const Value& v) { return v["class"].text() == "MoviePlayerView"; }));
    // The player view alone doesn't prove that anything plays. The server runs in the test and
    // logs what the program asks for, so an entry here shows that the player went on to fetch the
    // playlist.
    EXPECT_FALSE(
        server().log().entriesForPath("/player/getM3U8/vid/yx2013promo/type/mp4/v.m3u8").empty());
}

}  // namespace
