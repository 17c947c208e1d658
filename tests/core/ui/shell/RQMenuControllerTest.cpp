/*
 * Drives a container that slides a feature's navigation stack sideways to uncover a panel beneath
 * it, by button, tap, drag, direct call and notification. The container is itself pushed on an
 * outer navigation controller, so the tests can see when it is popped as a whole. A slide sets the
 * root's model frame at once while the presentation layer travels with the clock, which is why
 * many tests read both. The end state, such as removing the panel or enabling the closing tap,
 * holds only after time has been advanced past the slide. A released drag is finished by a
 * keyframe animation whose duration and positions are checked against worked values.
 */
#include "core/ui/shell/RQMenuController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/core/ScreenTestSupport.h"
#include "tests/support/ConsoleRecorder.h"

using core::RQMenuController;
using namespace platform;

namespace {

// A screen with one button at `frame` that counts its presses.
class ButtonScreen : public ViewController {
  public:
    explicit ButtonScreen(Rect frame) : frame_(frame) {}
    // The button is made when the view loads, so it is null before that. Its action captures the
    // screen by plain pointer, which must therefore outlive any press.
    void viewDidLoad() override {
        button = std::make_shared<Button>(frame_);
        button->addAction([this](Control&) { ++presses; }, ControlEvents::TouchUpInside);
        view()->addSubview(button);
    }
    std::shared_ptr<Button> button;
    int presses = 0;

  private:
    Rect frame_;
};

class MenuControllerTest : public screentest::ScreenTest {
  protected:
    // The panel is set before the container is pushed, and the final settle lets the push finish,
    // so each test starts with the feature on screen and the menu closed.
    void SetUp() override {
        ScreenTest::SetUp();
        home = std::make_shared<ViewController>();
        appNav = std::make_shared<NavigationController>(home);
        appNav->setNavigationBarHidden(true);
        showInWindow(appNav);

        // The feature's button lies where the root's strip stays visible while the menu shows.
        feature = std::make_shared<ButtonScreen>(Rect{100, 100, 200, 200});
        featureNav = std::make_shared<NavigationController>(feature);
        menu = std::make_shared<ButtonScreen>(Rect{10, 100, 120, 45});
        container = std::make_shared<RQMenuController>(featureNav);
        container->setLeftViewController(menu);
        appNav->pushViewController(container, true);
        settle();
    }

    View& rootView() { return *featureNav->view(); }
    // This is the model value, which jumps to its target as soon as a slide starts.
    double rootX() { return rootView().frame().x(); }
    // This is the position drawn at the current moment, which lies between start and target while
    // a slide runs.
    double shownRootX() { return rootView().layer()->presentation().frame().x(); }
    double shadowOpacity() { return rootView().layer()->shadowOpacity(); }
    // The loaded check comes first so that asking does not itself load the menu's view. The menu
    // counts as shown while its view is a direct child of the container's view, even halfway
    // through closing.
    bool menuShown() {
        return menu->isViewLoaded() && menu->view()->superviewPointer() == container->view().get();
    }
    // Gives null both when the screen has no left item and when the item's view is not a button,
    // so a test can use it to check for absence.
    std::shared_ptr<Button> menuButton() {
        auto item = feature->navigationItem()->leftBarButtonItem();
        return item ? std::dynamic_pointer_cast<Button>(item->customView()) : nullptr;
    }
    // Waits slightly longer than the slide, because the closing tap is enabled only once the slide
    // has ended.
    void openWithButton() {
        tapAt(centreOf(*menuButton()));
        settle(RQMenuController::kSlideDuration + 0.05);
    }

    std::shared_ptr<ViewController> home;
    std::shared_ptr<NavigationController> appNav;
    std::shared_ptr<ButtonScreen> feature;
    std::shared_ptr<NavigationController> featureNav;
    std::shared_ptr<ButtonScreen> menu;
    std::shared_ptr<RQMenuController> container;
};

TEST_F(MenuControllerTest, FirstScreenOfTheFeatureGetsTheMenuButtonAndPushedScreensDoNot) {
    auto button = menuButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->frame().size, (Size{55, 40}));
    EXPECT_EQ(button->imageForState(ControlState::Normal), Image::imageNamed("nhomeback_btn.png"));
    EXPECT_EQ(feature->navigationItem()->rightBarButtonItem(), nullptr);

