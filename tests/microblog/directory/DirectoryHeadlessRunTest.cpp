// The government directory as a user opens it from the home grid in the built program, against
// the sample site: its rows with their service buttons, a Tencent row's button opening the
// account timeline (its login first), and a Sina account's timeline with a post's detail, its
// comments, follow and unfollow, a repost and a comment typed in; screenshots go to the build
// folder's "screenshots" folder.

#include <algorithm>
#include <mutex>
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

TEST_F(DirectoryHeadlessRunTest, ASinaPostOpensWithItsCommentsAndTakesARepostAndAComment) {
    devserver::SinaService& sina = site().sina();
    sina.setInstantLogin(true);
    const std::string account = site().microblog().sina.authors.front().key;
    std::int64_t postId = 0;
    {
        std::lock_guard lock(sina.mutex_);
        for (const auto& post : sina.content_.posts)
            if (post.author == account && post.repostOf == 0 && post.id > postId)
                postId = post.id;
        const std::string resident = sina.content_.authors.back().key;
        sina.commented_.push_back({sina.nextId_++, postId, resident, "第一条评论", 1700000000});
    }
    const std::string typed = "&=+%";
    auto step = [&](const std::string& name) {
        return "wait-idle 10\nwait 1\nwait-idle 10\nshot " + shots + "/" + name + ".png\ndump " +
               shots + "/" + name + ".json\n";
    };
    const std::string back = "tap 27 42\nwait-idle 10\nwait 1\n";
    const std::string script =
        "wait-idle 10\ntap-tag 1003\nwait-idle 10\nwait 1\ntap-tag 100\nwait-idle 10\nwait 3\n" +
        // The newest post's row opens its detail with its comments.
        std::string("tap 150 80\n") + step("sina-detail") +
        // Follow, then unfollow.
        "tap-text 关注\n" + step("sina-detail-followed") + "tap-text 取消关注\n" +
        step("sina-detail-unfollowed") +
        // A pull up past the end asks for the comments again.
        "drag 160 500 160 150 0.4\n" + step("sina-detail-pulled") +
        // The repost composer, with a text typed in.
        "tap-text 转发\nwait-idle 10\nwait 1\ntype " + typed + "\n" + step("sina-repost") +
        "tap-text 提交\nwait-idle 10\nwait 1\n" + step("sina-reposted") +
        "alert-tap 0\nwait-idle 10\nwait 1\n" + back +
        // The timeline's 评论 on that row, with the same text.
        "tap-text 评论\nwait-idle 10\nwait 1\ntype " + typed + "\ntap-text 提交\nwait-idle 10\n" +
        "wait 1\nalert-tap 0\nwait-idle 10\nwait 1\n" +
        // The detail again shows the new comment.
        "tap 150 80\n" + step("sina-detail-commented") + back + step("sina-detail-left");
    ASSERT_EQ(run(script), 0) << log();

    const Value detail = dump("sina-detail.json");
    EXPECT_TRUE(hasController(detail, "WRVDetailStatusVC"));
    auto views = allViews(detail);
    for (const char* text : {"第一条评论", "关注", "转发"})
        EXPECT_TRUE(showsText(views, text)) << text;
    EXPECT_TRUE(showsText(allViews(dump("sina-detail-followed.json")), "取消关注"));
    EXPECT_TRUE(showsText(allViews(dump("sina-detail-unfollowed.json")), "关注"));
    EXPECT_TRUE(showsText(allViews(dump("sina-repost.json")), "转发微博"));
    EXPECT_TRUE(showsText(allViews(dump("sina-detail-commented.json")), typed));
    const Value left = dump("sina-detail-left.json");
    EXPECT_TRUE(hasController(left, "ProfileVC"));
    EXPECT_FALSE(hasController(left, "WRVDetailStatusVC"));

    // The comments were asked for on each opening and on the pull; the follow and unfollow
    // went out once each; the typed text arrived exactly, as a repost and as a comment.
    const std::string id = std::to_string(postId);
    const auto asked = requestLog().entriesForPath("/2/comments/show.json");
    EXPECT_EQ(std::count_if(asked.begin(), asked.end(),
                            [&](const auto& r) { return r.queryValue("id") == id; }),
              3);
    EXPECT_EQ(requestLog().entriesForPath("/2/friendships/create.json").size(), 1u);
    EXPECT_EQ(requestLog().entriesForPath("/2/friendships/destroy.json").size(), 1u);
    std::lock_guard lock(sina.mutex_);
    ASSERT_FALSE(sina.posted_.empty());
    EXPECT_EQ(sina.posted_.back().text, typed);
    EXPECT_EQ(sina.posted_.back().repostOf, postId);
    EXPECT_EQ(sina.following_.count(account), 0u);
    ASSERT_EQ(sina.commented_.size(), 2u);
    EXPECT_EQ(sina.commented_.back().text, typed);
    EXPECT_EQ(sina.commented_.back().postId, postId);
}

}  // namespace
