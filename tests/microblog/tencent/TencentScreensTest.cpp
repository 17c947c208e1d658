// The Tencent account timeline, its reply screen and the tweet detail against the stand-in:
// no login with a stored token, the timeline rows, the failure alert, the reply's 140/141
// boundary, fields in order and answers, and the detail's header and next pages.

#include <gtest/gtest.h>

#include "microblog/tencent/TCWeiboVC.h"
#include "microblog/tencent/TCweiboDetialVC.h"
#include "microblog/tencent/Tweet.h"
#include "microblog/tencent/WeiboCell.h"
#include "microblog/tencent/commentWeiboVCViewController.h"
#include "platform/tencent/TCWBComposeViewController.h"
#include "platform/ui/DrawingPreparation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "tests/microblog/tencent/TencentScreenFixture.h"

namespace {

using microblog::commentWeiboVCViewController;
using microblog::TCweiboDetialVC;
using microblog::TCWeiboVC;

class TencentScreensTest : public TencentScreenTest {
  protected:
    std::shared_ptr<TCWeiboVC> openTimeline(std::string account = "yx_g02") {
        auto screen = std::make_shared<TCWeiboVC>("高新区发布", std::move(account));
        nav->pushViewController(screen, false);
        settle(0.05);
        return screen;
    }
    std::shared_ptr<commentWeiboVCViewController> openReply(const std::string& pid) {
        auto reply = std::make_shared<commentWeiboVCViewController>();
        nav->pushViewController(reply, false);
        // pid may be set after the push, as long as it is there before sure() sends the reply.
        reply->pid = pid;
        settle(0.05);
        return reply;
    }
    std::string firstTweetId() const {
        return std::to_string(site().microblog().tencent.posts.front().id);
    }
};

TEST_F(TencentScreensTest, AStoredTokenLoadsTheTimelineWithoutALogin) {
    signIn();
    auto screen = openTimeline();
    EXPECT_FALSE(nav->modalViewController());
    ASSERT_TRUE(waitUntil([&] { return !screen->listArray().empty(); }));
    // Fewer than the 30 asked for below, so the whole sample account fits in one page.
    EXPECT_EQ(screen->listArray().size(), 24u);
    auto sent = requestLog().entriesForPath("/api/statuses/user_timeline");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("fopenid"), "yx_g02");
    EXPECT_EQ(sent[0].queryValue("reqnum"), "30");
    auto& table = *screen->tableView();
    EXPECT_EQ(table.numberOfRowsInSection(0), 24);
    auto cell = std::dynamic_pointer_cast<microblog::WeiboCell>(
        screen->tableViewCellForRowAtIndexPath(table, {0, 0}));
    ASSERT_TRUE(cell);
    const auto& first = screen->listArray()[0].dictionary();
    EXPECT_EQ(cell->idString, microblog::tweet::text(first, "id"));
    // Row 24 is one past the last of 24 tweets. The height call must still answer, with 1, and not
    // read past the end of the list.
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(table, {0, 24}), 1);

    // 评论 opens the reply screen for that tweet.
    cell->comment();
    auto reply = std::dynamic_pointer_cast<commentWeiboVCViewController>(nav->topViewController());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->pid, cell->idString);
    nav->popViewControllerAnimated(false);

    // A row opens its detail.
    screen->tableViewDidSelectRowAtIndexPath(table, {0, 0});
    auto detail = std::dynamic_pointer_cast<TCweiboDetialVC>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->detialdict(), first);
}

