// The Sina post detail against the stand-in: the header's heights for the kinds of post, the
// comments on appearance and again on every pull up, comment rows, follow and unfollow with the
// bar button's title, answers for another post or another account dropped, the composer, the
// author's button, a picture tap, and a screen that goes before its answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/ui/widgets/ImageBrowser.h"
#include "core/ui/widgets/KVNetDataCacheManager.h"
#include "microblog/sina/AddCommentVC.h"
#include "microblog/sina/Comment.h"
#include "microblog/sina/ProfileVC.h"
#include "microblog/sina/SinaRequestType.h"
#include "microblog/sina/Status.h"
#include "microblog/sina/WRVCommentCell.h"
#include "microblog/sina/WRVDetailStatusVC.h"
#include "microblog/sina/WRVStatusBarAlertWindow.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "tests/microblog/sina/SinaScreenFixture.h"

namespace {

using namespace platform;
using microblog::Comment;
using microblog::SinaRequestType;
using microblog::Status;
using microblog::WRVDetailStatusVC;

constexpr const char* kCommentsPath = "/2/comments/show.json";

// 4 by 4 pixels, so its width tells it from the 8 by 8 picture that the viewer test delivers
// later.
ImagePtr smallPicture() {
    ImageContext context({4, 4});
    return context.image();
}

// A result of the facade: `name` with `object`, for the request of `type` with `parameters`.
void answer(const char* name, Value object, SinaRequestType type,
            std::initializer_list<std::pair<const char*, std::string>> parameters) {
    // The request travels with the notification, and the screen compares its type and parameters
    // with its own post or author to decide whether the answer is meant for it. Tests read the
    // screen right after this call, so they rely on the post reaching observers before it returns.
    Dictionary request;
    request.set("requestType", static_cast<int>(type));
    for (const auto& [key, value] : parameters)
        request.set(key, value);
    NotificationCenter::defaultCenter().post(name, std::move(object), request);
}

// 0 means done: the follow tests expect result(0) to change the title and result(1) to change
// nothing.
Dictionary result(int done) {
    Dictionary out;
    out.set("result", done);
    return out;
}

class DetailTest : public SinaScreenTest {
  protected:
    void SetUp() override {
        SinaScreenTest::SetUp();
        signIn();
        const auto& content = site().microblog().sina;
        // The sample post with the most comments, and its author.
        std::map<std::int64_t, int> counts;
        for (const auto& comment : content.comments)
            ++counts[comment.postId];
        // With no comments max_element would return end(), which is dereferenced below. A fatal
        // failure in SetUp also keeps the test body from running.
        ASSERT_FALSE(counts.empty());
        // max_element keeps the first of equals and the map is ordered by id, so a tie goes to the
        // lowest post id and the choice is the same on every run.
        postId = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                     return a.second < b.second;
                 })->first;
        sampleComments = counts[postId];
        const auto* post = content.post(postId);
        ASSERT_TRUE(post);
        authorKey = post->author;
        authorNick = content.author(authorKey)->nick;
    }

    // The sample post as the client reads it, with the author's `following`.
    std::shared_ptr<Status> samplePost(bool following = false) {
        // The author's key is spliced in without quotes, so it has to be a number. The
        // comments_count of 1 gives way to the total from the answer, while the 4 reposts stay and
        // appear in the count label.
        return record(
            R"({"id": )" + std::to_string(postId) +
            R"(, "text": "样例", "comments_count": 1, "reposts_count": 4, "user": {"id": )" +
            authorKey + R"(, "screen_name": ")" + authorNick + R"(", "following": )" +
            (following ? "true" : "false") + "}}");
    }

    // The final true marks the screen as opened from a profile, which makes the author's button go
    // back and not open a new timeline. The picture serves the post and its repost alike.
    std::shared_ptr<WRVDetailStatusVC> open(const std::shared_ptr<Status>& status,
                                            const ImagePtr& picture = nullptr) {
        auto screen = WRVDetailStatusVC::detail(status, nullptr, picture, true);
        push(screen);
        return screen;
    }
    // The list has no value until the first answer. Waiting for an exact size works only when the
    // size changes; if the list already has that many comments this returns at once, before a new
    // answer.
    bool commentsArrive(const WRVDetailStatusVC& screen, size_t count) {
        return waitUntil(
            [&] { return screen.commentArr() && screen.commentArr()->size() == count; });
    }
    // Gives the post ids in log order, so its size is also the number of comment requests made so
    // far.
    std::vector<std::string> commentRequests() {
        std::vector<std::string> ids;
        for (const auto& r : requestLog().entriesForPath(kCommentsPath))
            ids.push_back(r.queryValue("id"));
        return ids;
    }
    void addStandInComment(const std::string& text) {
        auto& service = sina();
        std::lock_guard lock(service.mutex_);
        service.commented_.push_back({service.nextId_++, postId, authorKey, text, 1700000000});
    }

    std::int64_t postId = 0;
    int sampleComments = 0;
    std::string authorKey;
    std::string authorNick;
};

