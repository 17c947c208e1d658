// Control tracking through the touch hooks, and target-action registration.

#include "platform/ui/Control.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Window.h"
#include "tests/platform/ui/KindsTestSupport.h"
#include "tests/support/UiFixture.h"

using namespace platform;
using kinds::Finger;

namespace {

// Every touch event a control sends, by name, in order.
std::vector<std::string>* recordEvents(Control& control, std::vector<std::string>* log) {
    // One row for each event, so a move that sends two events leaves two entries and the tests can
    // check which came first.
    const std::pair<ControlEvents, const char*> names[] = {
        {ControlEvents::TouchDown, "down"},
        {ControlEvents::TouchDownRepeat, "down-repeat"},
        {ControlEvents::TouchDragInside, "drag-inside"},
        {ControlEvents::TouchDragOutside, "drag-outside"},
        {ControlEvents::TouchDragEnter, "enter"},
        {ControlEvents::TouchDragExit, "exit"},
        {ControlEvents::TouchUpInside, "up-inside"},
        {ControlEvents::TouchUpOutside, "up-outside"},
        {ControlEvents::TouchCancel, "cancel"},
    };
    // Each action copies its name but keeps only a pointer to the log, so the log has to be there
    // whenever the control sends an event.
    for (auto [event, name] : names) {
        std::string n = name;
        control.addAction([log, n](Control&) { log->push_back(n); }, event);
    }
    return log;
}

// A control at (100, 100, 50, 40) in a window; (125, 120) is its centre.
class ControlTracking : public UiTest {
  protected:
    // Recording is set up before a test adds actions of its own, so for the same event the log
    // entry is written ahead of the test's action.
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>(Rect{0, 0, 320, 568});
        control = std::make_shared<Control>(Rect{100, 100, 50, 40});
        window->addSubview(control);
        recordEvents(*control, &log);
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<Control> control;
    std::vector<std::string> log;
    const Point centre{125, 120};
};

// Offers a method that takes the sender and one that takes nothing, the two shapes addTarget
// accepts here. Both raise the same counter, so one number shows how many registrations fired.
struct Target {
    int calls = 0;
    Control* sender = nullptr;
    void pressed(Control& c) {
        ++calls;
        sender = &c;
    }
    void bare() { ++calls; }
};

}  // namespace

// No move lies between press and release, so no drag event may appear. Highlight and tracking are
// checked on both sides of the release because it has to clear both.
TEST_F(ControlTracking, PressHighlightsAndReleaseInsideSendsTouchUpInside) {
    Finger finger(window, control);
    finger.began(centre);
    EXPECT_TRUE(control->isHighlighted());
    EXPECT_TRUE(control->isTracking());
    EXPECT_EQ(control->state(), ControlState::Highlighted);
    finger.ended(centre);
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_FALSE(control->isTracking());
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up-inside"}));
}

TEST_F(ControlTracking, SlidingALittleOffStaysInsideWithinSeventyPoints) {
    Finger finger(window, control);
    finger.began(centre);
    // The right edge is at 100 + 50 = 150, so x = 210 is outside the bounds but within the margin.
    // The move therefore counts as drag-inside and the control stays highlighted.
    finger.moved({150 + 60, 120});  // 60 points right of the right edge
    EXPECT_TRUE(control->isHighlighted());
    finger.ended({150 + 60, 120});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "drag-inside", "up-inside"}));
}

TEST_F(ControlTracking, MovingOutUnhighlightsAndMovingBackHighlightsAgain) {
    Finger finger(window, control);
    finger.began(centre);
    // The bottom edge is at 140, so y = 215 is 75 points off and past the margin. This one move
    // sends two events, exit for the crossing and then drag-outside for the move itself.
    finger.moved({125, 100 + 40 + 75});  // 75 points below the bottom edge
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_FALSE(control->isTouchInside());
    // Already outside, so this move adds drag-outside without a second exit. The move back to the
    // centre then sends enter followed by drag-inside, the same crossing-first order as on the way
    // out.
    finger.moved({125, 100 + 40 + 80});
    finger.moved(centre);
    EXPECT_TRUE(control->isHighlighted());
    finger.ended(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "exit", "drag-outside", "drag-outside",
                                             "enter", "drag-inside", "up-inside"}));
}

TEST_F(ControlTracking, ReleaseOutsideSendsTouchUpOutsideOnly) {
    Finger finger(window, control);
    finger.began(centre);
    // The point is 90 points left of the control and 90 above it, beyond the margin both ways. The
    // release at the same place must not send up-inside, although the touch began inside.
    finger.moved({10, 10});
    finger.ended({10, 10});
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_EQ(log, (std::vector<std::string>{"down", "exit", "drag-outside", "up-outside"}));
}

TEST_F(ControlTracking, CancelledTouchUnhighlightsAndSendsTouchCancel) {
    Finger finger(window, control);
    finger.began(centre);
    // Cancelling ends the tracking at once, and for that reason the end that follows finds no
    // touch to report.
    finger.cancelled();
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_FALSE(control->isTracking());
    finger.ended(centre);  // a late end of the cancelled touch sends nothing
    EXPECT_EQ(log, (std::vector<std::string>{"down", "cancel"}));
}

TEST_F(ControlTracking, DoubleTapSendsTouchDownRepeat) {
    Finger finger(window, control);
    // The second argument is the tap count. A count of 2 sends down-repeat in addition to down,
    // not in its place, while the release is reported once as usual.
    finger.began(centre, 2);
    finger.ended(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "down-repeat", "up-inside"}));
}

