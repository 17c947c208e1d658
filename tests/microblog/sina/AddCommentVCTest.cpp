// The Sina composer against the stand-in: the 140-unit limits of comments and reposts, a
// comment's form arriving exactly, error answers keeping the text, one request however often
// submit is tapped, and a screen that goes before its answer.

#include <gtest/gtest.h>

#include "microblog/sina/AddCommentVC.h"
#include "microblog/sina/ProfileVC.h"
#include "microblog/sina/Status.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextView.h"
#include "tests/microblog/sina/SinaScreenFixture.h"

namespace {

using namespace platform;
using microblog::AddCommentVC;

constexpr const char* kCommentPath = "/2/comments/create.json";
constexpr const char* kRepostPath = "/2/statuses/repost.json";

// Appends whole pieces, so a multi-byte UTF-8 character is never cut. Zero or fewer times gives an
// empty string.
std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

class AddCommentTest : public SinaScreenTest {
  protected:
    void SetUp() override {
        SinaScreenTest::SetUp();
        // The composer needs a controller beneath it: a navigation controller does not pop its
        // root, and these tests check that the composer leaves the stack.
        nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        window->setRootViewController(nav);
        token = signIn();
        postId = std::to_string(site().microblog().sina.posts.front().id);
    }
    // Calls view() to make the view load at once, since the tests use the text view and the submit
    // control straight after this returns.
    std::shared_ptr<AddCommentVC> open(int vctype) {
        auto screen = AddCommentVC::composer(vctype, nullptr, postId);
        nav->pushViewController(screen, false);
        screen->view();
        return screen;
    }
    // Submits by whichever control the kind has: a comment or repost has a button in the view, a
    // reply only a bar item.
    static void tapSubmit(AddCommentVC& screen) {
        if (screen.submitButton())
            screen.submitButton()->sendActionsForControlEvents(ControlEvents::TouchUpInside);
        else
            screen.submitItem()->sendAction();
    }
    // The list of shown alerts keeps growing, so a test notes its size first and later reads the
    // tail. `count` must be such an earlier size; a larger one would start past the end.
    std::vector<AlertRecord> alertsSince(size_t count) {
        auto all = AlertView::shownAlerts();
        return {all.begin() + static_cast<std::ptrdiff_t>(count), all.end()};
    }
    std::vector<std::string> messagesSince(size_t count) {
        std::vector<std::string> out;
        for (const auto& a : alertsSince(count))
            out.push_back(a.message);
        return out;
    }
    // Waits until `count` alerts more than `before` were shown.
    bool alertsArrive(size_t before, size_t count) {
        // Passes on more alerts than asked for as well. A test that wants exactly one has to
        // settle and then compare the whole tail.
        return waitUntil([&] { return AlertView::shownAlerts().size() >= before + count; });
    }

    std::string token;
    std::string postId;
};

TEST_F(AddCommentTest, TheKindsHaveTheirTitlesAndButtonsAndTheTimelineOpensThem) {
    // Only these two kinds are opened through the timeline's opener; the reply below is built
    // directly.
    for (int vctype : {AddCommentVC::kRepost, AddCommentVC::kComment}) {
        auto opened = microblog::ProfileVC::openers().composer(vctype, nullptr, postId);
        auto screen = std::dynamic_pointer_cast<AddCommentVC>(opened);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->vctype(), vctype);
        EXPECT_EQ(screen->weiboID(), postId);
    }
    auto reply = open(AddCommentVC::kReply);
    EXPECT_FALSE(reply->submitButton());
    EXPECT_EQ(reply->submitItem()->title(), "发送");
    auto comment = open(AddCommentVC::kComment);
    ASSERT_TRUE(comment->submitButton());
    EXPECT_EQ(comment->submitButton()->titleForState(ControlState::Normal), "提交");
}

