/*
 * Checks the busy box that is shown over a view with a message and a turning spinner: where it
 * sits, how wide it gets and what hiding it undoes. The box is reached through static calls and
 * shared by the whole program, so it is state that carries over from one test to the next. Each
 * test builds plain views, shows the box over one of them and reads the result back through
 * shared(); the fixture hides it again afterwards.
 */
#include "platform/widgets/ActivityIndicatorBox.h"

#include <gtest/gtest.h>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "tests/support/UiFixture.h"

using platform::ActivityIndicatorBox;
using platform::Rect;
using platform::View;

class ActivityIndicatorBoxTest : public UiTest {
  protected:
    void TearDown() override {
        // Runs even when a test stops early at an ASSERT, and comes before the base so that the
        // box leaves the view while the fixture is still up.
        ActivityIndicatorBox::hide();
        UiTest::TearDown();
    }
};

TEST_F(ActivityIndicatorBoxTest, ShowsCentredInFrontWithItsMessageAndSpinnerThenHides) {
    auto page = std::make_shared<View>(Rect(0, 0, 320, 436));
    auto webView = std::make_shared<View>(Rect(0, 0, 320, 436));
    page->addSubview(webView);
    ActivityIndicatorBox::showInView(page, "正在载入...");

    // The same box is read again after hide() below, so it has to outlive its removal from the
    // page.
    const auto& box = ActivityIndicatorBox::shared();
    ASSERT_TRUE(ActivityIndicatorBox::isShown());
    EXPECT_EQ(box->superview(), page);
    EXPECT_EQ(page->subviews().back(), box);  // above the page's content
    EXPECT_EQ(box->message(), "正在载入...");
    EXPECT_EQ(box->messageLabel()->text(), "正在载入...");
    EXPECT_TRUE(box->spinner()->isAnimating());
    EXPECT_FALSE(box->spinner()->isHidden());
    // The page's middle: 320 / 2 = 160 across and 436 / 2 = 218 down. The half point of slack on y
    // lets a frame rounded to whole points pass.
    EXPECT_DOUBLE_EQ(box->frame().midX(), 160);
    EXPECT_NEAR(box->frame().midY(), 218, 0.5);
    EXPECT_TRUE(page->bounds().contains(box->frame().origin));
    // The spinner and the message lie inside the box, the spinner above the message.
    EXPECT_LE(box->spinner()->frame().maxY(), box->messageLabel()->frame().minY());
    EXPECT_LE(box->messageLabel()->frame().maxY(), box->bounds().height());

    ActivityIndicatorBox::hide();
    EXPECT_FALSE(ActivityIndicatorBox::isShown());
    EXPECT_EQ(box->superviewPointer(), nullptr);
    EXPECT_FALSE(box->spinner()->isAnimating());
    EXPECT_EQ(page->subviewCount(), 1u);
    ActivityIndicatorBox::hide();  // again: nothing
    EXPECT_EQ(page->subviewCount(), 1u);
}

TEST_F(ActivityIndicatorBoxTest, OneBoxAtATimeMovesToTheViewLastShownOver) {
    auto viewer = std::make_shared<View>(Rect(0, 0, 320, 480));
    auto other = std::make_shared<View>(Rect(0, 0, 200, 200));
    ActivityIndicatorBox::showInView(viewer, "正在载入...");
    ActivityIndicatorBox::showInView(other, "正在载入...");
    EXPECT_EQ(viewer->subviewCount(), 0u);
    ASSERT_EQ(other->subviewCount(), 1u);
    // Centred anew for the second view: 200 / 2 = 100, not the 160 of the first.
    EXPECT_DOUBLE_EQ(ActivityIndicatorBox::shared()->frame().midX(), 100);
    ActivityIndicatorBox::showInView(other, "正在载入...");  // twice over one view: still one box
    EXPECT_EQ(other->subviewCount(), 1u);
    ActivityIndicatorBox::showInView(nullptr, "x");  // no view: nothing changes
    EXPECT_EQ(ActivityIndicatorBox::shared()->superview(), other);
}

TEST_F(ActivityIndicatorBoxTest, LongMessageWidensTheBoxWithinTheView) {
    auto page = std::make_shared<View>(Rect(0, 0, 320, 460));
    ActivityIndicatorBox::showInView(page, "正在载入...");
    double shortWidth = ActivityIndicatorBox::shared()->frame().width();
    // The short text fits the minimum width, so any growth below comes from the longer message.
    EXPECT_DOUBLE_EQ(shortWidth, ActivityIndicatorBox::kMinimumWidth);
    ActivityIndicatorBox::showInView(page,
                                     "正在载入，请稍后，这可能需要一些时间，谢谢您的耐心等待...");
    Rect wide = ActivityIndicatorBox::shared()->frame();
    EXPECT_GT(wide.width(), shortWidth);
    EXPECT_GE(wide.minX(), 0);
    EXPECT_LE(wide.maxX(), 320);
}

TEST_F(ActivityIndicatorBoxTest, StaysCentredWhenTheViewResizes) {
    auto page = std::make_shared<View>(Rect(0, 0, 320, 460));
    ActivityIndicatorBox::showInView(page, "正在载入...");
    // No further showInView call: the box has to follow the page itself, from a middle of 230 to
    // 548 / 2 = 274.
    page->setFrame(Rect(0, 0, 320, 548));
    EXPECT_NEAR(ActivityIndicatorBox::shared()->frame().midY(), 274, 0.5);
}
