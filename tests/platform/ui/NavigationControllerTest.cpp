/*
 * Pushes and pops recording controllers and checks the stack, the view hierarchy and the order of
 * appearance callbacks at each stage. A push or pop changes the stack at the call; its
 * will-callbacks come when its transition starts and its did-callbacks when that ends, and
 * transitions asked for meanwhile wait in a shared queue. Tests therefore move time on with
 * advance and empty the log with take between the stages. The rest checks the layout that results:
 * the content frame with and without the bar, and the places of the top item's views.
 */
#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/BarButtonView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "tests/platform/ui/ControllerFixture.h"

using namespace platform;

namespace {

class NavigationTest : public ControllerTest {
  protected:
    void SetUp() override {
        ControllerTest::SetUp();
        home = make("home");
        nav = std::make_shared<NavigationController>(home);
        showInWindow(nav);
    }

    bool inHierarchy(const std::shared_ptr<ViewController>& c) const {
        // The loaded check comes first, so that view() is not called on a controller that has no
        // view yet.
        return c->isViewLoaded() && c->view()->windowPointer() == window.get();
    }

    std::shared_ptr<RecordingController> home;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(NavigationTest, AnimatedPushSendsWillAtOnceAndDidAfterTheSlide) {
    auto detail = make("detail");
    nav->pushViewController(detail, true);

    // The stack changes at once; the will-callbacks run inside the push.
    EXPECT_EQ(nav->topViewController(), detail);
    EXPECT_EQ(detail->navigationController(), nav);
    EXPECT_EQ(log->take(), (Lines{"detail load", "home willDisappear", "detail willAppear"}));
    EXPECT_TRUE(Application::shared().isIgnoringInteractionEvents());

    advance(0.3);
    EXPECT_TRUE(log->take().empty());
    // The slide is not over after 0.3, so home is still in the window to be seen moving out.
    EXPECT_TRUE(inHierarchy(home));

    advance(0.1);
    EXPECT_EQ(log->take(), (Lines{"home didDisappear", "detail didAppear"}));
    EXPECT_FALSE(inHierarchy(home));
    EXPECT_TRUE(inHierarchy(detail));
    EXPECT_EQ(detail->view()->frame().x(), 0);
    EXPECT_FALSE(Application::shared().isIgnoringInteractionEvents());
}

TEST_F(NavigationTest, PopLeavesNavigationControllerAfterDidDisappear) {
    auto detail = make("detail");
    nav->pushViewController(detail, false);
    // Runs the put-off did-callbacks of the push, so that the log can be emptied before the pop.
    advance(0);
    log->take();

    bool hadNavigationInDidDisappear = false;
    // Has to be read inside the callback: by the time advance returns, detail no longer has a
    // navigation controller.
    detail->onDidDisappear = [&] {
        hadNavigationInDidDisappear = detail->navigationController() != nullptr;
    };
    EXPECT_EQ(nav->popViewControllerAnimated(true), detail);
    EXPECT_EQ(nav->topViewController(), home);
    EXPECT_EQ(log->take(), (Lines{"detail willDisappear", "home willAppear"}));

    advance(NavigationController::kTransitionDuration + 0.01);
    EXPECT_EQ(log->take(), (Lines{"detail didDisappear", "home didAppear"}));
    EXPECT_TRUE(hadNavigationInDidDisappear);
    EXPECT_EQ(detail->navigationController(), nullptr);
    EXPECT_FALSE(inHierarchy(detail));
    EXPECT_TRUE(inHierarchy(home));
}

TEST_F(NavigationTest, TransitionWithoutAnimationSendsDidAfterTheCurrentWork) {
    auto detail = make("detail");
    nav->pushViewController(detail, false);
    EXPECT_EQ(log->take(), (Lines{"detail load", "home willDisappear", "detail willAppear"}));
    EXPECT_TRUE(inHierarchy(detail));
    EXPECT_FALSE(inHierarchy(home));

    advance(0);
    EXPECT_EQ(log->take(), (Lines{"home didDisappear", "detail didAppear"}));
}

TEST_F(NavigationTest, RootIsNeverPopped) {
    // With the root alone there is nothing to pop: a null result, an empty list and no transition,
    // even after a second has gone by.
    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr);
    EXPECT_TRUE(nav->popToRootViewControllerAnimated(true).empty());
    advance(1);
    EXPECT_TRUE(log->take().empty());
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(NavigationTest, PopToRootAndToAControllerSkipTheMiddle) {
    auto a = make("a"), b = make("b"), c = make("c");
    nav->pushViewController(a, false);
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    advance(0);
    log->take();

    auto popped = nav->popToViewController(a, true);
    // Listed from the bottom of the stack upwards, not in the order of leaving.
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{b, c}));
    advance(1);
    // The middle screen b was not showing, so it leaves without any callback.
    EXPECT_EQ(log->take(),
              (Lines{"c willDisappear", "a willAppear", "c didDisappear", "a didAppear"}));

