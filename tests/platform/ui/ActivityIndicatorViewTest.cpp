// The activity indicator: sizes by style, hidden while stopped, stepping on the clock.

#include "platform/ui/ActivityIndicatorView.h"

#include <memory>

#include <gtest/gtest.h>

#include "tests/platform/ui/KindsTestSupport.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

class ActivityIndicatorViewTest : public UiTest {};

}  // namespace

TEST_F(ActivityIndicatorViewTest, StylesGiveTheirSizes) {
    EXPECT_EQ(ActivityIndicatorView(ActivityIndicatorViewStyle::WhiteLarge).frame(),
              (Rect{0, 0, 37, 37}));
    EXPECT_EQ(ActivityIndicatorView(ActivityIndicatorViewStyle::White).frame(),
              (Rect{0, 0, 20, 20}));
    EXPECT_EQ(ActivityIndicatorView(ActivityIndicatorViewStyle::Gray).frame(),
              (Rect{0, 0, 20, 20}));
    ActivityIndicatorView framed(Rect{0, 0, 100, 100});  // the waiting box's spinner
    framed.setActivityIndicatorViewStyle(ActivityIndicatorViewStyle::WhiteLarge);
    EXPECT_EQ(framed.frame(), (Rect{0, 0, 100, 100}));
}

TEST_F(ActivityIndicatorViewTest, HiddenWhileStoppedUnlessToldOtherwise) {
    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    EXPECT_TRUE(spinner->hidesWhenStopped());
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_TRUE(spinner->isHidden());

    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
    spinner->startAnimating();
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isHidden());
}

TEST_F(ActivityIndicatorViewTest, SpokesStepRoundOnceASecondWhileAnimating) {
    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
    spinner->startAnimating();
    EXPECT_EQ(spinner->currentStep(), 0);
    advance(0.25);
    EXPECT_EQ(spinner->currentStep(), 3);
    advance(1.0);
    EXPECT_EQ(spinner->currentStep(), 3);
    EXPECT_TRUE(spinner->needsDisplay());  // the timer asks for repaints
    spinner->stopAnimating();

    // Drawn: white spokes in the middle of the view, nothing in its corners.
    spinner->setHidesWhenStopped(false);
    spinner->startAnimating();
    Canvas canvas = kinds::renderTree(*spinner, {37, 37}, 2);
    int lit = 0;
    for (int y = 0; y < 74; ++y)
        for (int x = 0; x < 74; ++x)
            lit += canvas.pixel(x, y).a > 0.3;
    EXPECT_GT(lit, 200);
    EXPECT_LT(canvas.pixel(1, 1).a, 0.01);
}