TEST_F(AddCommentTest, CommentsAndRepostsKeepTo140UnitsCountingEmojiAsTwo) {
    struct Case {
        int vctype;
        std::string text;
        bool sent;
    };
    const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
    // Seventy emoji are 70 * 2 = 140 units and pass, and one more letter makes 141 and fails. "a",
    // 69 emoji and "b" are 1 + 138 + 1 = 140 and pass, although they are 71 characters. An empty
    // comment is refused, but an empty repost is sent.
    const Case cases[] = {
        {AddCommentVC::kComment, repeated(emoji, 70), true},
        {AddCommentVC::kComment, repeated(emoji, 70) + "a", false},
        {AddCommentVC::kComment, "a" + repeated(emoji, 69) + "b", true},
        {AddCommentVC::kComment, "", false},
        {AddCommentVC::kRepost, repeated(emoji, 70), true},
        {AddCommentVC::kRepost, repeated(emoji, 70) + "a", false},
        {AddCommentVC::kRepost, "", true},
    };
    for (const Case& c : cases) {
        // The size in the trace is in bytes, so seventy emoji appear as 280.
        SCOPED_TRACE(std::to_string(c.vctype) + " " + std::to_string(c.text.size()));
        const bool comment = c.vctype == AddCommentVC::kComment;
        const char* path = comment ? kCommentPath : kRepostPath;
        // The request log and the alert list run on through all the cases, so each case compares
        // with its own starting counts.
        const size_t before = requestLog().entriesForPath(path).size();
        const size_t alerts = AlertView::shownAlerts().size();
        auto screen = open(c.vctype);
        screen->contentV()->setText(c.text);
        tapSubmit(*screen);
        ASSERT_TRUE(alertsArrive(alerts, 1));
        auto sent = requestLog().entriesForPath(path);
        if (c.sent) {
            ASSERT_EQ(sent.size(), before + 1);
            auto fields = sent.back().formFields();
            // The same text travels under a different field name in each request: "comment" for a
            // comment, "status" for a repost.
            const std::string key = comment ? "comment" : "status";
            auto field = std::find_if(fields.begin(), fields.end(),
                                      [&](const auto& f) { return f.first == key; });
            ASSERT_NE(field, fields.end());
            EXPECT_EQ(field->second, c.text);
            EXPECT_EQ(messagesSince(alerts).front(),
                      comment ? AddCommentVC::kCommented : AddCommentVC::kReposted);
        } else {
            // A refused text sends no request at all, and it stays in the composer to be
            // shortened.
            EXPECT_EQ(sent.size(), before);
            // An empty comment and one that is too long get the same message.
            EXPECT_EQ(messagesSince(alerts).front(),
                      comment ? AddCommentVC::kCommentLength : AddCommentVC::kRepostTooLong);
            EXPECT_EQ(screen->contentV()->text(), c.text);
        }
        // Closes the alert and goes back to the root, so the next case starts from the same stack
        // whether this one was sent or refused.
        AlertView::visibleAlert()->tapButtonAtIndex(0);
        settle(0.05);
        nav->popToRootViewControllerAnimated(false);
    }
}

TEST_F(AddCommentTest, ACommentArrivesExactlyAndSuccessReturnsEmptied) {
    // A 64-bit id beyond 2^53, and a text that a careless encoder would split or change.
    postId = "9007199254740993";
    auto screen = open(AddCommentVC::kComment);
    // The id is 2^53 + 1, which a double would round to 9007199254740992. In the text, & = + and %
    // are escaped, the space becomes %20 and not +, and 好 becomes its three UTF-8 bytes.
    EXPECT_EQ(AddCommentVC::commentBody("a&b=c+d%e 好", postId, "t&k"),
              "comment=a%26b%3Dc%2Bd%25e%20%E5%A5%BD&id=9007199254740993&access_token=t%26k");

    // This time the comment is really sent, so the id is that of an existing post again. A new
    // composer is needed because the id is handed over when it is made.
    postId = std::to_string(site().microblog().sina.posts.front().id);
    screen = open(AddCommentVC::kComment);
    // "%41" has to arrive as these three characters; treating it as already escaped would turn it
    // into "A".
    const std::string text = "a&b=c+d%e %41 好";
    screen->contentV()->setText(text);
    const size_t alerts = AlertView::shownAlerts().size();
    tapSubmit(*screen);
    ASSERT_TRUE(alertsArrive(alerts, 1));
    auto sent = requestLog().entriesForPath(kCommentPath);
    ASSERT_EQ(sent.size(), 1u);
    devserver::TextPairs expected{{"comment", text}, {"id", postId}, {"access_token", token}};
    // Compares the complete list of fields, so an additional field fails as well as a changed one.
    EXPECT_EQ(sent[0].formFields(), expected);
    auto shown = alertsSince(alerts);
    EXPECT_EQ(shown[0].title, "");
    EXPECT_EQ(shown[0].message, AddCommentVC::kCommented);
    EXPECT_EQ(shown[0].buttonTitles, std::vector<std::string>{"确定"});
    // Success alone does not leave the screen: the composer is emptied and popped only when the
    // alert is closed.
    EXPECT_EQ(nav->topViewController(), screen);

    ASSERT_TRUE(AlertView::visibleAlert()->tapButtonAtIndex(0));
    settle(0.05);
    EXPECT_EQ(screen->contentV()->text(), "");
    EXPECT_NE(nav->topViewController(), screen);
}