TEST_F(DetailTest, TheHeaderFitsThePictureAndTheRepostBox) {
    const std::string user = R"("user": {"id": 1, "screen_name": "甲"})";
    const std::string long_text(300, 'a');
    struct Case {
        const char* name;
        std::string json;
        // These say which parts must be visible, and the same flags choose the offsets expected
        // below.
        bool picture, repost, repostPicture;
    };
    const Case cases[] = {
        {"text only", R"({"id": 1, "text": "只有文字", )" + user + "}", false, false, false},
        {"own picture",
         R"({"id": 1, "text": ")" + long_text +
             R"(", "thumbnail_pic": "http://p.invalid/a.jpg", )" + user + "}",
         true, false, false},
        {"repost",
         R"({"id": 1, "text": "转", )" + user +
             R"(, "retweeted_status": {"id": 2, "text": "原文", "user": {"id": 3,
                       "screen_name": "乙"}}})",
         false, true, false},
        {"repost with a picture",
         R"({"id": 1, "text": "转", )" + user + R"(, "retweeted_status": {"id": 2, "text": ")" +
             long_text + R"(", "thumbnail_pic": "http://p.invalid/r.jpg",
             "user": {"id": 3, "screen_name": "乙"}}})",
         false, true, true},
    };
    // Every case gets this picture, even the one with text only, so a hidden image view shows that
    // visibility follows the thumbnail in the record and not the picture passed in.
    const ImagePtr picture = smallPicture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open(record(c.json), picture);
        const Rect text = screen->contentTF()->frame();
        // The text view is as tall as its content, so its lower edge is the base for everything
        // placed under it.
        EXPECT_DOUBLE_EQ(text.size.height, screen->contentTF()->contentSize().height);
        EXPECT_GT(text.size.height, 0);
        const double textEnd = text.origin.y + text.size.height;
        const Rect box = screen->retwitterMainV()->frame();
        const double repostText = screen->retwitterTF()->frame().size.height;
        const double header = screen->headerView()->frame().size.height;

        EXPECT_EQ(screen->contentImageV()->isHidden(), !c.picture);
        EXPECT_EQ(screen->retwitterMainV()->isHidden(), !c.repost);
        EXPECT_EQ(screen->retwitterImageV()->isHidden(), !c.repostPicture);
        EXPECT_EQ(screen->tableView()->tableHeaderView(), screen->headerView());
        if (c.picture) {
            // The picture overlaps the text view by 5. With text ending at y 80 it covers 75 to
            // 175, while the repost box starts at 180.
            EXPECT_DOUBLE_EQ(screen->contentImageV()->frame().origin.y, textEnd - 5);
            EXPECT_DOUBLE_EQ(screen->contentImageV()->frame().size.height, 100);
            EXPECT_EQ(screen->contentImageV()->image(), picture);
        }
        // Holds for a hidden box too: its origin still marks where the content above it ends.
        EXPECT_DOUBLE_EQ(box.origin.y, textEnd + (c.picture ? 100 : 0));
        if (c.repost) {
            EXPECT_DOUBLE_EQ(screen->retwitterTF()->frame().origin.x, 10);
            // A repost text 40 high gives a box of 50, or 150 with a picture.
            EXPECT_DOUBLE_EQ(box.size.height, repostText + 10 + (c.repostPicture ? 100 : 0));
            // The strip of 27 below the box is where the comment button sits. A box at y 80 with a
            // height of 50 makes a header of 157.
            EXPECT_DOUBLE_EQ(header, box.origin.y + box.size.height + 27);
            // The name is one character of three UTF-8 bytes, so four bytes cover it and the
            // colon.
            EXPECT_EQ(screen->retwitterTF()->text().substr(0, 4), "乙:");
        } else {
            // A hidden box adds no height: with text ending at y 80 and no picture the header is
            // 107.
            EXPECT_DOUBLE_EQ(header, box.origin.y + 27);
        }
        if (c.repostPicture) {
            EXPECT_DOUBLE_EQ(screen->retwitterImageV()->frame().origin.y, repostText);
            EXPECT_EQ(screen->retwitterImageV()->image(), picture);
        }
        EXPECT_DOUBLE_EQ(screen->mainViewBackView()->frame().origin.x, 5);
        EXPECT_DOUBLE_EQ(screen->mainViewBackView()->frame().size.width, 310);
        // The composer's button stays on the header's bottom edge.
        const Rect button = screen->commentButton()->frame();
        EXPECT_LE(button.origin.y + button.size.height, header);
        EXPECT_GE(button.origin.y, header - 27);
        EXPECT_EQ(screen->twitterNameLB()->text(), "甲");
        EXPECT_EQ(screen->title(), "甲");
        // The records of this test carry no counts, and missing counts show as 0.
        EXPECT_EQ(screen->countLB()->text(), "评论:0转发:0");
        // Takes the screen off again, so that each case opens from the root and screens do not
        // pile up.
        nav->popToRootViewControllerAnimated(false);
        settle(0.05);
    }
}