    auto detail = std::make_shared<ViewController>();
    featureNav->pushViewController(detail, false);
    settle();
    EXPECT_EQ(detail->navigationItem()->leftBarButtonItem(), nullptr);
    // The first screen keeps its menu button while another screen covers it.
    EXPECT_NE(feature->navigationItem()->leftBarButtonItem(), nullptr);
}

TEST_F(MenuControllerTest, MenuButtonSlidesTheRootTo145InAThirdOfASecondWithTheShadow) {
    EXPECT_EQ(rootView().frame(), container->view()->bounds());
    tapAt(centreOf(*menuButton()));
    EXPECT_TRUE(container->isShowingLeftView());
    EXPECT_EQ(rootX(), 145);  // the model value at once
    EXPECT_DOUBLE_EQ(shadowOpacity(), 0.8);
    EXPECT_EQ(rootView().layer()->shadowRadius(), 4);
    EXPECT_EQ(rootView().layer()->cornerRadius(), 4);
    EXPECT_EQ(rootView().layer()->shadowOffset(), (Size{0, 0}));
    // With interaction off, a touch on the visible strip cannot reach the feature's own controls
    // and is left for the container's tap recognizer.
    EXPECT_FALSE(rootView().isUserInteractionEnabled());
    ASSERT_TRUE(menuShown());
    EXPECT_EQ(container->view()->subviews().front(), menu->view());  // under the root
    EXPECT_EQ(menu->view()->frame(), (Rect{0, 0, 320, container->view()->bounds().height()}));

    // At 0.15 s the slide is still under way, so the closing tap must be off; at 0.35 s in total
    // it has ended and the tap is on.
    advance(0.15);
    EXPECT_GT(shownRootX(), 0);
    EXPECT_LT(shownRootX(), 145);
    EXPECT_FALSE(container->tapRecognizer()->isEnabled());
    advance(0.2);
    EXPECT_EQ(shownRootX(), 145);
    EXPECT_TRUE(container->tapRecognizer()->isEnabled());
}

TEST_F(MenuControllerTest, TapOnTheVisibleRootClosesTheMenuAndPressesNothingBehindIt) {
    openWithButton();
    // (280, 300) on screen lies on the root's strip, over the feature's button.
    const Point strip{280, 300};
    // The button spans x 100 to 300 in the root, so with the root at 145 it covers 245 to 445 and
    // x 280 falls inside. Without this check the test could pass merely because the tap missed the
    // button.
    ASSERT_TRUE(feature->button->pointInside(feature->button->convertPointFrom(strip, nullptr)));
    tapAt(strip);
    EXPECT_EQ(feature->presses, 0);
    EXPECT_EQ(rootX(), 0);
    // The recognizer goes off as soon as closing starts, while the menu stays in place under the
    // moving root until the slide is over.
    EXPECT_FALSE(container->tapRecognizer()->isEnabled());
    advance(0.15);
    EXPECT_GT(shownRootX(), 0);
    EXPECT_TRUE(menuShown());
    advance(0.2);
    EXPECT_EQ(shownRootX(), 0);
    EXPECT_FALSE(menuShown());
    EXPECT_FALSE(container->isShowingLeftView());
    EXPECT_EQ(shadowOpacity(), 0);
    EXPECT_TRUE(rootView().isUserInteractionEnabled());

    // Closed, the feature's button works again.
    tapAt(centreOf(*feature->button));
    EXPECT_EQ(feature->presses, 1);
}

TEST_F(MenuControllerTest, TapOnThePanelReachesTheMenu) {
    openWithButton();
    // The panel's button spans x 10 to 130, left of the root's edge at 145, so nothing covers it.
    // The tap must press it and leave the menu open.
    tapAt(centreOf(*menu->button));
    EXPECT_EQ(menu->presses, 1);
    settle(0.5);
    EXPECT_EQ(rootX(), 145);
    EXPECT_TRUE(container->isShowingLeftView());
}

struct DragCase {
    const char* name;
    Point to;            // the finger's end, from (60, 300)
    double stepSeconds;  // ten equal moves
    // This also selects the expected ending: above 0 a pan was running and the root settles at
    // 145, while 0 means the root never moved.
    double rootXBeforeLift;
};

