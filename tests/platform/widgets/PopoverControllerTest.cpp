/*
 * Checks popovers in two layers. The placement tests give placePopover an anchor, a body size and
 * the permitted directions, and check the rectangles it returns; they need neither window nor
 * clock. The controller tests put a popover on a real window, send touches through the application
 * and move time with advance(), so that fades can run to their end. A content controller that logs
 * its appearance callbacks shows their order. A direction names the way the arrow points, so Up
 * means that the body lies below the anchor.
 */
#include "platform/widgets/PopoverController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/widgets/PopoverPlacement.h"
#include "platform/widgets/PopoverView.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

const Rect kScreen(0, 0, 320, 568);
const PopoverMetrics kMetrics;

// Shared edges count as inside. The slack of 1e-9 absorbs rounding in the floating-point sums, far
// below anything visible.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.minX() >= outer.minX() - 1e-9 && inner.maxX() <= outer.maxX() + 1e-9 &&
           inner.minY() >= outer.minY() - 1e-9 && inner.maxY() <= outer.maxY() + 1e-9;
}

// Writes down the appearance callbacks in the order they arrive. The animated flag is dropped, so
// animated and immediate presentations give the same entries and differ only in when these are
// written.
class RecordingContent final : public ViewController {
  public:
    void viewWillAppear(bool) override { log.push_back("willAppear"); }
    void viewDidAppear(bool) override { log.push_back("didAppear"); }
    void viewWillDisappear(bool) override { log.push_back("willDisappear"); }
    void viewDidDisappear(bool) override { log.push_back("didDisappear"); }
    std::vector<std::string> log;
};

}  // namespace

TEST(PopoverPlacementTest, EachArrowDirectionPointsAtTheAnchorAndStaysOnScreen) {
    struct Case {
        const char* name;
        Rect anchor;
        PopoverArrowDirection direction;
    };
    const Size body{166, 229};
    // Anchors near each edge, so the body has to slide to stay inside.
    for (const Case& c : {
             // Centred under this anchor's middle at x = 300, a body 166 wide would reach from 217
             // to 383, past the screen's 320, so it has to slide left while the arrow stays near
             // the anchor.
             Case{"up, right edge", Rect(280, 30, 40, 35), PopoverArrowDirection::Up},
             Case{"up, left edge", Rect(0, 100, 30, 30), PopoverArrowDirection::Up},
             Case{"down, bottom", Rect(140, 520, 40, 40), PopoverArrowDirection::Down},
             Case{"down, right", Rect(300, 400, 20, 20), PopoverArrowDirection::Down},
             Case{"left, top", Rect(10, 20, 40, 40), PopoverArrowDirection::Left},
             Case{"left, bottom", Rect(0, 540, 60, 28), PopoverArrowDirection::Left},
             Case{"right, middle", Rect(270, 270, 40, 40), PopoverArrowDirection::Right},
             Case{"right, bottom", Rect(280, 530, 40, 38), PopoverArrowDirection::Right},
         }) {
        SCOPED_TRACE(c.name);
        PopoverPlacement p = placePopover(c.anchor, body, c.direction, kScreen);
        // A single requested direction is kept even where another side has more room. The test
        // stops here otherwise, because the switch below picks its edges by the requested
        // direction.
        ASSERT_EQ(p.arrowDirection, c.direction);
        EXPECT_EQ(p.body.size, body);
        EXPECT_TRUE(inside(p.body, kScreen.insetBy(kMetrics.margin, kMetrics.margin)));
        EXPECT_FALSE(p.body.intersects(c.anchor));
        // Up: the tip touches the anchor's bottom edge and the arrow's other end meets the body's
        // top edge, so anchor, arrow and body join without a gap. The other cases are the same
        // rule turned to their side.
        switch (c.direction) {
            case PopoverArrowDirection::Up:
                EXPECT_DOUBLE_EQ(p.arrowTip.y, c.anchor.maxY());
                EXPECT_DOUBLE_EQ(p.arrow.maxY(), p.body.minY());
                break;
            case PopoverArrowDirection::Down:
                EXPECT_DOUBLE_EQ(p.arrowTip.y, c.anchor.minY());
                EXPECT_DOUBLE_EQ(p.arrow.minY(), p.body.maxY());
                break;
            case PopoverArrowDirection::Left:
                EXPECT_DOUBLE_EQ(p.arrowTip.x, c.anchor.maxX());
                EXPECT_DOUBLE_EQ(p.arrow.maxX(), p.body.minX());
                break;
            default:
                EXPECT_DOUBLE_EQ(p.arrowTip.x, c.anchor.minX());
                EXPECT_DOUBLE_EQ(p.arrow.minX(), p.body.maxX());
                break;
        }
        // The arrow stays on the body's straight edge, clear of the rounded corners, and
        // points at the anchor's middle when the body lets it.
        bool vertical =
            c.direction == PopoverArrowDirection::Up || c.direction == PopoverArrowDirection::Down;
        // From here one set of checks serves the four directions: tip, low and high are measured
        // along the body edge that carries the arrow, x for up and down, y for left and right.
        double tip = vertical ? p.arrowTip.x : p.arrowTip.y;
        double low = (vertical ? p.body.minX() : p.body.minY()) + kMetrics.cornerRadius;
        double high = (vertical ? p.body.maxX() : p.body.maxY()) - kMetrics.cornerRadius;
        EXPECT_GE(tip - kMetrics.arrowBase / 2, low - 1e-9);
        EXPECT_LE(tip + kMetrics.arrowBase / 2, high + 1e-9);
        double aim = vertical ? c.anchor.midX() : c.anchor.midY();
        // Hitting the middle exactly is demanded only if half the arrow's base fits on either side
        // of it. An anchor near a corner, such as "down, right" with its middle at 310, can lie
        // beyond the straight part of the edge.
        if (aim - kMetrics.arrowBase / 2 >= low && aim + kMetrics.arrowBase / 2 <= high) {
            EXPECT_DOUBLE_EQ(tip, aim);
        }
    }
}

