/*
 * Moves a hand-driven clock through view animations and compares two readings of the same
 * property: the model, which takes its new value inside the animate call, and the layer's
 * presentation, which is what is shown at that moment. Completions built by record() append a
 * name, an outcome and a time in milliseconds to a shared log, so one string comparison covers
 * order, outcome and timing together. Work queued for later, completions included, runs only when
 * advance() is called, which is why some tests call advance(0) before they read the log.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/View.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

class ViewAnimationTest : public UiTest {
  protected:
    // The centre starts at (50, 50), the base for the position arithmetic in the tests below.
    std::shared_ptr<View> view = std::make_shared<View>(Rect{0, 0, 100, 100});
    std::vector<std::string> log;

    // The callback holds this and its own copy of the name, so the name may be a temporary but the
    // fixture has to outlive the animation.
    std::function<void(bool)> record(std::string name) {
        return [this, name](bool finished) {
            // Adding 0.5 before the cast rounds to the nearest millisecond; a time held as 0.29999
            // would otherwise be logged as 299 instead of 300.
            log.push_back(name + (finished ? " done@" : " cut@") +
                          std::to_string(int(now() * 1000 + 0.5)));
        };
    }
    Point shownCenter() const { return view->layer()->presentation().position; }
};

}  // namespace

TEST_F(ViewAnimationTest, ModelChangesAtOnceWhilePresentationFollowsTheCurve) {
    View::animate(1.0, 0, AnimationOptions::CurveLinear, [&] {
        view->setFrame({100, 0, 100, 100});
    });
    EXPECT_EQ(view->frame(), (Rect{100, 0, 100, 100}));  // the model: at once
    EXPECT_EQ(shownCenter(), (Point{50, 50}));           // the presentation: not yet moved
    advance(0.25);
    // The centre travels 100 points in one second, so a quarter of the way is 50 + 25 = 75.
    EXPECT_NEAR(shownCenter().x, 75, 1e-9);
    advance(0.5);
    EXPECT_NEAR(shownCenter().x, 125, 1e-9);
    advance(0.25);
    EXPECT_EQ(shownCenter(), (Point{150, 50}));
    EXPECT_FALSE(view->layer()->hasRunningAnimations());
    EXPECT_TRUE(view->layer()->animationKeys().empty());
}

TEST_F(ViewAnimationTest, CurvesShapeTheInterpolation) {
    struct Case {
        AnimationOptions curve;
        // The share of the whole change that has been made when a quarter of the duration has
        // passed.
        double fractionAtQuarter;
    };
    const Case cases[] = {
        {AnimationOptions::CurveLinear, 0.25},
        {AnimationOptions::CurveEaseInOut, 0.129162},
        {AnimationOptions::CurveEaseIn, TimingFunction::easeIn().evaluate(0.25)},
        {AnimationOptions::CurveEaseOut, TimingFunction::easeOut().evaluate(0.25)},
    };
    for (const auto& c : cases) {
        auto v = std::make_shared<View>(Rect{0, 0, 10, 10});
        double start = now();
        View::animate(2.0, 0, c.curve, [&] { v->setAlpha(0); });
        // Half a second of a two-second animation is the quarter point.
        advance(0.5);
        // Alpha runs from 1 down to 0, so the opacity is one minus the fraction: 0.129162 for
        // ease-in-out leaves 0.870838. The tolerance is wide because that constant has six digits.
        EXPECT_NEAR(v->layer()->presentation().opacity, 1 - c.fractionAtQuarter, 1e-5);
        // Only 1.5 seconds remain, yet the clock moves the full two: an animation that ends early
        // does not shorten the step.
        advance(2);
        EXPECT_NEAR(v->layer()->presentation().opacity, 0, 1e-9);
        EXPECT_NEAR(now(), start + 2.5, 1e-9);
    }
}

TEST_F(ViewAnimationTest, CompletionsRunAtTheirEndsInOrder) {
    auto other = std::make_shared<View>(Rect{});
    View::animate(
        0.3, [&] { view->setAlpha(0.5); }, record("A"));
    View::animate(
        0.2,
        [&] {
            other->setCenter({5, 5});
        },
        record("B"));
    // Ends at the same instant as A but was started later, so the log must show it after A.
    View::animate(
        0.3, [&] { other->setAlpha(0.2); }, record("C"));
    // A block that animates two properties completes once, after both.
    View::animate(
        0.4,
        [&] {
            view->setBackgroundColor(Color::red());
            other->setTransform(AffineTransform::scale(2, 2));
        },
        record("D"));
    advance(0.1);
    EXPECT_TRUE(log.empty());
    // One step passes four ends. The logged times show that a completion sees the clock at its own
    // end, not at 1100, where the step finishes.
    advance(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"B done@200", "A done@300", "C done@300", "D done@400"}));
}

TEST_F(ViewAnimationTest, AReplacedAnimationCompletesUnfinishedAndTheNewOneStartsWhereItWas) {
    View::animate(
        1.0, 0, AnimationOptions::CurveLinear, [&] { view->setAlpha(0); }, record("first"));
    advance(0.5);
    // The model is already at 0 here while 0.5 is shown; BeginFromCurrentState makes the shown
    // value the starting point, so nothing jumps.
    View::animate(
        1.0, 0, AnimationOptions::CurveLinear | AnimationOptions::BeginFromCurrentState,
        [&] { view->setAlpha(1); }, record("second"));
    EXPECT_NEAR(view->layer()->presentation().opacity, 0.5, 1e-9);
    EXPECT_TRUE(log.empty());  // the cut-off completion comes after the current work
    advance(0);
    EXPECT_EQ(log, (std::vector<std::string>{"first cut@500"}));
    advance(0.5);
    // Half way from 0.5 to 1.
    EXPECT_NEAR(view->layer()->presentation().opacity, 0.75, 1e-9);
    advance(0.5);
    EXPECT_EQ(log.back(), "second done@1500");
}

TEST_F(ViewAnimationTest, WithoutBeginFromCurrentStateTheNewAnimationStartsFromTheOldTarget) {
    View::animate(1.0, 0, AnimationOptions::CurveLinear, [&] { view->setCenter({150, 50}); });
    advance(0.5);
    View::animate(1.0, 0, AnimationOptions::CurveLinear, [&] { view->setCenter({250, 50}); });
    // The view showed x = 100 a moment ago; without the option it jumps to 150, the first
    // animation's target.
    EXPECT_NEAR(shownCenter().x, 150, 1e-9);
}

TEST_F(ViewAnimationTest, SwitchedOffChangesApplyAtOnceAndTheCompletionStillRuns) {
    View::setAnimationsEnabled(false);
    View::animate(
        0.3,
        [&] {
            view->setFrame({0, 145, 100, 100});
        },
        record("off"));
    // The switch is static and so shared with the other tests; it has to be on again before this
    // one goes further.
    View::setAnimationsEnabled(true);
    EXPECT_EQ(view->layer()->presentation().position, (Point{50, 195}));
    EXPECT_FALSE(view->layer()->hasRunningAnimations());
    EXPECT_TRUE(log.empty());  // not inside the call
    // Runs the waiting work without moving the clock, hence the time 0 in the log.
    advance(0);
    EXPECT_EQ(log, (std::vector<std::string>{"off done@0"}));

    // The same holds for a zero duration, a block that changes nothing, and a transition.
    View::animate(
        0, [&] { view->setAlpha(0.5); }, record("zero"));
    View::animate(
        0.3, [&] {}, record("nothing"));
    View::performWithoutAnimation([&] {
        View::animate(
            0.3, [&] { view->setAlpha(0.1); }, record("without"));
    });
    View::transition(
        view, 0, AnimationOptions::TransitionNone, [&] { view->setAlpha(0); },
        record("transition"));
    // performWithoutAnimation has to put the switch back when its block returns.
    EXPECT_TRUE(View::areAnimationsEnabled());
    advance(0);
    EXPECT_EQ(log, (std::vector<std::string>{"off done@0", "zero done@0", "nothing done@0",
                                             "without done@0", "transition done@0"}));
    EXPECT_NEAR(view->layer()->presentation().opacity, 0, 1e-9);
}

TEST_F(ViewAnimationTest, ADelayedAnimationShowsTheOldValueUntilItStarts) {
    View::animate(
        0.4, 0.6, AnimationOptions::CurveLinear, [&] { view->setAlpha(0); }, record("late"));
    EXPECT_NEAR(view->alpha(), 0, 1e-9);
    advance(0.5);
    // At 0.5 s the 0.6 s delay has not passed, although the model above already reads 0.
    EXPECT_NEAR(view->layer()->presentation().opacity, 1, 1e-9);
    // Now at 0.8 s: 0.2 s into a 0.4 s animation, which is half way.
    advance(0.3);
    EXPECT_NEAR(view->layer()->presentation().opacity, 0.5, 1e-9);
    advance(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"late done@1000"}));
}

TEST_F(ViewAnimationTest, TransformsInterpolateAsRotations) {
    const double pi = 3.141592653589793;
    View::animate(1.0, 0, AnimationOptions::CurveLinear,
                  [&] { view->setTransform(AffineTransform::rotation(pi / 2)); });
    advance(0.5);
    AffineTransform shown = view->layer()->presentation().transform;
    // Blending the matrix entries one by one would give a = 0.5 half way; turning by 45 degrees
    // gives about 0.707, so the check tells the two methods apart.
    AffineTransform expected = AffineTransform::rotation(pi / 4);
    EXPECT_NEAR(shown.a, expected.a, 1e-9);
    EXPECT_NEAR(shown.b, expected.b, 1e-9);
    EXPECT_NEAR(shown.c, expected.c, 1e-9);
    EXPECT_NEAR(shown.d, expected.d, 1e-9);
}

TEST_F(ViewAnimationTest, ColoursAndBoundsAnimate) {
    view->setBackgroundColor(Color::black());
    View::animate(1.0, 0, AnimationOptions::CurveLinear, [&] {
        view->setBackgroundColor(Color::whiteColor());
        view->setBounds({0, 0, 200, 50});
    });
    advance(0.5);
    LayerState shown = view->layer()->presentation();
    EXPECT_NEAR(shown.backgroundColor.r, 0.5, 1e-9);
    // Width goes from 100 to 200 and height from 100 to 50, so the midpoints are 150 and 75.
    EXPECT_EQ(shown.bounds, (Rect{0, 0, 150, 75}));
}

TEST_F(ViewAnimationTest, AViewDestroyedMidAnimationCompletesUnfinished) {
    View::animate(
        1.0, [&] { view->setAlpha(0); }, record("gone"));
    advance(0.2);
    // The test held the last reference, so a running animation must not keep its view alive.
    view.reset();
    advance(0);
    EXPECT_EQ(log, (std::vector<std::string>{"gone cut@200"}));
    // Passes the animation's original end at 1000 ms, where a second completion would show up.
    advance(2);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ViewAnimationTest, ACompletionCanStartTheNextAnimation) {
    View::animate(
        0.2, [&] { view->setAlpha(0); },
        [&](bool) {
            // Starts at 200 ms, inside the step that passes the first end, and so finishes at 400
            // ms. Had it waited for that step to finish, the log would read 500.
            View::animate(
                0.2, [&] { view->setAlpha(1); }, record("chained"));
        });
    advance(0.3);
    EXPECT_TRUE(log.empty());
    EXPECT_LT(view->layer()->presentation().opacity, 1);
    advance(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"chained done@400"}));
}
