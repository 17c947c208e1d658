/*
 * Drives layer animations by hand on the fixture's clock and compares what a layer shows at a
 * given moment, its presentation, with its model values, which an explicit animation leaves alone.
 * Time moves only through advance, which also runs waiting callbacks, so advance(0) delivers those
 * already due without moving the clock. Stop handlers and completion blocks write to a shared log
 * with the time in milliseconds, so one comparison checks their order, their number and their
 * moment.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

class LayerAnimationTest : public UiTest {
  protected:
    // The frame puts the centre, and so the layer's model position, at (160, 230), the value the
    // position tests return to. The view must be declared before the layer, which is initialised
    // from it.
    std::shared_ptr<View> view = std::make_shared<View>(Rect{0, 0, 320, 460});
    std::shared_ptr<Layer> layer = view->layer();
    std::vector<std::string> log;

    void mark(const std::string& what) {
        // Adding 0.5 rounds to the nearest millisecond. Sums of steps such as 0.15 + 0.15 + 0.05 +
        // 0.05 may fall just short of 0.4, and plain truncation would then log 399.
        log.push_back(what + "@" + std::to_string(int(now() * 1000 + 0.5)));
    }
};

}  // namespace

TEST_F(LayerAnimationTest, KeyframePositionFollowsKeyTimesAndSegmentCurvesAndStaysWhenFilled) {
    // A settle with a bounce: ease-in to the overshoot, ease-out back to the target.
    auto kf = KeyframeAnimation::create("position");
    kf->setValues({Point{160, 230}, Point{315, 230}, Point{305, 230}});
    // Over 0.4 s the key times put the overshoot at 0.75 x 0.4 = 0.3 s and leave 0.1 s for the way
    // back. Three values make two segments, so there are two timing functions, the first of them
    // linear.
    kf->setKeyTimes({0, 0.75, 1});
    kf->setTimingFunctions({TimingFunction::linear(), TimingFunction::easeOut()});
    kf->setDuration(0.4);
    kf->setRemovedOnCompletion(false);
    kf->setFillMode(FillMode::Forwards);

    Transaction::begin();
    // The block belongs to the transaction in which the animation is added and runs when that
    // animation ends, at 400 ms, even though the animation stays attached to the layer.
    Transaction::setCompletionBlock([&] { mark("settled"); });
    layer->addAnimation(kf, "bounce");
    Transaction::commit();

    EXPECT_EQ(layer->presentation().position, (Point{160, 230}));
    advance(0.15);  // half-way through the first segment (0 .. 0.3 s)
    // Half of the linear first segment: 160 + 0.5 x (315 - 160) = 237.5.
    EXPECT_NEAR(layer->presentation().position.x, 237.5, 1e-9);
    advance(0.15);
    EXPECT_NEAR(layer->presentation().position.x, 315, 1e-9);
    advance(0.05);  // half of the second segment, ease-out
    EXPECT_NEAR(layer->presentation().position.x,
                315 - 10 * TimingFunction::easeOut().evaluate(0.5), 1e-9);
    advance(0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"settled@400"}));

    // Filled forwards and kept: the presentation holds the last value, the model never moved.
    advance(1);
    EXPECT_EQ(layer->presentation().position, (Point{305, 230}));
    EXPECT_EQ(layer->position(), (Point{160, 230}));
    // An ended animation that is kept still has its key and still decides what is shown, but no
    // longer counts as running.
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"bounce"}));
    EXPECT_FALSE(layer->hasRunningAnimations());

    layer->removeAllAnimations();
    EXPECT_EQ(layer->presentation().position, (Point{160, 230}));
    // Gives a second completion the chance to run, so that the size check below would notice it.
    advance(0);
    EXPECT_EQ(log.size(), 1u);  // an ended animation does not complete twice
}

TEST_F(LayerAnimationTest, KeyframesWithoutValidKeyTimesAreEvenlySpaced) {
    auto kf = KeyframeAnimation::create("position.x");
    // Three values spread evenly stand at 0, 0.5 and 1 s. At 0.25 s the value is half-way up to
    // 100, at 0.75 s half-way down again, hence 50 both times.
    kf->setValues({0.0, 100.0, 0.0});
    kf->setKeyTimes({0, 2});  // wrong count and out of range: ignored
    kf->setDuration(1);
    layer->addAnimation(kf, "x");
    advance(0.25);
    EXPECT_NEAR(layer->presentation().position.x, 50, 1e-9);
    advance(0.5);
    EXPECT_NEAR(layer->presentation().position.x, 50, 1e-9);
    advance(0.25);
    // By default an animation leaves the layer when it ends, so x jumps from the last value, 0, to
    // the model's 160.
    EXPECT_NEAR(layer->presentation().position.x, 160, 1e-9);  // removed: back to the model
}

TEST_F(LayerAnimationTest, BasicDescriptorsAreCopiedWhenAdded) {
    auto scale = BasicAnimation::create("transform.scale");
    scale->setFromValue(0.5);
    scale->setToValue(1.0);
    scale->setDuration(1);
    auto fade = BasicAnimation::create("opacity");
    fade->setFromValue(0.0);
    fade->setToValue(1.0);
    fade->setDuration(0.5);
    fade->onStop = [&](bool finished) { mark(finished ? "fade done" : "fade cut"); };

    auto other = std::make_shared<View>(Rect{0, 0, 10, 10});
    layer->addAnimation(scale, "scale");
    layer->addAnimation(fade, "fade");
    // One descriptor serves two layers. Each gets its own copy, stop handler included, so the
    // handler logs twice.
    other->layer()->addAnimation(fade, "fade");
    scale->setToValue(9.0);  // changing the descriptor later changes no added copy
    EXPECT_NE(layer->animationForKey("scale"), scale);

    advance(0.25);
    LayerState shown = layer->presentation();
    // A quarter of the scale's second gives 0.5 + 0.25 x 0.5 = 0.625, while the fade, half as
    // long, is already half-way. The later toValue of 9 would give 2.625.
    EXPECT_NEAR(shown.transform.a, 0.625, 1e-9);
    EXPECT_NEAR(shown.transform.d, 0.625, 1e-9);
    EXPECT_NEAR(shown.opacity, 0.5, 1e-9);
    EXPECT_NEAR(layer->affineTransform().a, 1, 1e-9);  // the model stays the identity
    advance(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"fade done@500", "fade done@500"}));
}

TEST_F(LayerAnimationTest, RemovingAndReplacingStopUnfinished) {
    auto fade = BasicAnimation::create("opacity");
    fade->setToValue(0.0);
    fade->setDuration(1);
    fade->onStop = [&](bool finished) { mark(finished ? "done" : "cut"); };
    layer->addAnimation(fade, "a");
    layer->addAnimation(fade, "b");
    layer->addAnimation(fade, "a");  // replaces the first "a"
    advance(0.1);
    // The replaced animation reports a stop with finished false. Its stamp is 0, not 100, because
    // the waiting callback runs before the clock moves on.
    EXPECT_EQ(log, (std::vector<std::string>{"cut@0"}));
    layer->removeAnimation("b");
    advance(0);
    EXPECT_EQ(log.back(), "cut@100");
    layer->removeAllAnimations();
    // Goes well past the one second the last "a" would have lasted: it was cut at 100 ms and must
    // not report again as done.
    advance(2);
    EXPECT_EQ(log, (std::vector<std::string>{"cut@0", "cut@100", "cut@100"}));
}

TEST_F(LayerAnimationTest, StandaloneLayersAnimateImplicitlyUnlessActionsAreDisabled) {
    auto arrow = Layer::create();
    arrow->setFrame({0, 0, 30, 60});  // not in a tree yet: no animation
    EXPECT_FALSE(arrow->hasRunningAnimations());
    layer->addSublayer(arrow);

    Transaction::begin();
    // The transaction's duration replaces the default for the implicit animation that the
    // transform change starts, so the completion comes at 180 ms.
    Transaction::setAnimationDuration(0.18);
    Transaction::setCompletionBlock([&] { mark("turned"); });
    arrow->setAffineTransform(AffineTransform::rotation(3.141592653589793));
    Transaction::commit();
    EXPECT_TRUE(arrow->hasRunningAnimations());
    advance(0.09);
    TransformParts half = TransformParts::of(arrow->presentation().transform);
    // A half turn passes about 1.57 at its middle. The wide limits accept any reasonable timing
    // curve and still rule out a jump to either end.
    EXPECT_GT(half.rotation, 0.5);
    EXPECT_LT(half.rotation, 2.7);
    advance(0.09);
    EXPECT_EQ(log, (std::vector<std::string>{"turned@180"}));

    Transaction::begin();
    // With actions disabled both changes show at once, with no animation between the old and the
    // new value.
    Transaction::setDisableActions(true);
    arrow->setAffineTransform(AffineTransform::identity());
    arrow->setHidden(true);
    Transaction::commit();
    EXPECT_FALSE(arrow->hasRunningAnimations());
    EXPECT_TRUE(arrow->presentation().transform.isIdentity());

    // Outside any transaction: the default 0.25 s.
    arrow->setOpacity(0);
    advance(0.125);
    EXPECT_GT(arrow->presentation().opacity, 0);
    advance(0.125);
    EXPECT_NEAR(arrow->presentation().opacity, 0, 1e-9);

    // A view's own layer does not animate implicitly.
    layer->setOpacity(0.5);
    EXPECT_FALSE(layer->hasRunningAnimations());
}

TEST_F(LayerAnimationTest, ATransactionWithoutAnimationsCompletesAfterTheCurrentWork) {
    Transaction::begin();
    Transaction::setCompletionBlock([&] { mark("empty"); });
    Transaction::commit();
    // The block must not run inside commit, so the caller can finish its own work first.
    EXPECT_TRUE(log.empty());
    advance(0);
    EXPECT_EQ(log, (std::vector<std::string>{"empty@0"}));
}

TEST_F(LayerAnimationTest, RepeatAndAutoreverse) {
    auto pulse = BasicAnimation::create("opacity");
    pulse->setFromValue(1.0);
    pulse->setToValue(0.0);
    pulse->setDuration(1);
    pulse->setAutoreverses(true);
    // A cycle is one second out and one back, so two cycles end at 4 s. The samples at 1.5 s and
    // 2.5 s fall in the middle of a way back and of a way out, both at 0.5.
    pulse->setRepeatCount(2);
    pulse->onStop = [&](bool) { mark("pulsed"); };
    layer->addAnimation(pulse, "pulse");
    advance(1.5);  // on the way back
    EXPECT_NEAR(layer->presentation().opacity, 0.5, 1e-9);
    advance(1.0);  // second cycle, on the way out
    EXPECT_NEAR(layer->presentation().opacity, 0.5, 1e-9);
    advance(1.5);
    EXPECT_EQ(log, (std::vector<std::string>{"pulsed@4000"}));
}

TEST_F(LayerAnimationTest, AnimatorStopsTickingWhenIdle) {
    EXPECT_FALSE(Animator::shared().isAnimating());
    View::animate(0.1, [&] { view->setAlpha(0); });
    EXPECT_TRUE(Animator::shared().isAnimating());
    advance(0.1);
    EXPECT_FALSE(Animator::shared().isAnimating());
    // No timer may be left behind once the last animation ends, or the loop would keep waking with
    // nothing to animate.
    EXPECT_FALSE(loop().nextTimerDelay().has_value());
}