TEST(PopoverPlacementTest, AnyDirectionTakesTheFirstSideThatFits) {
    // Room in each case: the first anchor ends at y = 123, which leaves 568 - 123 = 445 below for
    // a body 229 high. The second ends at 535 and leaves 33 below but 500 above. The third starts
    // at x = 0, so nothing is free on its left, while 320 - 40 = 280 remain on its right for a
    // width of 166.
    const Size body{166, 229};
    // The mailbox's drop-down button under the navigation bar: room below.
    EXPECT_EQ(placePopover(Rect(240, 88, 40, 35), body, PopoverArrowDirection::Any, kScreen)
                  .arrowDirection,
              PopoverArrowDirection::Up);
    // Near the bottom: above.
    EXPECT_EQ(placePopover(Rect(240, 500, 40, 35), body, PopoverArrowDirection::Any, kScreen)
                  .arrowDirection,
              PopoverArrowDirection::Down);
    // Only sideways permitted, anchor at the left edge: to its right.
    EXPECT_EQ(placePopover(Rect(0, 200, 40, 35), body,
                           PopoverArrowDirection::Left | PopoverArrowDirection::Right, kScreen)
                  .arrowDirection,
              PopoverArrowDirection::Left);
    // No direction given counts as any.
    EXPECT_EQ(placePopover(Rect(240, 88, 40, 35), body, PopoverArrowDirection::Unknown, kScreen)
                  .arrowDirection,
              PopoverArrowDirection::Up);
}

TEST(PopoverPlacementTest, BodyTooLargeForEverySideShrinksOnTheRoomiestSide) {
    // A tablet-sized content on the phone's screen.
    PopoverPlacement p =
        placePopover(Rect(240, 88, 40, 35), {316, 544}, PopoverArrowDirection::Any, kScreen);
    // Below the anchor there are 445 points, against 88 above, 240 to the left and 40 to the
    // right.
    EXPECT_EQ(p.arrowDirection, PopoverArrowDirection::Up);
    EXPECT_TRUE(inside(p.body, kScreen.insetBy(kMetrics.margin, kMetrics.margin)));
    // Both sides give way: the width drops from 316 to 300, the 320 of the screen less 10 at
    // either edge, and the bottom stops at 558, 10 short of 568.
    EXPECT_DOUBLE_EQ(p.body.width(), 300);
    EXPECT_DOUBLE_EQ(p.body.maxY(), 558);
}

class PopoverControllerTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        button = std::make_shared<View>(Rect(240, 88, 40, 35));
        window->addSubview(button);
        content = std::make_shared<RecordingContent>();
        content->setTitle("选择类型");
        popover = std::make_shared<PopoverController>(content);
        popover->setTintColor(PopoverController::darkTintColor());
        popover->setPopoverContentSize({150, 185});
    }
    void TearDown() override {
        // Destroying a popover takes its views off the window, so it goes first, while the window
        // still exists.
        popover.reset();
        window.reset();
        UiTest::TearDown();
    }
    // A press and a lift at one point, with no move between them that could make it a drag. It
    // moves the clock on by 0.05 s, which counts towards any fade under way.
    void tap(Point point) {
        Application::shared().sendTouch(TouchPhase::Began, point, now());
        advance(0.05);
        Application::shared().sendTouch(TouchPhase::Ended, point, now());
    }
    // Searches the window itself because isPopoverVisible() is already false while the panel is
    // still fading out.
    bool panelInWindow() const {
        for (const auto& view : window->subviews())
            if (std::dynamic_pointer_cast<PopoverView>(view))
                return true;
        return false;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<View> button;
    // Kept beside the popover so that a test can change the title before presenting and read the
    // log afterwards.
    std::shared_ptr<RecordingContent> content;
    std::shared_ptr<PopoverController> popover;
};