TEST_F(TencentScreensTest, ShareSendsTheTweetsPictureOrTheLogoThroughTheComposeScreen) {
    signIn();
    auto screen = openTimeline();
    ASSERT_TRUE(waitUntil([&] { return !screen->listArray().empty(); }));
    auto& table = *screen->tableView();
    // -1 means not found. The loop runs to the end and overwrites, so each variable ends as the
    // last row of its kind, and the sample needs at least one of both.
    int withPicture = -1, without = -1;
    for (int row = 0; row < static_cast<int>(screen->listArray().size()); ++row) {
        const auto& item = screen->listArray()[static_cast<size_t>(row)].dictionary();
        bool picture = microblog::tweet::firstPicture(item).has_value();
        (picture ? withPicture : without) = row;
    }
    ASSERT_GE(withPicture, 0);
    ASSERT_GE(without, 0);
    for (int row : {withPicture, without}) {
        auto cell = std::dynamic_pointer_cast<microblog::WeiboCell>(
            screen->tableViewCellForRowAtIndexPath(table, {0, row}));
        ASSERT_TRUE(cell);
        // A hidden picture view means the tweet has no picture, and the logo is expected in its
        // place. The expectation is fixed before share() is called.
        platform::ImagePtr expected = cell->commentImage->isHidden()
                                          ? platform::Image::imageNamed("logo.png")
                                          : cell->commentImage->image();
        ASSERT_TRUE(expected);
        auto alerts = platform::AlertView::shownAlerts().size();
        cell->share();
        ASSERT_TRUE(waitUntil([&] { return screen->modalViewController() != nullptr; }));
        auto compose = std::dynamic_pointer_cast<platform::TCWBComposeViewController>(
            screen->modalViewController());
        ASSERT_TRUE(compose);
        // The result is dropped: the call is there so that the view exists before its text view
        // and preview are read.
        compose->view();
        EXPECT_EQ(compose->textView()->text(), cell->content->text());
        EXPECT_EQ(compose->preview()->image(), expected);
        compose->send();
        ASSERT_TRUE(waitUntil([&] { return alertsSince(alerts).size() == 1; }));
        EXPECT_EQ(alertsSince(alerts)[0].message, microblog::WeiboCell::kSent);
        // Both rows go to the picture endpoint, because the logo is sent as the picture when the
        // tweet has none.
        EXPECT_EQ(requestLog().last()->path, "/api/t/add_pic");
        // The next round waits for a modal screen to appear, and one left over from this round
        // would satisfy that wait at once.
        settle();
    }
}

TEST_F(TencentScreensTest, WithoutATokenTheLoginComesFirstAndAFailureIsAnAlert) {
    tencent().setInstantLogin(true);
    auto screen = openTimeline();
    ASSERT_TRUE(waitUntil([&] { return !screen->listArray().empty(); }));
    EXPECT_EQ(requestLog().entriesForPath("/cgi-bin/oauth2/authorize").size(), 1u);
    EXPECT_TRUE(engine->isLoggedIn());

    nav->popViewControllerAnimated(false);
    auto alerts = platform::AlertView::shownAlerts().size();
    tencent().setApiError(std::pair{4, 6});
    auto failing = openTimeline("yx_g03");
    ASSERT_TRUE(waitUntil([&] { return alertsSince(alerts).size() == 1; }));
    auto shown = alertsSince(alerts)[0];
    EXPECT_EQ(shown.title, platform::kTCWBApiErrorDomain);
    // The message is the second number of the pair set above, as text: {4, 6} gives "6".
    EXPECT_EQ(shown.message, "6");
    EXPECT_EQ(shown.buttonTitles, std::vector<std::string>{"确定"});
    EXPECT_TRUE(failing->listArray().empty());
}

TEST_F(TencentScreensTest, TheReplyChecksItsLengthAndSendsItsFieldsInOrder) {
    std::string token = signIn();
    auto reply = openReply(firstTweetId());
    auto alerts = platform::AlertView::shownAlerts().size();
    auto& text = *reply->textView();

    // Two refusals in a row: no text at all, then 141 units, one over the limit. Both must be
    // decided before anything is sent, which the empty log below confirms.
    reply->sure();
    text.setText(std::string(141, 'a'));
    reply->sure();
    auto refused = alertsSince(alerts);
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].title, commentWeiboVCViewController::kEmpty);
    EXPECT_EQ(refused[1].title, commentWeiboVCViewController::kTooLong);
    EXPECT_TRUE(requestLog().entriesForPath("/api/t/reply").empty());

    // 140 units (a Chinese character is one) go out, in the nine fields' order.
    std::string reply140;
    // 140 of these characters are 420 bytes in UTF-8, so a limit counted in bytes would wrongly
    // refuse them.
    for (int i = 0; i < 140; ++i)
        reply140 += "好";
    text.setText(reply140);
    reply->sure();
    // There is no wait here: sure() returns only after the exchange is over, so the log and the
    // alerts can be read at once.
    auto posted = requestLog().entriesForPath("/api/t/reply");
    ASSERT_EQ(posted.size(), 1u);
    devserver::TextPairs expected{
        {"access_token", token},    {"openid", engine->openId()},
        {"clientip", engine->ip()}, {"oauth_consumer_key", options().tencentAppKey},
        {"oauth_version", "2.a"},   {"scope", "all"},
        {"format", "json"},         {"content", reply140},
        {"reid", firstTweetId()}};
    EXPECT_EQ(posted[0].formFields(), expected);
    auto done = alertsSince(alerts);
    // The two refusals and this success, since `alerts` still marks the start of the test.
    ASSERT_EQ(done.size(), 3u);
    EXPECT_EQ(done[2].title, commentWeiboVCViewController::kDone);
    // Success empties the text and leaves the screen, whereas a refused reply keeps both.
    EXPECT_EQ(text.text(), "");
    EXPECT_NE(nav->topViewController(), reply);
}