TEST_F(MenuControllerTest, PanBeginsOnlyForSlowMainlyHorizontalDrags) {
    const DragCase cases[] = {
        // 100 points in 0.2 s: 500 points per second, the root follows the finger.
        {"slow rightward", {160, 300}, 0.02, 100},
        // 100 points in 0.05 s: 2000 points per second at its start, no pan.
        {"fast rightward", {160, 300}, 0.005, 0},
        {"vertical", {70, 400}, 0.02, 0},
        // No right panel: the root stays where it is.
        {"leftward", {10, 300}, 0.02, 0},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Point from{60, 300};
        down(from);
        moveTo(from, c.to, 10, c.stepSeconds);
        // The root moves by the finger's travel, so going from x 60 to x 160 puts it at 100.
        EXPECT_DOUBLE_EQ(rootX(), c.rootXBeforeLift);
        up(c.to, 0.3);
        settle();
        EXPECT_EQ(rootX(), c.rootXBeforeLift > 0 ? 145 : 0);
        // Back to the start for the next case.
        if (container->isShowingLeftView()) {
            // Closing without animation restores the start position; the assertion below stops the
            // test if a case would leave its state to the next one.
            container->showRootController(false);
            settle();
        }
        ASSERT_EQ(rootX(), 0);
    }
}

TEST_F(MenuControllerTest, SlowReleaseSettlesOnThePanelInTheRestOfTheSpan) {
    const Point from{60, 300};
    down(from);
    moveTo(from, {160, 300}, 10, 0.02);
    ASSERT_EQ(rootX(), 100);
    EXPECT_DOUBLE_EQ(shadowOpacity(), 0.8);
    up({160, 300}, 0.3);  // rested: no speed at release

    auto animation = std::dynamic_pointer_cast<KeyframeAnimation>(
        rootView().layer()->animationForKey("position"));
    ASSERT_NE(animation, nullptr);
    // The time left is in proportion to the way left: 45 of 145 points take 45/145 of 0.3 s, about
    // 0.093 s.
    const double expected = (145.0 - 100.0) / 145.0 * 0.3;
    EXPECT_NEAR(animation->duration(), expected, 1e-9);
    ASSERT_EQ(animation->values().size(), 2u);
    // The animation moves the layer's position, which is the centre of the root. Half the width of
    // 320 is 160, so an edge at 145 means a position of 305.
    EXPECT_EQ(std::get<Point>(animation->values().back()).x, 160 + 145);
    // The whole container refuses touches while it settles and accepts them again once the
    // animation has ended, as checked below.
    EXPECT_FALSE(container->view()->isUserInteractionEnabled());

    advance(expected / 2);
    EXPECT_GT(shownRootX(), 100);
    EXPECT_LT(shownRootX(), 145);
    // The extra 0.02 s carries the clock just past the end, so that the completion work has run
    // and the animation is gone from the layer.
    advance(expected / 2 + 0.02);
    EXPECT_EQ(rootX(), 145);
    EXPECT_EQ(shownRootX(), 145);
    EXPECT_TRUE(rootView().layer()->animationKeys().empty());
    EXPECT_TRUE(container->view()->isUserInteractionEnabled());
    EXPECT_TRUE(container->isShowingLeftView());
    EXPECT_TRUE(container->tapRecognizer()->isEnabled());
}

