/*
 * Drives the post composer as a user would: text is set, the send button's action is called, and
 * the outcome is read from the request log, the navigation stack and the status bar notice. The
 * fixture swaps the picture chooser for one that stores its callback, so a test decides when a
 * choice completes and with what path. The notice is a singleton and the chooser hook is static,
 * so the teardown has to reset both before the next test.
 */
#include "microblog/sina/TwitterVC.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>

#include "microblog/sina/WRVStatusBarAlertWindow.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "tests/microblog/sina/SinaScreenFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using microblog::TwitterVC;
using platform::ImagePicker;

class ComposerTest : public SinaScreenTest {
  protected:
    void SetUp() override {
        SinaScreenTest::SetUp();
        signIn();
        ImagePicker::setImageFileChooser([this](auto done) {
            ++choosersOpened;
            chosen = std::move(done);
        });
        composer = std::make_shared<TwitterVC>();
        push(composer);
        settle(0.1);
    }
    void TearDown() override {
        // The installed chooser captures this fixture, so it must be removed before the fixture is
        // destroyed.
        ImagePicker::setImageFileChooser({});
        composer.reset();
        // The singleton outlives the test; a notice left up would make noticeShown() true at the
        // start of the next one.
        microblog::WRVStatusBarAlertWindow::getInstance().hide();
        SinaScreenTest::TearDown();
    }
    // Being attached to a window is not enough: a notice whose frame is not at y 0 counts as
    // hidden.
    static bool noticeShown() {
        auto& notice = microblog::WRVStatusBarAlertWindow::getInstance();
        return notice.window() && notice.window()->frame().y() == 0;
    }
    // Runs the action directly and returns when it does, so a test can check the notice on the
    // next line without waiting.
    void tapSend() { composer->navigationItem()->rightBarButtonItem()->action()(); }
    // Writes a 12 by 9 red PNG into the temporary folder. The width of 12 is what a test later
    // reads back to recognise the picked file.
    std::string picturePath() {
        platform::ImageContext context({12, 9});
        cairo_set_source_rgb(context.cairo(), 1, 0, 0);
        cairo_paint(context.cairo());
        auto png = context.image()->pngRepresentation().value();
        std::string path = folder.path() + "/photo.png";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anyone opens the path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        return path;
    }
    // Chooses 系统相册 in the picture alert and the file at `path` in the chooser.
    void pickPicture(const std::string& path) {
        // The alert's buttons are cancel at 0, the album at 1 and the camera at 2. A failed
        // assertion in here leaves only this helper, not the test that called it.
        composer->addImageAlert();
        auto alert = platform::AlertView::visibleAlert();
        ASSERT_TRUE(alert);
        alert->tapButtonAtIndex(1);
        ASSERT_TRUE(waitUntil([&] { return chosen != nullptr; }));
        auto done = std::move(chosen);
        // A moved-from std::function has an unspecified state. Clearing it lets the next wait for
        // a non-null callback detect a new chooser and not the old one.
        chosen = nullptr;
        done(path);
        // Both waits are needed: the picture has to be accepted, and the picker has to be gone
        // before the caller goes on with the composer.
        ASSERT_TRUE(waitUntil([&] { return composer->shouldPostImage(); }));
        ASSERT_TRUE(waitUntil([&] { return !composer->modalViewController(); }));
    }
    // Counts both endpoints, since a text post goes to update.json and a post with a picture to
    // upload.json.
    std::size_t postsSent() {
        return requestLog().entriesForPath("/2/statuses/update.json").size() +
               requestLog().entriesForPath("/2/statuses/upload.json").size();
    }

    std::shared_ptr<TwitterVC> composer;
    int choosersOpened = 0;
    // Null until the chooser opens; calling it with a path completes the choice, with nullopt it
    // cancels.
    std::function<void(std::optional<std::string>)> chosen;
    testing_support::TemporaryFolder folder;
};

TEST_F(ComposerTest, ViewsSendButtonAndKeyboard) {
    auto send = composer->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(send);
    EXPECT_EQ(send->title(), "发送");
    EXPECT_EQ(send->style(), platform::BarButtonItemStyle::Plain);
    ASSERT_TRUE(composer->theScrollView() && composer->theTextView() && composer->theImageView() &&
                composer->TVBackView());
    EXPECT_EQ(composer->theScrollView()->contentSize(), platform::Size(320, 410));
    auto back = composer->TVBackView()->image();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->leftCapWidth(), 0);
    EXPECT_EQ(back->topCapHeight(), 15);
    EXPECT_TRUE(composer->theTextView()->isFirstResponder());
    EXPECT_FALSE(composer->shouldPostImage());
}

TEST_F(ComposerTest, EmptyTextSendsNothingBlanksAreSentAndANewPostClosesTheScreen) {
    tapSend();
    // Nothing is expected to happen, so there is no condition to wait for; a fixed pause gives a
    // wrong request time to show up.
    settle(0.2);
    EXPECT_EQ(postsSent(), 0u);
    EXPECT_FALSE(noticeShown());

    // Three blanks are not empty text, so this post goes out.
    composer->theTextView()->setText("   ");
    tapSend();
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(microblog::WRVStatusBarAlertWindow::getInstance().displayString(),
              "发送中，请稍后...");
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));
    EXPECT_FALSE(noticeShown());
    ASSERT_EQ(postsSent(), 1u);
    EXPECT_EQ(requestLog().last()->path, "/2/statuses/update.json");
}