TEST_F(TencentScreensTest, TheReplysAnswersDecideItsMessage) {
    signIn();
    struct Case {
        int status;
        const char* body;
        const char* alert;  // nullptr: none
    };
    // Every status is 200, so the body alone decides. An errcode of 1, an object with no errcode
    // and text that is not JSON all count as refused. The last body is not valid UTF-8 and brings
    // no alert.
    const Case cases[] = {
        {200, R"({"errcode":1})", commentWeiboVCViewController::kRefused},
        {200, R"({"ret":0})", commentWeiboVCViewController::kRefused},
        {200, "not json", commentWeiboVCViewController::kRefused},
        {200, "\xff\xfe", nullptr},
    };
    for (const Case& c : cases) {
        server().route("POST", "/api/t/reply",
                       [c](const devserver::Request&, devserver::Response& response) {
                           // The handler works on its own copy of the case, because the route
                           // stays registered after the loop has moved on.
                           response.status = c.status;
                           response.setContent(c.body, "application/json");
                       });
        auto reply = openReply(firstTweetId());
        // Three spaces are not empty text: they pass the length check and are sent, so the
        // server's answer decides what follows.
        reply->textView()->setText("   ");
        auto alerts = platform::AlertView::shownAlerts().size();
        reply->sure();
        auto shown = alertsSince(alerts);
        if (c.alert) {
            ASSERT_EQ(shown.size(), 1u) << c.body;
            EXPECT_EQ(shown[0].title, c.alert);
        } else {
            EXPECT_TRUE(shown.empty());
        }
        // The text and the screen both stay, so the user can send again without retyping.
        EXPECT_EQ(reply->textView()->text(), "   ");
        EXPECT_EQ(nav->topViewController(), reply);
        nav->popViewControllerAnimated(false);
    }
    // No answer at all.
    switches().set("/api/t/reply", {.closeEarly = true});
    auto reply = openReply(firstTweetId());
    reply->textView()->setText("支持");
    auto alerts = platform::AlertView::shownAlerts().size();
    reply->sure();
    auto shown = alertsSince(alerts);
    ASSERT_EQ(shown.size(), 1u);
    // A connection closed without an answer has a message of its own, apart from kRefused, which
    // is for an answer that did not accept the reply.
    EXPECT_EQ(shown[0].title, commentWeiboVCViewController::kNotSent);
    // The back button leaves without sending and empties the text.
    reply->backToFaController();
    EXPECT_EQ(reply->textView()->text(), "");
}