TEST_F(DetailTest, CommentsComeOnAppearanceAndAgainOnEveryPullUp) {
    auto screen = open(samplePost());
    // noticeDown() is true while the loading notice is on show: it comes with the request and goes
    // once the answer has been handled.
    EXPECT_TRUE(noticeDown());
    ASSERT_TRUE(commentsArrive(*screen, static_cast<size_t>(sampleComments)));
    EXPECT_TRUE(waitUntil([] { return !noticeDown(); }));
    // The answer's total is the first count, the post's reposts the second.
    EXPECT_EQ(screen->countLB()->text(), "评论:" + std::to_string(sampleComments) + "转发:4");
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), sampleComments);
    // Appearing again with comments asks nothing.
    screen->viewWillAppear(false);
    // A request that must not happen gives nothing to wait for, so the pause leaves it time to
    // reach the log.
    settle(0.3);
    EXPECT_EQ(commentRequests().size(), 1u);

    // A pull up past the footer asks again; the answer replaces the list.
    addStandInComment("新的评论");
    auto table = screen->tableView();
    // The furthest normal offset is content height minus table height, held at 0 when the rows do
    // not fill the table. The footer's height and 5 more take it past the point that triggers
    // loading: content of 900 in a table of 400 gives 500 plus the footer plus 5.
    table->setContentOffset(
        {0, std::max(0.0, table->contentSize().height - table->frame().size.height) +
                WRVDetailStatusVC::kFooterHeight + 5});
    // The delegate calls come in the order of a real drag, with no coasting after the finger
    // lifts. The load is expected when the drag ends, not while scrolling.
    screen->scrollViewWillBeginDragging(*table);
    screen->scrollViewDidScroll(*table);
    screen->scrollViewDidEndDragging(*table, false);
    EXPECT_TRUE(screen->isLoading());
    ASSERT_TRUE(commentsArrive(*screen, static_cast<size_t>(sampleComments + 1)));
    EXPECT_FALSE(screen->isLoading());
    // The added comment is at the front, so the new answer took the place of the list and was not
    // appended to it.
    EXPECT_EQ(screen->commentArr()->front()->text, "新的评论");
    EXPECT_EQ(screen->countLB()->text(), "评论:" + std::to_string(sampleComments + 1) + "转发:4");

    addStandInComment("再一条");
    // Starts the same load without any drag.
    screen->refresh();
    ASSERT_TRUE(commentsArrive(*screen, static_cast<size_t>(sampleComments + 2)));
    // One request each for appearing, the pull up and refresh(). The second viewWillAppear added
    // none, and all of them ask for the same post.
    EXPECT_EQ(commentRequests(), std::vector<std::string>(3, std::to_string(postId)));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), sampleComments + 2);
}