// The drag needs two stages, because a drag that starts at 2000 points per second does not begin a
// pan. It starts slowly and speeds up once the pan is running; 30 and then 100 points leave the
// root at 130.
TEST_F(MenuControllerTest, FastReleaseOvershootsByTenPointsAndSettlesAThirdOfASecondLater) {
    const Point from{60, 300};
    down(from);
    moveTo(from, {90, 300}, 3, 0.05);        // 200 points per second: the pan begins
    moveTo({90, 300}, {190, 300}, 5, 0.01);  // then 2000 points per second
    ASSERT_EQ(rootX(), 130);
    up({190, 300});

    auto animation = std::dynamic_pointer_cast<KeyframeAnimation>(
        rootView().layer()->animationForKey("position"));
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->values().size(), 3u);
    const double duration = animation->duration();
    // The duration is 145 divided by the release speed, plus 0.3 s for coming back from the
    // overshoot. The measured speed is not known exactly, but it must be above 800, which keeps
    // the first part below 145/800, about 0.18 s.
    EXPECT_GT(duration, 0.3);
    EXPECT_LT(duration, 0.3 + 145.0 / 800.0);
    // Key times are fractions of the whole duration. The return takes the last 0.3 s, so in an
    // animation of 0.4 s it would begin at 0.25.
    EXPECT_NEAR(animation->keyTimes()[1], 1 - 0.3 / duration, 1e-9);
    // The middle value is a centre of 315, which puts the root's edge at 155, ten points beyond
    // where it comes to rest.
    EXPECT_EQ(std::get<Point>(animation->values()[1]).x, 160 + 145 + 10);
    EXPECT_EQ(std::get<Point>(animation->values()[2]).x, 160 + 145);

    const double overshootAt = duration - 0.3;
    advance(overshootAt);
    // At the middle key time the drawn edge must be exactly at the overshoot, which ties the key
    // times to the values.
    EXPECT_NEAR(shownRootX(), 155, 1e-6);
    advance(0.3 + 0.02);
    EXPECT_EQ(rootX(), 145);
    EXPECT_EQ(shownRootX(), 145);
    EXPECT_TRUE(container->isShowingLeftView());
}

// The finger goes 60 points right and 30 back, leaving the root at 30. The animation must then end
// at a centre of 160, which is an edge at 0.
TEST_F(MenuControllerTest, DragThatTurnsBackSettlesOnTheRoot) {
    const Point from{60, 300};
    down(from);
    moveTo(from, {120, 300}, 6, 0.02);
    moveTo({120, 300}, {90, 300}, 3, 0.02);
    ASSERT_EQ(rootX(), 30);
    up({90, 300}, 0.3);
    auto animation = std::dynamic_pointer_cast<KeyframeAnimation>(
        rootView().layer()->animationForKey("position"));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(std::get<Point>(animation->values().back()).x, 160);
    settle();
    EXPECT_EQ(rootX(), 0);
    EXPECT_FALSE(container->isShowingLeftView());
    EXPECT_FALSE(menuShown());
    EXPECT_EQ(shadowOpacity(), 0);
}

TEST(MenuControllerSettle, DurationFollowsTheReleaseSpeedAndPosition) {
    struct Case {
        double originX, speed, expected;
    };
    const Case cases[] = {
        {100, 0, 45.0 / 145 * 0.3},
        {0, 300, 0.3},
        {100, 800, 45.0 / 145 * 0.3},  // 800 is not above the bounce threshold
        {100, 1450, 0.1 + 0.3},
        {145, 0, 0.25},  // no time left: the fallback
        {200, 0, 0.25},  // dragged past the panel's edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.originX << " at " << c.speed);
        EXPECT_NEAR(RQMenuController::settleDuration(c.originX, 320, 320, c.speed), c.expected,
                    1e-9);
    }
}

TEST_F(MenuControllerTest, PopToRootRemovesTheWholeContainerAtOnce) {
    // The feature's own stack gets a second screen, so the test can tell removing the whole
    // container from popping one screen inside it.
    featureNav->pushViewController(std::make_shared<ViewController>(), false);
    settle();
    NotificationCenter::defaultCenter().post("popToRoot");
    EXPECT_EQ(appNav->topViewController(), home);
    EXPECT_FALSE(app().isIgnoringInteractionEvents());  // no slide
    // No time passes here; home must have appeared already, without a slide to wait for.
    advance(0);
    EXPECT_EQ(home->appearanceState(), AppearanceState::Appeared);
    EXPECT_EQ(container->view()->windowPointer(), nullptr);
}

// Two movements start together: the outer controller slides the container away while the container
// slides its root back over the menu. The root's model position is 0 at once, but the drawn one
// still lies to the right after 0.15 s.
TEST_F(MenuControllerTest, ShowRootViewPopsWithAnimationAndSlidesTheRootBack) {
    openWithButton();
    NotificationCenter::defaultCenter().post("showRootView");
    EXPECT_EQ(appNav->topViewController(), home);
    EXPECT_TRUE(app().isIgnoringInteractionEvents());  // the pop slides
    EXPECT_EQ(rootX(), 0);
    advance(0.15);
    EXPECT_GT(shownRootX(), 0);
    settle();
    EXPECT_EQ(home->appearanceState(), AppearanceState::Appeared);
    EXPECT_FALSE(container->isShowingLeftView());
}