    nav->pushViewController(b, false);
    advance(0);
    log->take();
    popped = nav->popToRootViewControllerAnimated(false);
    // Here a lies under the visible b and is removed without callbacks too, though it must lose
    // its navigation controller like b.
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{a, b}));
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{home}));
    advance(0);
    EXPECT_EQ(log->take(),
              (Lines{"b willDisappear", "home willAppear", "b didDisappear", "home didAppear"}));
    EXPECT_EQ(a->navigationController(), nullptr);
    EXPECT_EQ(b->navigationController(), nullptr);
}

TEST_F(NavigationTest, TransitionsAskedForWhileOneSlidesRunInOrder) {
    auto a = make("a"), b = make("b");
    nav->pushViewController(a, true);
    nav->pushViewController(b, true);
    // The stack has b on top already, but its view is not loaded until its own transition starts.
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(log->take(), (Lines{"a load", "home willDisappear", "a willAppear"}));

    advance(NavigationController::kTransitionDuration + 0.01);
    EXPECT_EQ(log->take(), (Lines{"home didDisappear", "a didAppear", "b load", "a willDisappear",
                                  "b willAppear"}));
    nav->popViewControllerAnimated(true);  // asked for while b slides in

    // The slide of b began during the last advance, so one full duration is enough to end it and
    // start the pop.
    advance(NavigationController::kTransitionDuration);
    EXPECT_EQ(log->take(),
              (Lines{"a didDisappear", "b didAppear", "b willDisappear", "a willAppear"}));
    advance(NavigationController::kTransitionDuration);
    EXPECT_EQ(log->take(), (Lines{"b didDisappear", "a didAppear"}));
    EXPECT_TRUE(inHierarchy(a));
    EXPECT_FALSE(inHierarchy(b));
    EXPECT_FALSE(TransitionQueue::shared().isTransitioning());
}

TEST_F(NavigationTest, PushFromViewDidAppearRunsAfterTheTransition) {
    auto a = make("a"), b = make("b");
    // The push is asked for from inside the end of the first transition and starts once that has
    // finished.
    a->onDidAppear = [&] { nav->pushViewController(b, true); };
    nav->pushViewController(a, true);
    advance(2 * NavigationController::kTransitionDuration + 0.05);
    EXPECT_EQ(log->take(), (Lines{"a load", "home willDisappear", "a willAppear",
                                  "home didDisappear", "a didAppear", "b load", "a willDisappear",
                                  "b willAppear", "a didDisappear", "b didAppear"}));
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_TRUE(inHierarchy(b));
}

// The side menu's choice: the container pops itself on one notification, the home screen
// notes the choice on the next, and opens it when it has appeared again.
TEST_F(NavigationTest, PopInANotificationHandlerThenPushFromTheNextAppearance) {
    auto& center = NotificationCenter::defaultCenter();
    auto feature = make("feature");
    auto next = make("next");
    bool chosen = false;
    home->onDidAppear = [&] {
        // Cleared before the push, so that a later return to home does not open next again.
        if (chosen) {
            chosen = false;
            nav->pushViewController(next, true);
        }
    };
    nav->pushViewController(feature, true);
    advance(1);
    log->take();

    // A strong pointer in the handler would keep feature alive, and the check that it has expired
    // could not succeed.
    std::weak_ptr<ViewController> weakFeature = feature;
    center.addObserver(
        feature,
        [weakFeature](const Notification&) {
            if (auto self = weakFeature.lock())
                self->navigationController()->popViewControllerAnimated(false);
        },
        "popToRoot");
    center.addObserver(
        home, [&](const Notification&) { chosen = true; }, "popToFirst");
    feature.reset();  // the stack is its only owner now

    // Handlers run inside post, so the pop has begun before the second notification sets chosen;
    // home appears later, in advance, and finds it set.
    center.post("popToRoot");
    center.post("popToFirst");
    EXPECT_EQ(log->take(), (Lines{"feature willDisappear", "home willAppear"}));
    EXPECT_FALSE(weakFeature.expired());  // kept until its transition has ended

    // Enough for the rest of the pop and the whole push that home asks for when it appears.
    advance(1);
    EXPECT_EQ(log->take(),
              (Lines{"feature didDisappear", "home didAppear", "next load", "home willDisappear",
                     "next willAppear", "home didDisappear", "next didAppear"}));
    EXPECT_EQ(nav->topViewController(), next);
    EXPECT_TRUE(weakFeature.expired());
    // This handler refers to a local of the test, while the center is shared and lives on.
    center.removeObserver(home.get());
}

// One screen size and bar state, with the height the pushed view should end up with.
struct FrameCase {
    ScreenProfile profile;
    bool barHidden;
    double height;
};

class NavigationFrameTest : public ControllerTest,
                            public ::testing::WithParamInterface<FrameCase> {};