TEST_F(DetailTest, CommentRowsAreAtLeast66AndGrowWithTheirText) {
    const std::string longText(400, 'w');
    auto shortComment = Comment::commentWithJsonDictionary(
        parseJson(R"({"id": 1, "text": "好", "user": {"id": 2, "screen_name": "丙"}})").value);
    auto longComment = Comment::commentWithJsonDictionary(
        parseJson(R"({"id": 2, "text": ")" + longText + R"(", "user": {"id": 2}})").value);
    EXPECT_DOUBLE_EQ(WRVDetailStatusVC::rowHeight(*shortComment), 66);
    // 233 is the width the text is wrapped to; the cell's label is later checked against the
    // height it gives.
    const double wrapped = WRVDetailStatusVC::cellHeight(longText, 233);
    EXPECT_GT(wrapped, 66);
    // A long row is its wrapped text plus 42, so text of 120 gives 162. The one-character comment
    // would need less and gets the minimum of 66.
    EXPECT_DOUBLE_EQ(WRVDetailStatusVC::rowHeight(*longComment), wrapped + 42);
    EXPECT_DOUBLE_EQ(WRVDetailStatusVC::cellHeight("", 233), 0);

    auto screen = open(samplePost());
    ASSERT_TRUE(commentsArrive(*screen, static_cast<size_t>(sampleComments)));
    List comments{Value(std::static_pointer_cast<Object>(shortComment)),
                  Value(std::static_pointer_cast<Object>(longComment))};
    Dictionary list;
    // The key has to be spelled exactly like this, since it is the one the screen looks up.
    list.set("commentArrary", comments);
    list.set("count", 2);
    // The id must be this post's, or the screen drops the answer and the rows stay as they were.
    answer(microblog::kMMSinaGotCommentList, list, SinaRequestType::CommentList,
           {{"id", std::to_string(postId)}});
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    auto table = screen->tableView();
    // Asks the data source directly, so the row need not be scrolled into view. The pair is
    // section, then row.
    auto cell = std::dynamic_pointer_cast<microblog::WRVCommentCell>(
        screen->tableViewCellForRowAtIndexPath(*table, {0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->contentLB()->text(), longText);
    EXPECT_DOUBLE_EQ(cell->contentLB()->frame().size.height, wrapped);
    EXPECT_DOUBLE_EQ(screen->tableViewHeightForRowAtIndexPath(*table, {0, 1}), wrapped + 42);
    cell = std::dynamic_pointer_cast<microblog::WRVCommentCell>(
        screen->tableViewCellForRowAtIndexPath(*table, {0, 0}));
    EXPECT_EQ(cell->nameLB()->text(), "丙");
    // A row past the end is an empty cell.
    EXPECT_TRUE(screen->tableViewCellForRowAtIndexPath(*table, {0, 5}));
    // The height too has to cope with an index beyond the list: it falls back to the minimum and
    // reads no comment.
    EXPECT_DOUBLE_EQ(screen->tableViewHeightForRowAtIndexPath(*table, {0, 5}), 66);
}

TEST_F(DetailTest, AnswersForAnotherPostAreDropped) {
    auto screen = open(samplePost());
    ASSERT_TRUE(commentsArrive(*screen, static_cast<size_t>(sampleComments)));
    const std::string counts = screen->countLB()->text();
    // This answer will bring as many comments as are already listed, so the size cannot show its
    // arrival. The last wait therefore looks for the second request and for the notice to go.
    screen->refresh();
    ASSERT_TRUE(noticeDown());
    // Before this screen's answer comes, another post's comments and another post's failure
    // arrive; neither changes the list, the counts or the notice.
    auto stranger = Comment::commentWithJsonDictionary(
        parseJson(R"({"id": 9, "text": "别的帖子", "user": {"id": 2}})").value);
    Dictionary list;
    list.set("commentArrary", List{Value(std::static_pointer_cast<Object>(stranger))});
    list.set("count", 99);
    answer(microblog::kMMSinaGotCommentList, list, SinaRequestType::CommentList,
           {{"id", std::to_string(postId + 1)}});
    // A failure is matched by id as well. If it were not, another post's error would take down the
    // notice of a request that is still under way.
    answer(microblog::kMMSinaRequestFailed, Value(), SinaRequestType::CommentList,
           {{"id", std::to_string(postId + 1)}});
    EXPECT_EQ(screen->commentArr()->size(), static_cast<size_t>(sampleComments));
    EXPECT_EQ(screen->countLB()->text(), counts);
    EXPECT_TRUE(noticeDown());
    // Its own answer then comes.
    ASSERT_TRUE(waitUntil([&] { return commentRequests().size() == 2u && !noticeDown(); }));
    EXPECT_EQ(screen->commentArr()->size(), static_cast<size_t>(sampleComments));
}

TEST_F(DetailTest, FollowAndUnfollowRetitleTheBarButton) {
    auto screen = open(samplePost(false));
    ASSERT_TRUE(screen->followItem());
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem(), screen->followItem());
    // The title names what a tap will do, not the present state: "关注" while the author is not
    // followed, "取消关注" once he is.
    EXPECT_EQ(screen->followItem()->title(), "关注");

    screen->followItem()->sendAction();
    ASSERT_TRUE(waitUntil([&] { return screen->followItem()->title() == "取消关注"; }));
    EXPECT_TRUE(screen->user()->following);
    {
        std::lock_guard lock(sina().mutex_);
        EXPECT_EQ(sina().following_.count(authorKey), 1u);
    }
    // The same method follows and unfollows. It goes by the user's following flag, which the first
    // answer has just set.
    screen->follow();
    ASSERT_TRUE(waitUntil([&] { return screen->followItem()->title() == "关注"; }));
    EXPECT_FALSE(screen->user()->following);
    {
        std::lock_guard lock(sina().mutex_);
        EXPECT_EQ(sina().following_.count(authorKey), 0u);
    }
    const auto creates = requestLog().entriesForPath("/2/friendships/create.json");
    const auto destroys = requestLog().entriesForPath("/2/friendships/destroy.json");
    // Exactly one request each way, and the fatal check also protects the indexing below.
    ASSERT_EQ(creates.size(), 1u);
    ASSERT_EQ(destroys.size(), 1u);
    EXPECT_EQ(creates[0].method, "POST");
    EXPECT_NE(creates[0].body.find("uid=" + authorKey), std::string::npos);

    // An author already followed opens with the other title.
    nav->popToRootViewControllerAnimated(false);
    settle(0.05);
    // Here the title comes from the record alone, with no follow request made.
    EXPECT_EQ(open(samplePost(true))->followItem()->title(), "取消关注");
}

TEST_F(DetailTest, AFollowAnswerForAnotherAccountOrNotDoneChangesNothing) {
    auto screen = open(samplePost(false));
    // One more than the author's id is sure to be a different uid.
    const std::string other = std::to_string(std::stoll(authorKey) + 1);
    struct Case {
        const char* name;
        const char* notification;
        SinaRequestType type;
        std::string key;
        std::string value;
        Value object;
    };
    // Each row breaks one condition for a follow to count: the uid, the request type, a result of
    // 0, and the presence of a result at all. The last matters because a missing number read as 0
    // would pass for done.
    const Case cases[] = {
        {"follow of another uid", microblog::kMMSinaFollowedByUserIDWithResult,
         SinaRequestType::FollowByUserID, "uid", other, result(0)},
        {"follow by screen name", microblog::kMMSinaFollowedByUserIDWithResult,
         SinaRequestType::FollowByUserName, "screen_name", authorNick, result(0)},
        {"follow not done", microblog::kMMSinaFollowedByUserIDWithResult,
         SinaRequestType::FollowByUserID, "uid", authorKey, result(1)},
        {"no result", microblog::kMMSinaFollowedByUserIDWithResult, SinaRequestType::FollowByUserID,
         "uid", authorKey, Value(Dictionary())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.notification, c.object, c.type, {{c.key.c_str(), c.value}});
        EXPECT_EQ(screen->followItem()->title(), "关注");
        EXPECT_FALSE(screen->user()->following);
    }
    // The counterpart to the rows above: with the right uid, type and result the title does change
    // at once. That shows the screen was listening and turned the others down for their content.
    answer(microblog::kMMSinaFollowedByUserIDWithResult, result(0), SinaRequestType::FollowByUserID,
           {{"uid", authorKey}});
    EXPECT_EQ(screen->followItem()->title(), "取消关注");
    // An unfollow of another account leaves this one followed.
    answer(microblog::kUnfollowedByUserIDWithResult, result(0), SinaRequestType::UnfollowByUserID,
           {{"uid", other}});
    EXPECT_EQ(screen->followItem()->title(), "取消关注");
    EXPECT_TRUE(screen->user()->following);
}

TEST_F(DetailTest, ATimelineRowOpensItAndItsComposerIsARepostAndTheAuthorGoesBack) {
    UserDefaults::standardUserDefaults()->setDate(Date::now().timeIntervalSince1970() + 3600,
                                                  microblog::kSinaExpirationDateKey);
    auto timeline = microblog::ProfileVC::initWithNickname(authorNick);
    push(timeline);
    // The first row can only be selected once the timeline's own request has filled the list.
    ASSERT_TRUE(waitUntil([&] { return !timeline->statuesArr().empty(); }));
    timeline->tableViewDidSelectRowAtIndexPath(*timeline->tableView(), {0, 0});
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != timeline; }));
    auto opened = std::dynamic_pointer_cast<WRVDetailStatusVC>(nav->topViewController());
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isFromProfileVC());
    // Compares pointers: the detail screen shares the timeline's post object and does not hold a
    // copy.
    EXPECT_EQ(opened->status(), timeline->statuesArr()[0]);
    // Waits for any answer, not for a number of comments, because the post in the first row may
    // have none and an empty list is an answer too.
    ASSERT_TRUE(waitUntil([&] { return opened->commentArr().has_value(); }));

    opened->commentButton()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != opened; }));
    auto composer = std::dynamic_pointer_cast<microblog::AddCommentVC>(nav->topViewController());
    ASSERT_TRUE(composer);
    // The button on the detail screen opens the composer as a repost; the title checked below
    // follows from this type.
    EXPECT_EQ(composer->vctype(), microblog::AddCommentVC::kRepost);
    EXPECT_EQ(composer->weiboID(), std::to_string(opened->status()->statusId));
    EXPECT_EQ(composer->status(), opened->status());
    auto title = std::dynamic_pointer_cast<Label>(composer->navigationItem()->titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "转发微博");
    composer->backToFaController();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == opened; }));

    opened->authorButton()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    // Having come from a profile, the screen goes back to the very timeline below it and does not
    // push a second one.
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == timeline; }));
}

