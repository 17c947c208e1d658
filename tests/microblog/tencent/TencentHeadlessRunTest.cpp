// A Tencent account as a new user opens it in the built program, against the sample site with
// the stand-in's scripted login: 政务微博, a Tencent row, the login, the timeline, a tweet's
// detail with its relays and comments; a second start needs no login. Screenshots go to the
// build folder's "screenshots" folder.

#include <string>

#include <gtest/gtest.h>

#include "tests/support/HeadlessAppRun.h"
#include "tests/support/HeadlessSiteRunFixture.h"
#include "tools/devserver/TencentService.h"

using namespace platform;
using testing_support::allViews;
using testing_support::showsText;

namespace {

class TencentHeadlessRunTest : public testing_support::HeadlessSiteRunFixture {};

TEST_F(TencentHeadlessRunTest, TimelineDetailAndNoSecondLogin) {
    site().tencent().setInstantLogin(true);
    const std::string open =
        "wait-idle 10\n"
        "tap-tag 1003\n"
        "wait-idle 10\n"
        "wait 1\n"
        "tap-tag 101\n"
        "wait-idle 10\n"
        "wait 2\n";
    ASSERT_EQ(
        run(open + "shot " + shots + "/tencent-timeline.png\n" + "dump " + shots +
            "/tencent-timeline.json\n" + "tap 60 130\n" + "wait-idle 10\n" + "wait 2\n" + "shot " +
            shots + "/tencent-detail.png\n" + "dump " + shots + "/tencent-detail.json\n"),
        0)
        << log();
    const Value timeline = dump("tencent-timeline.json");
    EXPECT_TRUE(hasController(timeline, "TCWeiboVC"));
    EXPECT_FALSE(hasController(timeline, "TCWBLoginViewController"));
    EXPECT_TRUE(showsText(allViews(timeline), "分享"));
    EXPECT_TRUE(timeline["alerts"].list().empty());
    const Value detail = dump("tencent-detail.json");
    EXPECT_TRUE(hasController(detail, "TCweiboDetialVC"));
    EXPECT_TRUE(showsText(allViews(detail), "微博详情"));
    EXPECT_EQ(requestLog().entriesForPath("/cgi-bin/oauth2/authorize").size(), 1u);
    EXPECT_GE(requestLog().entriesForPath("/api/t/re_list").size(), 1u);

    // A second start with the same folders: the stored login, no login page.
    ASSERT_EQ(run(open + "dump " + shots + "/tencent-timeline-again.json\n"), 0) << log();
    const Value again = dump("tencent-timeline-again.json");
    EXPECT_TRUE(hasController(again, "TCWeiboVC"));
    EXPECT_EQ(requestLog().entriesForPath("/cgi-bin/oauth2/authorize").size(), 1u);
    EXPECT_EQ(requestLog().entriesForPath("/api/statuses/user_timeline").size(), 2u);
}

}  // namespace