// What decides the endpoint is a completed pick, not whether the image view holds a picture.
TEST_F(ComposerTest, APickedPictureIsPostedAndAShownOneIsNot) {
    // A picture in the view that was not picked: text only.
    composer->theImageView()->setImage(platform::Image::imageWithContentsOfFile(picturePath()));
    composer->theTextView()->setText("没有选图");
    tapSend();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));
    EXPECT_EQ(requestLog().last()->path, "/2/statuses/update.json");

    // The first composer left the stack after its post, so the second half needs a new one.
    composer = std::make_shared<TwitterVC>();
    push(composer);
    pickPicture(picturePath());
    EXPECT_EQ(choosersOpened, 1);
    ASSERT_TRUE(composer->theImageView()->image());
    EXPECT_EQ(composer->theImageView()->image()->pixelWidth(), 12);
    composer->theTextView()->setText("带图");
    tapSend();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));
    EXPECT_EQ(requestLog().last()->path, "/2/statuses/upload.json");
}

TEST_F(ComposerTest, AFailedSendTakesTheNoticeDownAndKeepsTheText) {
    composer->theTextView()->setText("发不出去");
    // Round 0 gets an error answer, round 1 a redirect that makes the transfer fail. Both must end
    // alike: notice hidden, screen still on top, text intact.
    for (int round = 0; round < 2; ++round) {
        if (round == 0)
            sina().setError("service unavailable");  // an error answer
        else
            sina().setRedirect(baseUrl() + "/elsewhere");  // a failed transfer
        tapSend();
        EXPECT_TRUE(noticeShown());
        ASSERT_TRUE(waitUntil([&] { return !noticeShown(); })) << round;
        // Leaves time for a wrong late pop before the checks that the composer stayed.
        settle(0.2);
        EXPECT_EQ(nav->topViewController(), composer);
        EXPECT_EQ(composer->theTextView()->text(), "发不出去");
        // Both faults are cleared each round, so round 1 sees the redirect alone and the last send
        // succeeds.
        sina().setError(std::nullopt);
        sina().setRedirect(std::nullopt);
    }
    tapSend();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));
}

TEST_F(ComposerTest, LeavingWhileSendingTakesTheNoticeDownAndTheLateAnswerReachesNobody) {
    composer->theTextView()->setText("路上");
    tapSend();
    EXPECT_TRUE(noticeShown());
    nav->popViewControllerAnimated(false);
    std::weak_ptr<TwitterVC> gone = composer;
    // Drops the test's own reference after the pop; the weak pointer then tells whether anything
    // else still holds the composer.
    composer.reset();
    EXPECT_FALSE(noticeShown());
    // The post still reaches the server although its screen is gone; the pause after it lets the
    // answer come back.
    ASSERT_TRUE(waitUntil([&] { return postsSent() == 1; }));
    settle(0.3);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(nav->topViewController(), home);
}

TEST_F(ComposerTest, PictureAlertCancelAndNoCamera) {
    composer->addImageAlert();
    auto alert = platform::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    const platform::AlertRecord record = platform::AlertView::shownAlerts().back();
    EXPECT_EQ(record.title, "");
    EXPECT_EQ(record.message, "插入图片");
    EXPECT_EQ(record.buttonTitles, (std::vector<std::string>{"取消", "系统相册", "拍摄"}));
    alert->tapButtonAtIndex(0);
    settle(0.3);
    EXPECT_FALSE(composer->modalViewController());
    EXPECT_EQ(choosersOpened, 0);

    // Waits for the first alert to go, as the next wait would otherwise be satisfied by it.
    ASSERT_TRUE(waitUntil([] { return platform::AlertView::visibleAlert() == nullptr; }));
    composer->addImageAlert();
    ASSERT_TRUE(waitUntil([] { return platform::AlertView::visibleAlert() != nullptr; }));
    platform::AlertView::visibleAlert()->tapButtonAtIndex(2);
    // The wait tests the message because the picture alert may still be visible for a moment after
    // the tap.
    ASSERT_TRUE(waitUntil([] {
        auto a = platform::AlertView::visibleAlert();
        return a && a->message() == "该设备不支持拍照功能";
    }));
    EXPECT_EQ(platform::AlertView::shownAlerts().back().buttonTitles,
              (std::vector<std::string>{"好"}));
    EXPECT_FALSE(composer->modalViewController());

    // A cancelled choice only closes the picker.
    platform::AlertView::visibleAlert()->tapButtonAtIndex(0);
    ASSERT_TRUE(waitUntil([] { return platform::AlertView::visibleAlert() == nullptr; }));
    // Opens the picker directly, without the alert in between.
    composer->addPhoto();
    ASSERT_TRUE(waitUntil([&] { return chosen != nullptr; }));
    auto done = std::move(chosen);
    done(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return !composer->modalViewController(); }));
    EXPECT_FALSE(composer->shouldPostImage());
}

}  // namespace