TEST_P(NavigationFrameTest, PushedScreenFillsTheContentFrame) {
    const FrameCase& c = GetParam();
    // Set before the controllers are made, so that their frames come from this screen.
    Screen::main().setProfile(c.profile);
    auto home = make("home");
    auto nav = std::make_shared<NavigationController>(home);
    showInWindow(nav);
    EXPECT_EQ(nav->view()->frame(), Screen::main().applicationFrame());

    auto detail = make("detail");
    // The screen sets the bar's state as it appears, so its frame has to follow a change made in
    // the middle of a push.
    detail->onWillAppear = [&] { nav->setNavigationBarHidden(c.barHidden, false); };
    nav->pushViewController(detail, true);
    advance(1);
    // Loaded at the application frame's size, then placed under the bar (or without it).
    EXPECT_EQ(detail->heightAtLoad, Screen::main().applicationFrame().height());
    // On the smaller screen the view loads 460 high and is cut to 416 when the bar is shown.
    EXPECT_EQ(detail->view()->frame().height(), c.height);
    // Converting to nullptr gives window coordinates; the bottom edge must meet the screen's,
    // which catches a right height at a wrong offset.
    EXPECT_EQ(detail->view()->convertRectTo(detail->view()->bounds(), nullptr).maxY(),
              Screen::main().bounds().height());
    EXPECT_EQ(nav->navigationBar()->isHidden(), c.barHidden);

    // And the other way round, animated.
    nav->setNavigationBarHidden(!c.barHidden, true);
    advance(NavigationController::kHideShowBarDuration + 0.01);
    // With the bar shown first, 416 + 44 = 460 after hiding it; the other way round, 460 - 44 =
    // 416.
    double other =
        c.barHidden ? c.height - NavigationBar::kHeight : c.height + NavigationBar::kHeight;
    EXPECT_EQ(detail->view()->frame().height(), other);
    EXPECT_EQ(nav->navigationBar()->isHidden(), !c.barHidden);
}

// The heights without a bar are 460 and 548; its 44 points leave 416 and 504.
INSTANTIATE_TEST_SUITE_P(Screens, NavigationFrameTest,
                         ::testing::Values(FrameCase{ScreenProfile::Phone35, false, 416},
                                           FrameCase{ScreenProfile::Phone35, true, 460},
                                           FrameCase{ScreenProfile::Phone40, false, 504},
                                           FrameCase{ScreenProfile::Phone40, true, 548}));

TEST_F(NavigationTest, BarPlacesTheTopItemsViews) {
    auto detail = make("detail");
    auto left = std::make_shared<View>(Rect{0, 0, 55, 40});
    auto right = std::make_shared<View>(Rect{0, 0, 55, 40});
    auto title = std::make_shared<View>(Rect{0, 0, 100, 40});
    auto item = detail->navigationItem();
    item->setLeftBarButtonItem(BarButtonItem::withCustomView(left));
    item->setRightBarButtonItem(BarButtonItem::withCustomView(right));
    item->setTitleView(title);
    nav->pushViewController(detail, false);
    advance(0);

    const auto& bar = nav->navigationBar();
    EXPECT_EQ(left->superview(), bar);
    // Side views keep a margin of 5: 320 - 5 - 55 = 260 at the right. Heights of 40 in a bar of 44
    // give y 2, and the title is centred at (320 - 100) / 2 = 110.
    EXPECT_EQ(left->frame(), (Rect{5, 2, 55, 40}));
    EXPECT_EQ(right->frame(), (Rect{260, 2, 55, 40}));
    EXPECT_EQ(title->frame(), (Rect{110, 2, 100, 40}));

    // Clearing takes the views off the bar; without a left item the back button shows.
    item->setLeftBarButtonItem(nullptr);
    item->setTitleView(nullptr);
    // The item belongs to the screen on top, so the bar follows changes to it at once.
    EXPECT_EQ(left->superview(), nullptr);
    EXPECT_EQ(title->superview(), nullptr);
    ASSERT_NE(bar->backButton(), nullptr);
    EXPECT_EQ(bar->backButton()->superview(), bar);

    bar->backButton()->tap();
    advance(1);
    EXPECT_EQ(nav->topViewController(), home);
    EXPECT_EQ(right->superview(), nullptr);
    // The root has nothing to go back to.
    EXPECT_EQ(bar->backButton(), nullptr);
}

TEST_F(NavigationTest, TitledItemRunsItsActionAndTitleIsCentred) {
    int taps = 0;
    home->setTitle("新闻中心");
    home->navigationItem()->setRightBarButtonItem(
        BarButtonItem::withTitle("搜索", BarButtonItemStyle::Plain, [&] { ++taps; }));
    auto button = std::dynamic_pointer_cast<BarButtonView>(
        home->navigationItem()->rightBarButtonItem()->view());
    ASSERT_NE(button, nullptr);
    const auto& bar = nav->navigationBar();
    EXPECT_EQ(button->superview(), bar);
    EXPECT_EQ(button->frame().maxX(), 315);
    EXPECT_EQ(button->frame().height(), 30);
    button->tap();
    EXPECT_EQ(taps, 1);

    Rect title = bar->titleFrame();
    EXPECT_GT(title.width(), 0);
    // Half of the bar's 320; 1 point of slack covers rounding of the text's width.
    EXPECT_NEAR(title.midX(), 160, 1);
}

}  // namespace