TEST_F(MenuControllerTest, ContainerOffScreenHearsNoNotification) {
    auto over = std::make_shared<ViewController>();
    appNav->pushViewController(over, false);
    settle();
    NotificationCenter::defaultCenter().post("popToRoot");
    NotificationCenter::defaultCenter().post("showRootView");
    settle();
    EXPECT_EQ(appNav->topViewController(), over);
    // Home, the container and the covering screen are all still on the stack, so neither
    // notification popped anything.
    EXPECT_EQ(appNav->viewControllers().size(), 3u);
}

// Counts the will-appear calls it is sent directly.
class CountingPanel final : public ViewController {
  public:
    int willAppear = 0;
    void viewWillAppear(bool animated) override {
        ViewController::viewWillAppear(animated);
        ++willAppear;
    }
};

TEST_F(MenuControllerTest, RightPanelMirrorsTheLeftOne) {
    auto right = std::make_shared<CountingPanel>();
    container->setRightViewController(right);
    // Setting a right panel gives the feature's first screen a right bar button, which it lacks
    // otherwise.
    EXPECT_NE(feature->navigationItem()->rightBarButtonItem(), nullptr);
    container->showRightController(false);
    settle(0.1);
    // The root moves left by 320 - 175 = 145 points, so 175 points of it stay visible, just as
    // with the left panel.
    EXPECT_EQ(rootX(), -(320 - 175));
    EXPECT_TRUE(container->isShowingRightView());
    // The panel starts at x 0 and lies behind the root instead of beside it; only the root moves.
    EXPECT_EQ(right->view()->frame().x(), 0);
    EXPECT_EQ(container->view()->subviews().front(), right->view());
    // Unlike the left panel, the right one is not told it will appear.
    EXPECT_EQ(right->willAppear, 0);

    // The left panel replaces it.
    container->showLeftController(false);
    settle(0.1);
    EXPECT_EQ(rootX(), 145);
    EXPECT_FALSE(container->isShowingRightView());
    // Only one panel may lie under the root, so the right one must have left the view tree when
    // the left one shows.
    EXPECT_EQ(right->view()->superviewPointer(), nullptr);
}

TEST_F(MenuControllerTest, NewRootSlidesTheOldOneOutWhileThePanelShows) {
    openWithButton();
    auto next = std::make_shared<NavigationController>(std::make_shared<ViewController>());
    // The change runs in two stages. Within 0.12 s the old root slides out, leaves the view tree,
    // and touches are accepted again; after that the new root slides to 0 and covers the menu.
    container->setRootController(next, true);
    EXPECT_TRUE(app().isIgnoringInteractionEvents());
    advance(0.12);
    EXPECT_FALSE(app().isIgnoringInteractionEvents());
    EXPECT_EQ(container->rootViewController(), next);
    EXPECT_EQ(featureNav->view()->superviewPointer(), nullptr);
    settle(0.4);
    EXPECT_EQ(next->view()->frame().x(), 0);
    EXPECT_FALSE(container->isShowingLeftView());
    // The menu button must be given to the new stack's first screen too, or the menu could not be
    // opened by button from there.
    EXPECT_NE(next->viewControllers().front()->navigationItem()->leftBarButtonItem(), nullptr);
}

TEST_F(MenuControllerTest, PushWithoutNavigationRootWritesTheConsoleLineAndPushesNothing) {
    testing_support::ConsoleRecorder console;
    auto screen = std::make_shared<ViewController>();
    auto bare = std::make_shared<RQMenuController>(screen);
    // The result is not needed; the call makes sure the container's view is loaded before the push
    // is tried.
    bare->view();
    auto pushed = std::make_shared<ViewController>();
    bare->pushViewController(pushed, false);
    EXPECT_TRUE(console.contains("root controller is not a navigation controller."));
    // The rejected screen must have no parent, so the container has not adopted it in place of
    // pushing it.
    EXPECT_EQ(pushed->parentViewController(), nullptr);
}

}  // namespace
