/*
 * Sends scripted finger events through the application and checks what views and gesture
 * recognizers make of them. Recording views and recognizer states write to one shared log, so the
 * tests can check the order between the two, such as a view's cancel coming before the
 * recognizer's own report. Delegates with scripted answers steer which recognizer may act. The
 * down, move and up helpers take the time since the previous event, while sendTouches and
 * sendPinch take a timestamp, and advance lets timeouts run out with no finger event.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TouchDelayGestureRecognizer.h"
#include "platform/ui/TouchDispatcher.h"
#include "tests/platform/ui/TouchTestSupport.h"

using namespace platform;
using namespace touchtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A delegate whose answers the test sets; unset answers are the defaults.
struct ScriptedDelegate : GestureRecognizerDelegate {
    std::function<bool(GestureRecognizer&)> shouldBegin;
    std::function<bool(GestureRecognizer&, GestureRecognizer&)> simultaneous;
    std::function<bool(GestureRecognizer&, const Touch&)> receive;

    // An empty std::function throws when called, so each method looks for a script before using
    // it. Unscripted, a recognizer may begin and receives its touches, but does not share a
    // gesture with another.
    bool gestureRecognizerShouldBegin(GestureRecognizer& g) override {
        return shouldBegin ? shouldBegin(g) : true;
    }
    bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer& g,
                                                        GestureRecognizer& other) override {
        return simultaneous ? simultaneous(g, other) : false;
    }
    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer& g, const Touch& t) override {
        return receive ? receive(g, t) : true;
    }
};

class Gestures : public TouchTest {
  protected:
    void SetUp() override {
        TouchTest::SetUp();
        // The view starts at y = 100 in the window, so window and view coordinates differ and a
        // mix-up of the two shows in the results.
        view = std::make_shared<RecordingView>(&log, "v", Rect{0, 100, 320, 300});
        window->addSubview(view);
    }
    // Creates a recognizer whose state changes are logged under the given name. Logging is
    // connected before the view gets the recognizer, so no change is missed. The view keeps it,
    // and callers may ignore the result.
    template <class G>
    std::shared_ptr<G> attach(const std::shared_ptr<View>& to, const std::string& name) {
        auto g = std::make_shared<G>();
        logStates(*g, &log, name);
        to->addGestureRecognizer(g);
        return g;
    }
    std::shared_ptr<RecordingView> view;
};

// --- tap -------------------------------------------------------------------------------------

TEST_F(Gestures, ATapRecognizesOnLiftAndCancelsTheTouchInTheView) {
    auto tap = attach<TapGestureRecognizer>(view, "tap");
    Point where;
    tap->addAction([&](GestureRecognizer& g) { where = g.locationInView(view.get()); });

    // Window point (30, 150) is (30, 50) in the view, whose origin is (0, 100). The view's touch
    // is cancelled before the tap is reported, so the view never sees it end.
    tapAt({30, 150});
    EXPECT_THAT(log, ElementsAre("v began", "v cancelled", "tap ended"));
    EXPECT_EQ(where, (Point{30, 50}));
    EXPECT_EQ(tap->view(), view);
    EXPECT_EQ(tap->state(), GestureRecognizerState::Possible);  // reset after the event
    EXPECT_EQ(TouchDispatcher::shared().activeTouchCount(), 0u);
}

// Declared ahead because each type needs the other: a case holds a function that takes the
// fixture, and the fixture is parameterized by the case.
class TapCases;

// One row of the tap table. The arrange step runs once the recognizer and its delegate are in
// place, and the gesture is then performed through the fixture.
struct TapCase {
    std::string name;
    std::function<void(TapGestureRecognizer&, ScriptedDelegate&)> arrange;
    std::function<void(TapCases&)> gesture;  // starts at (100, 200)
    bool recognizes;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

// The using declarations make protected helpers public, because the gestures are lambdas in a
// table and not members of the fixture.
class TapCases : public Gestures, public ::testing::WithParamInterface<TapCase> {
  public:
    using Gestures::down;
    using Gestures::move;
    using Gestures::now;
    using Gestures::up;
};

// Checks only the ends of the log, since cases with movement may put move lines in between. A
// recognized tap must finish with the cancel and the tap, and a failed one with the view's own
// end.
TEST_P(TapCases, RecognizesOrFailsAndTheViewGetsTheRest) {
    auto tap = attach<TapGestureRecognizer>(view, "tap");
    auto delegate = std::make_shared<ScriptedDelegate>();
    tap->setDelegate(delegate);
    GetParam().arrange(*tap, *delegate);
    GetParam().gesture(*this);

    if (GetParam().recognizes) {
        // Stops the test here if the log is too short, as stepping back two entries from the end
        // of a shorter log would be invalid.
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log.front(), "v began");
        EXPECT_THAT(std::vector<std::string>(log.end() - 2, log.end()),
                    ElementsAre("v cancelled", "tap ended"));
        // A cancelled touch must not end as well, or the view would act on the tap along with the
        // recognizer.
        EXPECT_EQ(std::count(log.begin(), log.end(), "v ended"), 0);
    } else {
        // Reading the front or back of an empty vector is undefined, so the test stops first if
        // nothing was logged.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), "v began");
        EXPECT_EQ(log.back(), "v ended");
        EXPECT_EQ(std::count(log.begin(), log.end(), "tap ended"), 0);
    }
}

const TapCase kTapCases[] = {
    {"StillTap", [](auto&, auto&) {},
     [](TapCases& f) {
         f.down({100, 200});
         f.up({100, 200}, 0.1);
     },
     true},
    {"MovedNinePoints", [](auto&, auto&) {},
     [](TapCases& f) {
         f.down({100, 200});
         f.move({109, 200}, 0.05);
         f.up({109, 200}, 0.05);
     },
     true},
    {"MovedElevenPoints", [](auto&, auto&) {},
     [](TapCases& f) {
         f.down({100, 200});
         f.move({111, 200}, 0.05);
         f.move({100, 200}, 0.05);  // coming back does not help
         f.up({100, 200}, 0.05);
     },
     false},
    {"HeldTooLong", [](auto&, auto&) {},
     [](TapCases& f) {
         f.down({100, 200});
         f.up({100, 200}, 0.8);
     },
     false},
    {"SecondFingerDown", [](auto&, auto&) {},
     [](TapCases& f) {
         f.down({100, 200});
         // The second finger has its own id and is sent straight through the application, since
         // the helpers take no id. It comes and goes while the first is down, and that alone is
         // enough to spoil the tap.
         Application::shared().sendTouches({{7, TouchPhase::Began, {150, 200}}}, f.now());
         Application::shared().sendTouches({{7, TouchPhase::Ended, {150, 200}}}, f.now());
         f.up({100, 200}, 0.05);
     },
     false},
    {"Disabled", [](TapGestureRecognizer& t, auto&) { t.setEnabled(false); },
     [](TapCases& f) {
         f.down({100, 200});
         f.up({100, 200}, 0.1);
     },
     false},
    {"DelegateKeepsTheTouchAway",
     [](auto&, ScriptedDelegate& d) { d.receive = [](auto&, const Touch&) { return false; }; },
     [](TapCases& f) {
         // A touch withheld from the recognizer still goes to the view, which gets both its
         // beginning and its end.
         f.down({100, 200});
         f.up({100, 200}, 0.1);
     },
     false},
    {"DelegateRefusesTheBegin",
     [](auto&, ScriptedDelegate& d) { d.shouldBegin = [](auto&) { return false; }; },
     [](TapCases& f) {
         // Here the recognizer does follow the touch but is refused when it wants to act, so the
         // view's touch is not cancelled.
         f.down({100, 200});
         f.up({100, 200}, 0.1);
     },
     false},
    {"DelegateAcceptsByLocation",
     [](auto&, ScriptedDelegate& d) {
         // With no view given, the location is in window coordinates. The gesture is at x = 100,
         // which is more than 50, so the tap is allowed.
         d.shouldBegin = [](GestureRecognizer& g) { return g.locationInView(nullptr).x > 50; };
     },
     [](TapCases& f) {
         f.down({100, 200});
         f.up({100, 200}, 0.1);
     },
     true},
};

// The suffix function makes the case names part of the test names, so they must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Tap, TapCases, ::testing::ValuesIn(kTapCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(Gestures, TwoFingerTapNeedsBothFingersDownTogether) {
    auto tap = attach<TapGestureRecognizer>(view, "tap");
    tap->setNumberOfTouchesRequired(2);
    // Both fingers come down in one event and lift in one event, at times 0 and 0.1.
    app().sendTouches({{0, TouchPhase::Began, {100, 200}}, {1, TouchPhase::Began, {140, 200}}}, 0);
    app().sendTouches({{0, TouchPhase::Ended, {100, 200}}, {1, TouchPhase::Ended, {140, 200}}},
                      0.1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "tap ended"), 1);

    log.clear();
    tapAt({100, 200});  // one finger is not enough
    EXPECT_THAT(log, ElementsAre("v began", "v ended"));
}

// While a second tap is still possible the view knows only that the touch began. When the double
// tap succeeds, the held first touch and the second one are both cancelled, which gives two
// cancels ahead of the report.
TEST_F(Gestures, ADoubleTapHoldsTheFirstEndBackAndCancelsBoth) {
    auto doubleTap = attach<TapGestureRecognizer>(view, "double");
    doubleTap->setNumberOfTapsRequired(2);

    down({100, 200});
    up({100, 200}, 0.05);
    EXPECT_THAT(log, ElementsAre("v began"));  // the end waits for the second tap
    down({102, 200}, 0.1);
    up({102, 200}, 0.05);
    EXPECT_THAT(log,
                ElementsAre("v began", "v began", "v cancelled", "v cancelled", "double ended"));
}

TEST_F(Gestures, TheHeldEndArrivesWhenTheSecondTapDoesNotCome) {
    auto doubleTap = attach<TapGestureRecognizer>(view, "double");
    doubleTap->setNumberOfTapsRequired(2);

    down({100, 200});
    up({100, 200}, 0.05);
    // The wait after the lift ends somewhere between 0.3 and 0.4 seconds: at 0.3 the end is still
    // held, and after another 0.1 it is delivered.
    advance(0.3);
    EXPECT_THAT(log, ElementsAre("v began"));
    advance(0.1);  // past the interval between taps
    EXPECT_THAT(log, ElementsAre("v began", "v ended"));
    EXPECT_EQ(doubleTap->state(), GestureRecognizerState::Possible);

    log.clear();
    // The earlier single tap must not count here. If it did, the recognizer would already act on
    // the first of these two taps.
    down({100, 200});  // a new double tap starts afresh
    up({100, 200}, 0.05);
    down({100, 200}, 0.1);
    up({100, 200}, 0.05);
    EXPECT_EQ(std::count(log.begin(), log.end(), "double ended"), 1);
}

// With both settings off, the first end is delivered at once, and recognition does not take the
// second touch from the view. The view's last end still comes after the recognizer's report.
TEST_F(Gestures, WithoutDelayingOrCancellingTheViewGetsTheWholeTouch) {
    auto doubleTap = attach<TapGestureRecognizer>(view, "double");
    doubleTap->setNumberOfTapsRequired(2);
    doubleTap->setDelaysTouchesEnded(false);
    doubleTap->setCancelsTouchesInView(false);
    tapAt({100, 200});
    EXPECT_THAT(log, ElementsAre("v began", "v ended"));
    down({100, 200}, 0.1);
    up({100, 200}, 0.05);
    EXPECT_THAT(log, ElementsAre("v began", "v ended", "v began", "double ended", "v ended"));
}

// --- pan -------------------------------------------------------------------------------------

TEST_F(Gestures, PanBeginsPastTenPointsAndReportsTranslationAndVelocity) {
    auto pan = attach<PanGestureRecognizer>(view, "pan");
    std::vector<Point> translations, velocities;
    pan->addAction([&](GestureRecognizer&) {
        translations.push_back(pan->translationInView(view.get()));
        velocities.push_back(pan->velocityInView(view.get()));
    });

    // 5 points right every 10 ms: 500 points per second.
    drag({100, 200}, {140, 200}, 8, 0.01);

    EXPECT_THAT(
        log, ElementsAre("v began", "v moved", "v moved", "v cancelled", "pan began", "pan changed",
                         "pan changed", "pan changed", "pan changed", "pan changed", "pan ended"));
    ASSERT_EQ(translations.size(), 7u);
    // The first report already holds the full 15 points, so the distance covered before the pan
    // began is not lost.
    EXPECT_EQ(translations.front(), (Point{15, 0}));  // from where the finger came down
    EXPECT_EQ(translations.back(), (Point{40, 0}));
    EXPECT_NEAR(velocities[3].x, 500, 1e-6);
    EXPECT_NEAR(velocities.back().x, 500, 1e-6);
    EXPECT_NEAR(velocities.back().y, 0, 1e-6);
}

TEST_F(Gestures, AFingerThatRestsBeforeLiftingEndsWithoutVelocity) {
    auto pan = attach<PanGestureRecognizer>(view, "pan");
    // Starts at a value that is not zero, so the checks fail if the handler never sees the end.
    Point endVelocity{-1, -1};
    pan->addAction([&](GestureRecognizer& g) {
        if (g.state() == GestureRecognizerState::Ended)
            endVelocity = pan->velocityInView(nullptr);
    });
    // The last argument is the rest before lifting. Half a second without movement has to wipe out
    // the speed of the drag.
    drag({100, 200}, {100, 100}, 10, 0.01, 0.5);
    EXPECT_NEAR(endVelocity.x, 0, 1e-9);
    EXPECT_NEAR(endVelocity.y, 0, 1e-9);
}

TEST_F(Gestures, PanTranslationConvertsIntoTransformedViewsAndCanBeReset) {
    auto scaled = std::make_shared<View>(Rect{0, 0, 100, 100});
    scaled->setTransform(AffineTransform::scale(2, 2));
    view->addSubview(scaled);
    auto pan = attach<PanGestureRecognizer>(view, "pan");
    std::vector<Point> steps;
    pan->addAction([&](GestureRecognizer&) {
        steps.push_back(pan->translationInView(nullptr));
        // Moving the reference point to the current position makes the next report a step instead
        // of a total. Down 20 and then right 30 are reported as (0, 20) and (30, 0), and the lift
        // as (0, 0).
        pan->setTranslation({0, 0}, nullptr);  // report each step on its own
    });
    Point inScaled;
    // Actions run in the order they were added, so this one sees the translation after the first
    // has set it back to zero.
    pan->addAction([&](GestureRecognizer& g) {
        if (g.state() == GestureRecognizerState::Began) {
            inScaled = pan->translationInView(scaled.get());
        }
    });
    down({100, 200});
    move({100, 220}, 0.01);
    move({130, 220}, 0.01);
    up({130, 220}, 0.01);
    EXPECT_THAT(steps, ElementsAre(Point{0, 20}, Point{30, 0}, Point{0, 0}));
    EXPECT_EQ(inScaled, (Point{0, 0}));  // read after the first handler reset it

    // The scaled view draws its content at twice the size, so 10 of its points are 20 in the
    // window. The translation is converted both when it is set and when it is read.
    pan->setTranslation({10, 10}, scaled.get());
    EXPECT_EQ(pan->translationInView(nullptr), (Point{20, 20}));
    EXPECT_EQ(pan->translationInView(scaled.get()), (Point{10, 10}));
}

TEST_F(Gestures, ASmallMoveIsNoPanAndTheViewGetsEverything) {
    attach<PanGestureRecognizer>(view, "pan");
    // The finger ends 8 points right and 4 down, about 8.9 in a straight line, which is short of
    // the ten a pan needs.
    drag({100, 200}, {108, 204}, 2, 0.05);
    EXPECT_THAT(log, ElementsAre("v began", "v moved", "v moved", "v ended"));
}

// --- recognizers on ancestors and arbitration -----------------------------------------------

TEST_F(Gestures, RecognizersOnAncestorsSeeTouchesOnDescendants) {
    auto child = std::make_shared<RecordingView>(&log, "child", Rect{10, 10, 50, 50});
    view->addSubview(child);
    auto tap = attach<TapGestureRecognizer>(window, "tap");
    Point inView;
    tap->addAction([&](GestureRecognizer& g) { inView = g.locationInView(g.view().get()); });

    // In the window the child covers x from 10 to 60 and y from 110 to 160, so it is the view hit,
    // although the recognizer sits on the window.
    tapAt({20, 120});
    EXPECT_THAT(log, ElementsAre("child began", "child cancelled", "tap ended"));
    EXPECT_EQ(inView, (Point{20, 120}));
}

TEST_F(Gestures, TheNearestRecognizerWinsUnlessTheDelegateLetsBothRecognize) {
    // The child covers its parent completely, so both pans follow the same finger and only their
    // place in the tree decides between them.
    auto child = std::make_shared<RecordingView>(&log, "child", Rect{0, 0, 320, 300});
    view->addSubview(child);
    auto inner = attach<PanGestureRecognizer>(child, "inner");
    auto outer = attach<PanGestureRecognizer>(view, "outer");

    // Each step is 20 points, so both pans are past their threshold on the first move and compete
    // at the same moment.
    drag({100, 200}, {160, 200}, 3, 0.01);
    EXPECT_EQ(std::count(log.begin(), log.end(), "inner began"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "outer began"), 0);

    log.clear();
    auto delegate = std::make_shared<ScriptedDelegate>();
    delegate->simultaneous = [](auto&, auto&) { return true; };
    // Only the outer recognizer gets a delegate. The inner one has none and still has to accept
    // company.
    outer->setDelegate(delegate);  // one side allowing is enough
    drag({100, 200}, {160, 200}, 3, 0.01);
    EXPECT_EQ(std::count(log.begin(), log.end(), "inner began"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "outer began"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "outer ended"), 1);
}

TEST_F(Gestures, ARefusedRecognizerLeavesTheGestureToAnAncestor) {
    auto child = std::make_shared<RecordingView>(&log, "child", Rect{0, 0, 320, 300});
    view->addSubview(child);
    auto horizontalOnly = attach<PanGestureRecognizer>(child, "inner");
    auto outer = attach<PanGestureRecognizer>(view, "outer");
    auto delegate = std::make_shared<ScriptedDelegate>();
    delegate->shouldBegin = [](GestureRecognizer& g) {
        // The cast is valid because this delegate is set on a pan recognizer only. On the first
        // move the translation is (0, 20), and since 0 is not greater than 20, the inner pan is
        // refused.
        Point t = static_cast<PanGestureRecognizer&>(g).translationInView(nullptr);
        return std::fabs(t.x) > std::fabs(t.y);
    };
    horizontalOnly->setDelegate(delegate);

    // The outer pan begins on the same move on which the inner one is refused, so the two
    // remaining moves are both reported as changes.
    drag({100, 100}, {100, 160}, 3, 0.01);  // vertical
    EXPECT_THAT(log, ElementsAre("child began", "child cancelled", "outer began", "outer changed",
                                 "outer changed", "outer ended"));
}

TEST_F(Gestures, TapAndPanOnOneViewShareTheWork) {
    attach<TapGestureRecognizer>(view, "tap");
    attach<PanGestureRecognizer>(view, "pan");
    tapAt({100, 200});
    EXPECT_THAT(log, ElementsAre("v began", "v cancelled", "tap ended"));

    log.clear();
    // Each of the two steps is 15 points, too far for a tap and enough for a pan, so the first
    // move settles which recognizer acts.
    drag({100, 200}, {100, 230}, 2, 0.01);
    EXPECT_THAT(log,
                ElementsAre("v began", "v cancelled", "pan began", "pan changed", "pan ended"));
}

// A view that refuses recognizers of other views, as controls do with taps.
class VetoingView : public RecordingView {
  public:
    using RecordingView::RecordingView;
    // Asked of the view under the finger, and also about recognizers on its ancestors. Only those
    // attached to this very view are let through.
    bool gestureRecognizerShouldBegin(GestureRecognizer& g) override {
        return g.view().get() == this;
    }
};

TEST_F(Gestures, TheHitViewCanRefuseAnAncestorsRecognizer) {
    auto button = std::make_shared<VetoingView>(&log, "button", Rect{10, 10, 80, 40});
    view->addSubview(button);
    attach<TapGestureRecognizer>(view, "menu tap");
    auto own = attach<TapGestureRecognizer>(button, "own tap");
    // With the button's own tap off, the one candidate left is the tap on the parent, and the
    // button refuses it. The button therefore gets an ordinary touch with no cancel.
    own->setEnabled(false);

    tapAt({20, 120});
    EXPECT_THAT(log, ElementsAre("button began", "button ended"));

    log.clear();
    own->setEnabled(true);
    // With its own tap on, the button's touch is cancelled and the parent's tap still stays
    // silent.
    tapAt({20, 120});
    EXPECT_THAT(log, ElementsAre("button began", "button cancelled", "own tap ended"));
}

// A side menu: the root view slid aside with its touches off, a table-like panel under it,
// a tap recognizer on the container that closes the panel when the tap lies on the root.
class RowView : public RecordingView {
  public:
    using RecordingView::RecordingView;
    void touchesEnded(const Touches& touches, const Event& event) override {
        RecordingView::touchesEnded(touches, event);
        // Counts touches that really ended here. A cancelled touch does not come through this
        // method, so it selects nothing.
        ++selections;
    }
    int selections = 0;
};

TEST_F(Gestures, ATapOnANonInteractiveViewAboveARowDoesNotSelectTheRow) {
    auto container = std::make_shared<View>(Rect{0, 20, 320, 548});
    window->addSubview(container);
    auto panel = std::make_shared<RowView>(&log, "row", Rect{0, 0, 320, 548});
    auto root = std::make_shared<View>(Rect{145, 0, 320, 548});
    // Touches pass through the root to the panel behind it, although the root was added last and
    // lies on top. The row is therefore the view hit in both taps below.
    root->setUserInteractionEnabled(false);
    container->addSubview(panel);
    container->addSubview(root);
    auto close = attach<TapGestureRecognizer>(container, "close");
    auto delegate = std::make_shared<ScriptedDelegate>();
    delegate->shouldBegin = [&](GestureRecognizer& g) {
        // A frame is given in the coordinates of the superview, so the location has to be asked
        // for in the container and not in the window.
        return root->frame().contains(g.locationInView(container.get()));
    };
    close->setDelegate(delegate);

    // In the container this is (200, 280), inside the root's frame, which starts at x = 145. The
    // close tap is allowed and takes the touch away from the row.
    tapAt({200, 300});  // on the visible strip of the root
    EXPECT_THAT(log, ElementsAre("row began", "row cancelled", "close ended"));
    EXPECT_EQ(panel->selections, 0);

    log.clear();
    // At x = 50 the point is left of the root, so the close tap is refused and the row gets its
    // end.
    tapAt({50, 300});  // on the panel itself
    EXPECT_THAT(log, ElementsAre("row began", "row ended"));
    EXPECT_EQ(panel->selections, 1);
}

// --- changes during a gesture ----------------------------------------------------------------

TEST_F(Gestures, DisablingARecognizerMidGestureCancelsIt) {
    auto pan = attach<PanGestureRecognizer>(view, "pan");
    down({100, 200});
    move({100, 230}, 0.01);
    // The view's touch was already cancelled when the pan began, so it does not come back now. The
    // move and lift that follow reach neither the view nor the pan.
    pan->setEnabled(false);
    move({100, 260}, 0.01);
    up({100, 260}, 0.01);
    EXPECT_THAT(log, ElementsAre("v began", "v cancelled", "pan began", "pan cancelled"));
    // The return to the possible state is checked after the clock has moved on.
    advance(0.01);
    EXPECT_EQ(pan->state(), GestureRecognizerState::Possible);
}

TEST_F(Gestures, RemovingAWaitingRecognizerReleasesTheHeldEnd) {
    auto doubleTap = attach<TapGestureRecognizer>(view, "double");
    doubleTap->setNumberOfTapsRequired(2);
    tapAt({100, 200});
    EXPECT_THAT(log, ElementsAre("v began"));
    // No time passes between the removal and the next check, so the held end has to be delivered
    // during the removal itself and not by the timeout.
    view->removeGestureRecognizer(doubleTap.get());
    EXPECT_THAT(log, ElementsAre("v began", "v ended"));
    EXPECT_EQ(doubleTap->view(), nullptr);
    EXPECT_THAT(view->gestureRecognizers(), IsEmpty());
}

TEST_F(Gestures, IgnoringInteractionMidGestureCancelsTheRecognizer) {
    attach<PanGestureRecognizer>(view, "pan");
    down({100, 200});
    move({100, 230}, 0.01);
    // The finger stays down while events are ignored. Once they are allowed again, its lift must
    // not revive the cancelled pan or reach the view.
    app().beginIgnoringInteractionEvents();
    move({100, 260}, 0.01);
    app().endIgnoringInteractionEvents();
    up({100, 260}, 0.01);
    EXPECT_THAT(log, ElementsAre("v began", "v cancelled", "pan began", "pan cancelled"));
}

TEST_F(Gestures, TargetsAreHeldWeakly) {
    // A handler may take the recognizer by its concrete type or take nothing, and one tap calls
    // both.
    struct Target {
        int taps = 0;
        int plain = 0;
        void tapped(TapGestureRecognizer&) { ++taps; }
        void dismiss() { ++plain; }
    };
    auto target = std::make_shared<Target>();
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->addTarget(target, &Target::tapped);
    tap->addTarget(target, &Target::dismiss);
    view->addGestureRecognizer(tap);
    tapAt({100, 200});
    EXPECT_EQ(target->taps, 1);
    EXPECT_EQ(target->plain, 1);

    std::weak_ptr<Target> weak = target;
    target.reset();
    EXPECT_TRUE(weak.expired());  // the recognizer does not keep it
    tapAt({100, 200});            // and skips it
}

// --- pinch -----------------------------------------------------------------------------------

TEST_F(Gestures, APinchReportsScaleAndVelocityAndBeatsASingleTap) {
    auto pinch = attach<PinchGestureRecognizer>(view, "pinch");
    attach<TapGestureRecognizer>(view, "tap");
    std::vector<double> scales;
    double lastVelocity = 0;
    pinch->addAction([&](GestureRecognizer&) {
        scales.push_back(pinch->scale());
        lastVelocity = pinch->velocity();
    });

    app().sendPinch(TouchPhase::Began, {160, 250}, 1, 0);
    app().sendPinch(TouchPhase::Moved, {160, 250}, 1.5, 0.05);
    app().sendPinch(TouchPhase::Moved, {160, 250}, 2, 0.1);
    app().sendPinch(TouchPhase::Ended, {160, 250}, 2, 0.1);

    // The first send at scale 1 only puts the fingers down. The pinch begins at 1.5, changes at 2
    // and ends at 2, which makes three reports.
    EXPECT_THAT(scales, ElementsAre(1.5, 2.0, 2.0));
    EXPECT_NEAR(lastVelocity, 10, 1e-6);  // from 1 to 2 in 0.1 s
    EXPECT_THAT(
        log, ElementsAre("v began", "v cancelled", "pinch began", "pinch changed", "pinch ended"));
}

TEST_F(Gestures, APinchWhoseScaleIsResetEachStepReportsTheSteps) {
    auto pinch = attach<PinchGestureRecognizer>(view, "pinch");
    double zoom = 1;
    pinch->addAction([&](GestureRecognizer&) {
        zoom *= pinch->scale();
        // After the reset, the next scale is relative to this step: 2, then 3 / 2 = 1.5, then 1 at
        // the end, and their product is 3. Without the reset it would be 2 * 3 * 3 = 18.
        pinch->setScale(1);
    });
    app().sendPinch(TouchPhase::Began, {160, 250}, 1, 0);
    app().sendPinch(TouchPhase::Moved, {160, 250}, 2, 0.05);
    app().sendPinch(TouchPhase::Moved, {160, 250}, 3, 0.1);
    app().sendPinch(TouchPhase::Ended, {160, 250}, 3, 0.15);
    EXPECT_NEAR(zoom, 3, 1e-9);
}

// --- delaying a content view's touches (a scroll view) -------------------------------------

class DelayedContent : public Gestures {
  protected:
    // The pan and the touch delay sit on the outer view and the button lies inside it, so each
    // touch on the button first has to pass the delay.
    void SetUp() override {
        Gestures::SetUp();
        button = std::make_shared<RecordingView>(&log, "button", Rect{10, 10, 100, 40});
        view->addSubview(button);
        attach<PanGestureRecognizer>(view, "pan");
        view->addGestureRecognizer(std::make_shared<TouchDelayGestureRecognizer>());
    }
    std::shared_ptr<RecordingView> button;
};

TEST_F(DelayedContent, AQuickTapReachesTheContentWhole) {
    down({20, 120});
    // Nothing reaches the button while the finger might still start a drag. The quick lift settles
    // it, and the held beginning is delivered just before the end.
    EXPECT_THAT(log, IsEmpty());
    up({20, 120}, 0.05);
    EXPECT_THAT(log, ElementsAre("button began", "button ended"));
}

TEST_F(DelayedContent, AHeldFingerReachesTheContentAfterTheDelay) {
    down({20, 120});
    // The delay runs out between 0.1 and 0.2 seconds, and then the beginning is delivered without
    // any further finger event.
    advance(0.1);
    EXPECT_THAT(log, IsEmpty());
    advance(0.1);
    EXPECT_THAT(log, ElementsAre("button began"));
    up({20, 120});
    EXPECT_THAT(log, ElementsAre("button began", "button ended"));
}

TEST_F(DelayedContent, AnEarlyDragScrollsWithoutTheContentSeeingIt) {
    // The first step of 20 points comes after 0.02 seconds, well within the delay. The pan wins
    // while the beginning is still held, so the button gets nothing, not even a cancel.
    drag({20, 120}, {20, 180}, 3, 0.02);
    EXPECT_THAT(log, ElementsAre("pan began", "pan changed", "pan changed", "pan ended"));
}

TEST_F(DelayedContent, ALateDragCancelsTheContentsTouch) {
    down({20, 120});
    advance(0.2);
    // By now the button has its touch, and 5 points are too few for a pan, so it sees this move.
    // The next one is 40 points from the start, which cancels the button and begins the pan.
    move({20, 125}, 0.01);
    move({20, 160}, 0.01);
    up({20, 160}, 0.01);
    EXPECT_THAT(log, ElementsAre("button began", "button moved", "button cancelled", "pan began",
                                 "pan ended"));
}

}  // namespace