TEST_F(AddCommentTest, AnErrorAnswerIsAFailureAndTheTextStays) {
    sina().setError("target weibo does not exist!");
    for (int vctype : {AddCommentVC::kComment, AddCommentVC::kRepost}) {
        SCOPED_TRACE(vctype);
        auto screen = open(vctype);
        screen->contentV()->setText("还在");
        const size_t alerts = AlertView::shownAlerts().size();
        tapSubmit(*screen);
        ASSERT_TRUE(alertsArrive(alerts, 1));
        // Gives a second alert time to appear, because the next check wants exactly one.
        settle(0.1);
        EXPECT_EQ(messagesSince(alerts), std::vector<std::string>{AddCommentVC::kFailed});
        EXPECT_EQ(screen->contentV()->text(), "还在");
        EXPECT_EQ(nav->topViewController(), screen);
        EXPECT_FALSE(screen->isSending());
        AlertView::visibleAlert()->tapButtonAtIndex(0);
        settle(0.05);
        // Unlike after a success, closing the alert leaves the composer on top with its text,
        // ready for another try.
        EXPECT_EQ(nav->topViewController(), screen);
    }
}

TEST_F(AddCommentTest, DoubleTapsSendOneRequestWhileTheButtonIsOff) {
    // The delay keeps the first request out while the second tap lands.
    switches().set(kCommentPath, {.delaySeconds = 0.5});
    switches().set(kRepostPath, {.delaySeconds = 0.5});
    for (int vctype : {AddCommentVC::kComment, AddCommentVC::kRepost}) {
        SCOPED_TRACE(vctype);
        const char* path = vctype == AddCommentVC::kComment ? kCommentPath : kRepostPath;
        auto screen = open(vctype);
        screen->contentV()->setText("一次");
        const size_t alerts = AlertView::shownAlerts().size();
        tapSubmit(*screen);
        tapSubmit(*screen);
        EXPECT_TRUE(screen->isSending());
        EXPECT_FALSE(screen->submitButton()->isEnabled());
        ASSERT_TRUE(alertsArrive(alerts, 1));
        tapSubmit(*screen);  // the success alert is up; the request is no longer out
        settle(0.8);
        // Three taps make two requests: the second tap fell while the first request was out and
        // was dropped, and the third came after its answer. The 0.8 second wait outlasts the 0.5
        // second delay, so the third tap's request is answered too.
        EXPECT_EQ(requestLog().entriesForPath(path).size(), 2u);
        EXPECT_TRUE(screen->submitButton()->isEnabled());
        // More than one alert may be waiting by now, so they are closed one by one, with a pause
        // for the next to come up, until none is visible.
        while (auto up = AlertView::visibleAlert()) {
            up->dismissWithClickedButtonIndex(0, false);
            settle(0.05);
        }
        nav->popToRootViewControllerAnimated(false);
    }
}

TEST_F(AddCommentTest, AScreenThatGoesIsNotCalledBack) {
    switches().set(kCommentPath, {.delaySeconds = 0.4});
    const size_t alerts = AlertView::shownAlerts().size();
    // Gone back, though still held: its request is cancelled.
    auto held = open(AddCommentVC::kComment);
    held->contentV()->setText("来不及");
    tapSubmit(*held);
    ASSERT_TRUE(held->isSending());
    held->backToFaController();
    // Twice the 0.4 second delay, so an answer that had not been cancelled would have shown its
    // alert by now.
    settle(0.8);
    EXPECT_TRUE(alertsSince(alerts).empty());
    EXPECT_NE(nav->topViewController(), held);

    // Released while its request is out.
    std::weak_ptr<AddCommentVC> gone;
    {
        // Declared in an inner block so that the test's own reference ends there; after the pop,
        // only something wrongly holding the screen could keep it alive.
        auto screen = open(AddCommentVC::kComment);
        gone = screen;
        screen->contentV()->setText("来不及");
        tapSubmit(*screen);
        ASSERT_TRUE(screen->isSending());
        nav->popToRootViewControllerAnimated(false);
    }
    // Shorter than the 0.4 second delay, so the screen is expected to be gone while its request is
    // still unanswered. The following 0.8 seconds then carry the test past the time of the answer.
    settle(0.3);
    EXPECT_TRUE(gone.expired());
    settle(0.8);
    EXPECT_TRUE(alertsSince(alerts).empty());
}

}  // namespace