TEST_F(DetailTest, OpenedFromElsewhereTheAuthorOpensTheAccountTimeline) {
    // With false as the last argument the same button pushes a new timeline, found by the author's
    // screen name.
    auto screen = WRVDetailStatusVC::detail(samplePost(), nullptr, nullptr, false);
    push(screen);
    screen->authorButton()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != screen; }));
    auto timeline = std::dynamic_pointer_cast<microblog::ProfileVC>(nav->topViewController());
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->checkname(), authorNick);
}

TEST_F(DetailTest, APictureTapOpensTheViewerOnTheLargePicture) {
    // Both the post and its repost have a large picture, with different addresses, so the address
    // in the viewer shows which of the two was opened.
    auto status = record(R"({"id": 1, "text": "转", "original_pic": "http://own.invalid/a-big.jpg",
        "user": {"id": 1, "screen_name": "甲"}, "retweeted_status": {"id": 2, "text": "原",
        "thumbnail_pic": "http://repost.invalid/b.jpg",
        "original_pic": "http://repost.invalid/b-big.jpg"}})");
    const ImagePtr picture = smallPicture();
    auto screen = open(status, picture);
    const auto recognizers = screen->retwitterImageV()->gestureRecognizers();
    ASSERT_EQ(recognizers.size(), 1u);
    // Calls the handler with the recognizer attached to the repost's picture, as a tap there
    // would.
    screen->tapDetected(*recognizers[0]);
    ASSERT_TRUE(screen->browserView());
    EXPECT_EQ(screen->browserView()->bigImageURL(), "http://repost.invalid/b-big.jpg");
    // The viewer starts with the small picture and shows it until the large one arrives.
    EXPECT_EQ(screen->browserView()->image(), picture);
    EXPECT_TRUE(screen->browserView()->superview());

    ImageContext context({8, 8});
    const Bytes png = *context.image()->pngRepresentation();
    auto cache = core::KVNetDataCacheManager::getInstance();
    // A download finished under another address must leave the viewer alone, so the width stays 4.
    // The next notification carries the viewer's own address and brings the width to 8.
    cache->sendNotificationWithKey("http://own.invalid/a-big.jpg", Value(png), -1);
    ASSERT_TRUE(screen->browserView()->imageView()->image());
    EXPECT_EQ(screen->browserView()->imageView()->image()->size().width, 4);
    cache->sendNotificationWithKey("http://repost.invalid/b-big.jpg", Value(png), -1);
    ASSERT_TRUE(screen->browserView()->imageView()->image());
    EXPECT_EQ(screen->browserView()->imageView()->image()->size().width, 8);
    EXPECT_EQ(screen->contentImageV()->image(), screen->browserView()->imageView()->image());
    // Closes the viewer so that it does not stay on screen after the test.
    screen->browserView()->dismiss();
}