TEST_F(ControlTracking, DisabledControlNeitherHighlightsNorSends) {
    // Disabled before the finger comes down, so the touch is not tracked at all and the release
    // has nothing to finish.
    control->setEnabled(false);
    Finger finger(window, control);
    finger.began(centre);
    EXPECT_FALSE(control->isHighlighted());
    finger.ended(centre);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(control->state(), ControlState::Disabled);
}

TEST_F(ControlTracking, DisablingMidTouchLetsTheTouchGo) {
    Finger finger(window, control);
    finger.began(centre);
    // Disabling drops the highlight immediately and sends no cancel event. The log keeps its
    // single down entry even after the finger lifts.
    control->setEnabled(false);
    EXPECT_FALSE(control->isHighlighted());
    finger.ended(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"down"}));
}

TEST_F(ControlTracking, ReleasingAControlInsideItsOwnActionIsSafe) {
    // The action drops the last reference to the control while it runs.
    control->addAction(
        [this](Control&) {
            // The order matters: the view leaves its window first, and then the fixture gives up
            // its own reference. After the reset the pointer is empty and could no longer be used
            // to remove the view. The action captures the fixture and not the control, so it does
            // not keep the control alive itself.
            control->removeFromSuperview();
            control.reset();
        },
        ControlEvents::TouchUpInside);
    std::weak_ptr<Control> weak = control;
    // The hooks are called directly through a raw pointer, since the shared one is emptied during
    // touchesEnded. The pointer must not be used after that call.
    Control* raw = control.get();
    auto touch = std::make_shared<Touch>();
    touch->window = window;
    touch->locationInWindow = centre;
    Event event;
    event.allTouches = {touch};
    raw->touchesBegan({touch}, event);
    raw->touchesEnded({touch}, event);
    // The log belongs to the fixture, so it can still be read once the control is gone. The weak
    // pointer then shows that nothing went on holding the control after the hook returned.
    EXPECT_EQ(log.back(), "up-inside");
    EXPECT_TRUE(weak.expired());
}

TEST(ControlActions, TargetsAreHeldWeaklyAndGetTheSender) {
    auto control = std::make_shared<Control>();
    auto target = std::make_shared<Target>();
    control->addTarget(target, &Target::pressed, ControlEvents::TouchUpInside);
    control->addTarget(target, &Target::bare, ControlEvents::ValueChanged);
    // Two events in one mask reach two registrations, each called once, which gives 2 calls. Only
    // pressed stores the sender, so the pointer comes from the TouchUpInside registration.
    control->sendActionsForControlEvents(ControlEvents::TouchUpInside |
                                         ControlEvents::ValueChanged);
    EXPECT_EQ(target->calls, 2);
    EXPECT_EQ(target->sender, control.get());

    target.reset();  // the target goes: its actions are skipped and dropped
    // The mask covers both registrations, so this one send meets both dead entries and the count
    // falls from 2 to 0.
    control->sendActionsForControlEvents(ControlEvents::AllEvents);
    EXPECT_EQ(control->actionCount(), 0u);
}

TEST(ControlActions, RemoveTargetTakesOnlyTheNamedEvents) {
    auto control = std::make_shared<Control>();
    auto target = std::make_shared<Target>();
    int other = 0;
    // One registration for two events. Removing the target from one of them must leave the other
    // in place, which the TouchDown send below checks.
    control->addTarget(target, &Target::bare,
                       ControlEvents::TouchUpInside | ControlEvents::TouchDown);
    control->addAction([&](Control&) { ++other; }, ControlEvents::TouchUpInside);

    // Removal goes by target as well as by event, so the plain action on the same event stays and
    // is still called.
    control->removeTarget(target.get(), ControlEvents::TouchUpInside);
    control->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    EXPECT_EQ(target->calls, 0);
    EXPECT_EQ(other, 1);
    control->sendActionsForControlEvents(ControlEvents::TouchDown);
    EXPECT_EQ(target->calls, 1);

    // A null target matches every registration, including actions that have no target. What is
    // left here is the target on TouchDown and the plain action on TouchUpInside, and both go.
    control->removeTarget(nullptr, ControlEvents::AllEvents);
    EXPECT_EQ(control->allControlEvents(), ControlEvents::None);
}

TEST(ControlActions, AnActionRemovedByAnEarlierOneInTheSameRoundIsNotCalled) {
    auto control = std::make_shared<Control>();
    std::vector<int> calls;
    // The first action captures this by reference and reads it when it runs. The id can therefore
    // be filled in after that action has been registered, as long as this happens before the send.
    Control::ActionId second = 0;
    control->addAction(
        [&](Control& c) {
            // While the round is running, this action removes the one due next and adds a new one.
            // The result {1} shows that a removal takes effect within the round and an addition
            // does not.
            calls.push_back(1);
            c.removeAction(second);
            c.addAction([&](Control&) { calls.push_back(3); }, ControlEvents::TouchUpInside);
        },
        ControlEvents::TouchUpInside);
    second =
        control->addAction([&](Control&) { calls.push_back(2); }, ControlEvents::TouchUpInside);
    control->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    EXPECT_EQ(calls, (std::vector<int>{1}));  // the action added meanwhile waits for next time
}