TEST_F(TencentScreensTest, TheDetailPagesItsRelaysAndCommentsOneRequestAtATime) {
    signIn();
    const auto& post = site().microblog().tencent.posts.front();
    // image and source are null, so only the text adds to the header's height, which is checked
    // below as the text's height plus 68.
    platform::Dictionary item{{"id", std::to_string(post.id)},
                              {"nick", "高新区"},
                              {"text", "新区风光好"},
                              {"image", platform::Value::null()},
                              {"source", platform::Value::null()}};
    auto detail = std::make_shared<TCweiboDetialVC>();
    detail->setDetialdict(item);
    nav->pushViewController(detail, false);
    double t = microblog::tweet::heightForString("新区风光好", 16, 302);
    EXPECT_EQ(detail->myTableView()->tableHeaderView()->frame().height(), 68 + t);
    EXPECT_FALSE(detail->refreshHeaderView());
    ASSERT_TRUE(waitUntil([&] { return detail->commentArray().size() == 10; }));
    auto first = requestLog().entriesForPath("/api/t/re_list").at(0);
    EXPECT_EQ(first.queryValue("flag"), "1");
    // The first page is asked for with pageflag 0 and twitterid 0. Later pages use pageflag 1 and
    // continue from the id and time of the last record held.
    EXPECT_EQ(first.queryValue("pageflag"), "0");
    EXPECT_EQ(first.queryValue("twitterid"), "0");
    EXPECT_EQ(first.queryValue("reqnum"), "10");

    // Two pulls before the answer: one request, for the page after the last record.
    const auto& last = detail->commentArray().back().dictionary();
    // Taken as text now, because the last entry of commentArray will be a different one once the
    // next page has been added.
    std::string lastId = microblog::tweet::text(last, "id");
    std::string lastTime = std::to_string(microblog::tweet::timestamp(last));
    auto before = requestLog().entriesForPath("/api/t/re_list").size();
    detail->getMoreDataMethod();
    detail->getMoreDataMethod();
    ASSERT_TRUE(waitUntil([&] { return detail->commentArray().size() == 20; }));
    auto pages = requestLog().entriesForPath("/api/t/re_list");
    ASSERT_EQ(pages.size(), before + 1);
    EXPECT_EQ(pages.back().queryValue("pageflag"), "1");
    EXPECT_EQ(pages.back().queryValue("twitterid"), lastId);
    EXPECT_EQ(pages.back().queryValue("pagetime"), lastTime);

    // A failed page lets the next pull ask again; past the end nothing more comes.
    tencent().setApiError(std::pair{1, 1});
    detail->getMoreDataMethod();
    // hadGoneNext is true while a page is being fetched and drops when the answer comes, good or
    // bad. It is what holds back a second pull, so a failure that left it set would end paging for
    // good.
    ASSERT_TRUE(waitUntil([&] { return !detail->hadGoneNext(); }));
    tencent().setApiError(std::nullopt);
    detail->getMoreDataMethod();
    ASSERT_TRUE(waitUntil([&] { return detail->commentArray().size() > 20; }));
    // The third page is the last: one more pull still completes, but must leave this count as it
    // is.
    std::size_t all = detail->commentArray().size();
    detail->getMoreDataMethod();
    ASSERT_TRUE(waitUntil([&] { return !detail->hadGoneNext(); }));
    EXPECT_EQ(detail->commentArray().size(), all);
}

}  // namespace

TEST_F(TencentScreensTest, ATimelinesTweetsAreReadiedForDrawingWithoutTheirPictures) {
    signIn();
    auto screen = openTimeline();
    ASSERT_TRUE(waitUntil([&] { return !screen->listArray().empty(); }));
    // Loading the timeline starts preparation of its own, which has to drain first or its leftover
    // steps would add to the 24 counted below.
    ASSERT_TRUE(waitUntil([] { return platform::DrawingPreparation::pending() == 0; }, 5));
    // One step per tweet, none for an entry that is not one; a step's row reads no picture.
    platform::List tweets = screen->listArray();
    // A plain text value where a tweet's dictionary belongs: 25 entries go in and 24 steps come
    // out.
    tweets.push_back(platform::Value("不是一条微博"));
    // Counted after the timeline's own requests, so a picture fetched while the texts are prepared
    // would raise it.
    const auto picturesAsked = requestLog().entries().size();
    microblog::WeiboCell::prepareTexts(tweets);
    // prepareTexts only queues the work. The main loop has not run since, so all 24 steps are
    // still pending.
    EXPECT_EQ(platform::DrawingPreparation::pending(), 24u);
    EXPECT_TRUE(waitUntil([] { return platform::DrawingPreparation::pending() == 0; }, 5));
    EXPECT_EQ(requestLog().entries().size(), picturesAsked);
}