TEST_F(PopoverControllerTest, ShowsTheContentUnderItsTitleAtTheContentSizePointingAtTheView) {
    popover->presentPopoverFromView(button, PopoverArrowDirection::Any, true);
    ASSERT_TRUE(popover->isPopoverVisible());
    auto panel = popover->popoverView();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->superview(), window);
    EXPECT_EQ(window->subviews().back(), panel);
    EXPECT_EQ(popover->popoverArrowDirection(), PopoverArrowDirection::Up);
    ASSERT_TRUE(panel->headingLabel());
    EXPECT_EQ(panel->headingLabel()->text(), "选择类型");
    EXPECT_EQ(panel->tintColor(), PopoverController::darkTintColor());
    EXPECT_EQ(content->view()->superview(), panel);
    // The size set in SetUp arrives unshrunk, since 445 points are free below the button.
    EXPECT_EQ(content->view()->frame().size, (Size{150, 185}));
    // The content lies below the heading, inside the body.
    EXPECT_GE(content->view()->frame().minY(), panel->headingLabel()->frame().maxY());
    EXPECT_TRUE(inside(content->view()->frame(), panel->bodyRect()));
    // The arrow's tip touches the button's bottom edge, in window space.
    EXPECT_DOUBLE_EQ(popover->placement().arrowTip.y, 123);
    EXPECT_TRUE(inside(panel->frame(), window->bounds()));

    // With animation, didAppear has to wait for the end of the fade; without any time passing,
    // only the first callback may have come.
    EXPECT_EQ(content->log, std::vector<std::string>{"willAppear"});
    advance(0.3);
    EXPECT_EQ(content->log, (std::vector<std::string>{"willAppear", "didAppear"}));
    EXPECT_DOUBLE_EQ(panel->alpha(), 1);
}

TEST_F(PopoverControllerTest, TapOutsideDismissesAnimatedAndTapInsideDoesNot) {
    popover->presentPopoverFromView(button, PopoverArrowDirection::Any, false);
    Rect panelFrame = popover->popoverView()->frame();
    tap(panelFrame.center());  // on the content: stays
    advance(0.5);
    EXPECT_TRUE(popover->isPopoverVisible());

    tap({20, 500});
    // The popover counts as gone as soon as the dismissal starts, though its panel stays in the
    // window until the fade is over.
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_TRUE(panelInWindow());  // fading out
    tap({20, 500});                // a tap during the fade reaches nothing behind
    advance(0.3);
    EXPECT_FALSE(panelInWindow());
    EXPECT_FALSE(popover->popoverView());
    EXPECT_EQ(window->subviewCount(), 1u);  // only the button is left
    // One pair of disappearance callbacks for two taps: the tap during the fade did not start a
    // second dismissal.
    EXPECT_EQ(content->log, (std::vector<std::string>{"willAppear", "didAppear", "willDisappear",
                                                      "didDisappear"}));
}

TEST_F(PopoverControllerTest, DismissWithoutAnimationIsImmediateAndThePopoverCanComeBack) {
    popover->presentPopoverFromView(button, PopoverArrowDirection::Down, false);
    // Only 88 points lie above the button, less than the content's 185, yet the one direction
    // asked for is kept.
    EXPECT_EQ(popover->popoverArrowDirection(), PopoverArrowDirection::Down);
    popover->dismissPopoverAnimated(false);
    EXPECT_FALSE(panelInWindow());
    popover->dismissPopoverAnimated(true);  // not shown: nothing
    popover->presentPopoverFromView(button, PopoverArrowDirection::Up, false);
    EXPECT_TRUE(panelInWindow());
    EXPECT_EQ(popover->popoverArrowDirection(), PopoverArrowDirection::Up);
    popover->presentPopoverFromView(button, PopoverArrowDirection::Up, false);  // already shown
    // Presenting a popover that is already up adds nothing; a second catcher and panel would make
    // this 5.
    EXPECT_EQ(window->subviewCount(), 3u);  // button, catcher, panel
}

TEST_F(PopoverControllerTest, GoneOrUnplacedPopoverLeavesNothingBehind) {
    auto loose = std::make_shared<View>(Rect(0, 0, 10, 10));  // in no window
    popover->presentPopoverFromView(loose, PopoverArrowDirection::Any, true);
    EXPECT_FALSE(popover->isPopoverVisible());

    popover->presentPopoverFromView(button, PopoverArrowDirection::Any, true);
    // Destroyed in the middle of its fade-in: the views must be gone at once, with no time passing
    // before the count below.
    popover.reset();  // the screen that held it went away
    EXPECT_EQ(window->subviewCount(), 1u);
    // Runs past the end of the cut-off fade and then taps, so a callback or touch target still
    // tied to the destroyed popover would be reached here.
    advance(0.5);
    tap({20, 500});
}

TEST_F(PopoverControllerTest, UntitledContentHasNoHeading) {
    content->setTitle("");
    popover->presentPopoverFromView(button, PopoverArrowDirection::Any, false);
    EXPECT_FALSE(popover->popoverView()->headingLabel());
    // Without a heading the content moves up until just the border separates it from the body's
    // top.
    EXPECT_DOUBLE_EQ(content->view()->frame().minY(),
                     popover->popoverView()->bodyRect().minY() + PopoverController::kBorder);
}