TEST_F(DetailTest, AScreenThatGoesBeforeItsAnswersIsNotCalledBack) {
    // The inner block owns the only strong reference the test has, so after it the weak pointer
    // shows whether anything else keeps the screen alive.
    std::weak_ptr<WRVDetailStatusVC> gone;
    {
        auto screen = open(samplePost());
        gone = screen;
        // Two requests are now under way, the comments asked for on appearance and this follow,
        // and the screen leaves before either is answered.
        screen->follow();
        ASSERT_TRUE(noticeDown());
        screen->backToFaController();
    }
    // The back button took the notice down; the screen went at once.
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));
    settle(0.6);
    EXPECT_FALSE(noticeDown());
    // Neither the pending requests nor the screen's notification handlers may own it, or it would
    // still exist here.
    EXPECT_TRUE(gone.expired());
    // Its answers still come, to nobody.
    ASSERT_TRUE(waitUntil([&] {
        // Both requests must have reached the server, otherwise there would be no late answers to
        // test.
        return commentRequests().size() == 1u &&
               requestLog().entriesForPath("/2/friendships/create.json").size() == 1u;
    }));
    // Time for the answers to be delivered. A handler still registered for the destroyed screen
    // would run in this pause, and the notice must not come back.
    settle(0.3);
    EXPECT_FALSE(noticeDown());
}

}  // namespace
