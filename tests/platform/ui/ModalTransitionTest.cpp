/*
 * Drives modal presentation and dismissal by advancing time and compares the appearance callbacks,
 * in order, with the expected log. A transition sends its will-callbacks as it starts and its
 * did-callbacks once it ends, so the tests call advance between the two and take the log at both
 * points, which also empties it. Links such as modalViewController change at the call itself, even
 * when the transition has to wait for another one to end.
 */
#include "platform/ui/ModalTransition.h"

#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "tests/platform/ui/ControllerFixture.h"

using namespace platform;

namespace {

class ModalTest : public ControllerTest {
  protected:
    void SetUp() override {
        ControllerTest::SetUp();
        home = make("home");
        nav = std::make_shared<NavigationController>(home);
        showInWindow(nav);
        login = make("login");
        loginNav = std::make_shared<NavigationController>(login);
    }

    std::shared_ptr<RecordingController> home, login;
    std::shared_ptr<NavigationController> nav, loginNav;
};

TEST_F(ModalTest, PresentAndDismissANavigationControllerOverTheApplicationFrame) {
    home->presentModalViewController(loginNav, true);
    EXPECT_EQ(home->modalViewController(), loginNav);
    EXPECT_EQ(loginNav->presentingViewController(), home);
    EXPECT_EQ(loginNav->parentViewController(), home);
    // Only recording controllers write to the log, so the callbacks of loginNav show up as those
    // of login, its top screen.
    EXPECT_EQ(log->take(), (Lines{"login load", "home willDisappear", "login willAppear"}));
    // It starts below the screen and slides up.
    EXPECT_EQ(loginNav->view()->layer()->presentation().position.y, 480 + 230);

    // A little past the end, so that rounding cannot leave the transition unfinished.
    advance(ModalTransition::kDuration + 0.01);
    EXPECT_EQ(log->take(), (Lines{"home didDisappear", "login didAppear"}));
    // The frame's centre has moved from 710, which is half of its 460 height below the 480 screen,
    // to 250.
    EXPECT_EQ(loginNav->view()->frame(), (Rect{0, 20, 320, 460}));
    // The 44-point bar of loginNav takes its share of the 460.
    EXPECT_EQ(login->view()->frame().height(), 416);
    EXPECT_EQ(nav->view()->superview(), nullptr);  // covered: off the window

    // Sent to the screen inside the presented navigation controller.
    login->dismissModalViewControllerAnimated(true);
    // The call has found its way from login to home, which had presented loginNav; both links are
    // cleared before the slide has run.
    EXPECT_EQ(home->modalViewController(), nullptr);
    EXPECT_EQ(loginNav->presentingViewController(), nullptr);
    // The view of nav is needed again from here, since it is uncovered while loginNav slides away.
    EXPECT_EQ(nav->view()->superview(), window);
    EXPECT_EQ(log->take(), (Lines{"login willDisappear", "home willAppear"}));
    advance(ModalTransition::kDuration + 0.01);
    EXPECT_EQ(log->take(), (Lines{"login didDisappear", "home didAppear"}));
    EXPECT_EQ(loginNav->view()->superview(), nullptr);
    EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(ModalTest, WithoutAnimationDidCallbacksComeAfterTheCurrentWork) {
    home->presentModalViewController(loginNav, false);
    EXPECT_EQ(loginNav->view()->frame(), (Rect{0, 20, 320, 460}));
    EXPECT_EQ(log->take(), (Lines{"login load", "home willDisappear", "login willAppear"}));
    // No time passes; this only runs what was put off until the current work was done.
    advance(0);
    EXPECT_EQ(log->take(), (Lines{"home didDisappear", "login didAppear"}));

    home->dismissModalViewControllerAnimated(false);
    EXPECT_EQ(loginNav->view()->superview(), nullptr);
    advance(0);
    EXPECT_EQ(log->take(), (Lines{"login willDisappear", "home willAppear", "login didDisappear",
                                  "home didAppear"}));
}

// The account screen presents the login page from its viewDidLoad, while it is being pushed.
TEST_F(ModalTest, PresentationAskedForDuringAPushWaitsForIt) {
    auto profile = make("profile");
    profile->onDidLoad = [&] { profile->presentModalViewController(loginNav, true); };
    nav->pushViewController(profile, true);
    // The link is set though loginNav is not showing yet; its callbacks wait for the push to end.
    EXPECT_EQ(profile->modalViewController(), loginNav);
    EXPECT_EQ(log->take(), (Lines{"profile load", "home willDisappear", "profile willAppear"}));

    advance(NavigationController::kTransitionDuration + 0.01);
    // The end of the push and the start of the presentation fall into one advance: profile has to
    // appear before it can disappear.
    EXPECT_EQ(log->take(), (Lines{"home didDisappear", "profile didAppear", "login load",
                                  "profile willDisappear", "login willAppear"}));
    advance(ModalTransition::kDuration + 0.01);
    EXPECT_EQ(log->take(), (Lines{"profile didDisappear", "login didAppear"}));
}

// Leaving the login page: dismissal, then a notification that makes the account screen pop
// itself, in the same event.
TEST_F(ModalTest, PopAskedForDuringADismissalRunsAfterIt) {
    auto profile = make("profile");
    nav->pushViewController(profile, false);
    advance(0);
    profile->presentModalViewController(loginNav, false);
    advance(0);
    log->take();

    login->dismissModalViewControllerAnimated(true);
    nav->popViewControllerAnimated(true);
    // The stack has changed already; only the callbacks of the pop wait, so profile still gets its
    // willAppear.
    EXPECT_EQ(nav->topViewController(), home);
    EXPECT_EQ(log->take(), (Lines{"login willDisappear", "profile willAppear"}));
    advance(ModalTransition::kDuration + 0.01);
    EXPECT_EQ(log->take(), (Lines{"login didDisappear", "profile didAppear",
                                  "profile willDisappear", "home willAppear"}));
    advance(NavigationController::kTransitionDuration + 0.01);
    EXPECT_EQ(log->take(), (Lines{"profile didDisappear", "home didAppear"}));
    EXPECT_EQ(home->view()->windowPointer(), window.get());
}

TEST_F(ModalTest, SecondPresentationAndStrayDismissalsDoNothing) {
    home->presentModalViewController(loginNav, false);
    home->presentModalViewController(make("other"), false);
    EXPECT_EQ(home->modalViewController(), loginNav);
    advance(0);
    log->take();

    nav->dismissModalViewControllerAnimated(false);  // presents nothing itself
    // The first of these two calls dismisses loginNav and the second finds nothing to dismiss, so
    // the log holds one set of callbacks.
    home->dismissModalViewControllerAnimated(false);
    home->dismissModalViewControllerAnimated(false);
    advance(1);
    EXPECT_EQ(log->take(), (Lines{"login willDisappear", "home willAppear", "login didDisappear",
                                  "home didAppear"}));
}

}  // namespace
