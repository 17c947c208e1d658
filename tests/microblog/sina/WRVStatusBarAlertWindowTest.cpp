// The status-bar notice: its window, the 0.6-second slide, a show while down changing only the
// text, and a hide giving the key status back to the main window only; the text-height helper.

#include <gtest/gtest.h>

#include "microblog/sina/WRVHelpler.h"
#include "microblog/sina/WRVStatusBarAlertWindow.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "tests/support/UiFixture.h"

namespace {

using microblog::WRVStatusBarAlertWindow;

// Drives the one shared notice window on a clock stepped by hand, and checks where it is drawn,
// which window is key and what text it shows. The notice outlives each test, so SetUp makes a
// fresh main window key, hides the notice and lets a second pass, more than its slide needs.
// frame() holds the end position as soon as a show begins, while the presentation layer follows
// the animation, so the slide is checked through the latter.
class NoticeTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        main = std::make_shared<platform::Window>();
        main->makeKeyAndVisible();
        notice().hide();
        advance(1);
    }
    static WRVStatusBarAlertWindow& notice() { return WRVStatusBarAlertWindow::getInstance(); }
    // Top edge of the window as drawn at this moment. The layer's position is its centre and the
    // window is 20 high, so 10 is taken off: a centre at 10 gives 0 (down), one at -10 gives -20
    // (up).
    double shownY() const { return notice().window()->layer()->presentation().position.y - 10; }

    std::shared_ptr<platform::Window> main;
};

TEST_F(NoticeTest, SlidesDownInSixTenthsOfASecondAndUpAgain) {
    auto window = notice().window();
    EXPECT_EQ(&notice(), &WRVStatusBarAlertWindow::getInstance());
    EXPECT_EQ(window->tag(), 1);
    EXPECT_EQ(window->windowLevel(), platform::WindowLevel::Alert);
    EXPECT_EQ(window->frame(), platform::Rect(0, -20, 320, 20));
    notice().showWithString(WRVStatusBarAlertWindow::kLoadingText);
    EXPECT_EQ(notice().displayString(), "正在载入，请稍后...");
    EXPECT_EQ(window->frame(), platform::Rect(0, 0, 320, 20));
    advance(0.3);
    EXPECT_GT(shownY(), -20);
    EXPECT_LT(shownY(), 0);
    // 0.3 + 0.31 = 0.61 seconds, just past the end of the slide, so the position must be exactly
    // 0.
    advance(0.31);
    EXPECT_DOUBLE_EQ(shownY(), 0);
    notice().hide();
    advance(0.61);
    EXPECT_DOUBLE_EQ(shownY(), -20);
    EXPECT_TRUE(main->isKeyWindow());
}

TEST_F(NoticeTest, AShowWhileDownChangesOnlyTheText) {
    notice().showWithString("一");
    advance(1);
    notice().showWithString("二");
    EXPECT_EQ(notice().label()->text(), "二");
    // No time has passed since the second show, so an animation started by it would still be
    // running here.
    EXPECT_FALSE(platform::Animator::shared().isAnimating());
    EXPECT_DOUBLE_EQ(shownY(), 0);
}

TEST_F(NoticeTest, HideMakesOnlyTheMainWindowKey) {
    auto other = std::make_shared<platform::Window>(platform::Rect{0, 0, 100, 100});
    other->makeKeyAndVisible();
    // Leaves a hidden window beside the main one, so that a hide which brought back every window
    // would fail the last check.
    other->setHidden(true);
    notice().showWithString("一");
    EXPECT_TRUE(notice().window()->isKeyWindow());
    notice().hide();
    EXPECT_TRUE(main->isKeyWindow());
    EXPECT_TRUE(other->isHidden());
}

TEST(WRVHelpler, TextHeightIsTheAdditionWithoutText) {
    EXPECT_EQ(microblog::WRVHelpler::getTextViewHeight("", 300, 14, 44), 44);
    double one = microblog::WRVHelpler::getTextViewHeight("高新区", 300, 14, 44);
    // 120 letters without a break and a run of short words at width 100 need more lines than three
    // characters at width 300, so the height must grow with the text.
    double many = microblog::WRVHelpler::getTextViewHeight(std::string(40 * 3, 'a') +
                                                               " b c d e f g h i j k "
                                                               "l m n o p q r s t u v w x y z",
                                                           100, 14, 44);
    EXPECT_GT(one, 44);
    EXPECT_GT(many, one);
    EXPECT_EQ(&microblog::WRVHelpler::getInstance(), &microblog::WRVHelpler::getInstance());
}

}  // namespace
