// The government directory as a user opens it from the home grid in the built program, against
// the sample site: its rows with their service buttons, and a Tencent row's button opening the
// account timeline (its login first); screenshots go to the build folder's "screenshots" folder.

#include <string>

#include <gtest/gtest.h>

#include "tests/support/HeadlessAppRun.h"
#include "tests/support/HeadlessSiteRunFixture.h"
#include "tools/devserver/SinaService.h"

using namespace platform;
using testing_support::allViews;
using testing_support::showsText;

namespace {

class DirectoryHeadlessRunTest : public testing_support::HeadlessSiteRunFixture {};

TEST_F(DirectoryHeadlessRunTest, GovernmentDirectoryListsAccountsAndOpensATencentOne) {
    const std::string script =
        "wait-idle 10\n"
        "tap-tag 1003\n"
        "wait-idle 10\n"
        "wait 1\n"
        "shot " +
        shots +
        "/microblog-directory.png\n"
        "dump " +
        shots +
        "/microblog-directory.json\n"
        "tap-tag 101\n"
        "wait-idle 10\n"
        "wait 1\n"
        "dump " +
        shots + "/microblog-tencent-account.json\n";
    ASSERT_EQ(run(script), 0) << log();

    const Value directory = dump("microblog-directory.json");
    EXPECT_TRUE(hasController(directory, "QKpolicyMicroBolgViewController"));
    const auto views = allViews(directory);
    for (const char* text : {"政务微博", "云溪高新区发布", "云溪高新区管委会"})
        EXPECT_TRUE(showsText(views, text)) << text;
    EXPECT_TRUE(directory["alerts"].list().empty());

    const Value account = dump("microblog-tencent-account.json");
    // Without a stored login the timeline opens with the Tencent login page over it.
    EXPECT_TRUE(hasController(account, "TCWeiboVC"));
    EXPECT_TRUE(hasController(account, "TCWBLoginViewController"));
    EXPECT_TRUE(showsText(allViews(account), "腾讯微博登录"));
}

TEST_F(DirectoryHeadlessRunTest, ASinaAccountLogsInAndShowsItsTimeline) {
    site().sina().setInstantLogin(true);
    const std::string script =
        "wait-idle 10\n"
        "tap-tag 1003\n"
        "wait-idle 10\n"
        "wait 1\n"
        "tap-tag 100\n"
        "wait-idle 10\n"
        "wait 3\n"
        "wait-idle 10\n"
        "shot " +
        shots +
        "/sina-timeline.png\n"
        "dump " +
        shots + "/sina-timeline.json\n";
    ASSERT_EQ(run(script), 0) << log();

    const Value timeline = dump("sina-timeline.json");
    EXPECT_TRUE(hasController(timeline, "ProfileVC"));
    const auto views = allViews(timeline);
    for (const char* text : {"云溪高新区发布", "评论", "转发"})
        EXPECT_TRUE(showsText(views, text)) << text;
    EXPECT_TRUE(timeline["alerts"].list().empty());
}

}  // namespace
