// The progress view: clamped progress and the tinted part it fills.

#include "platform/ui/ProgressView.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "tests/platform/ui/KindsTestSupport.h"
#include "tests/support/UiFixture.h"

using namespace platform;
using kinds::near;

namespace {

// The first test reads values straight from a view, while the second renders one and samples a
// pixel on either side of the line between fill and track.
class ProgressViewTest : public UiTest {};

}  // namespace

TEST_F(ProgressViewTest, ProgressIsClampedAndFillsFromTheLeft) {
    ProgressView view(Rect{15, 35, 175, 1});
    // NAN compares false with any bound, so a plain pair of comparisons could let it through; it
    // must come out as 0.
    for (auto [set, expected] : {std::pair{0.5, 0.5}, {1.5, 1.0}, {-0.2, 0.0}, {NAN, 0.0}}) {
        view.setProgress(set);
        EXPECT_DOUBLE_EQ(view.progress(), expected) << set;
    }
    view.setProgress(0.4, true);
    // 0.4 of the 175 width is 70, and the rectangle has this width right after the call.
    EXPECT_EQ(view.progressRect(), (Rect{0, 0, 70, 1}));
    EXPECT_EQ(ProgressView(ProgressViewStyle::Default).frame().size, (Size{150, 9}));
}

TEST_F(ProgressViewTest, TheFilledPartTakesTheTintColour) {
    auto view = std::make_shared<ProgressView>(Rect{0, 0, 100, 9});
    const Color tint = *Color::fromHex("229204");
    view->setProgressTintColor(tint);
    view->setTrackTintColor(Color::whiteColor());
    view->setProgress(0.5);
    Canvas canvas = kinds::renderTree(*view, {100, 9});
    // Half of 100 puts the boundary at x = 50, well away from both samples.
    EXPECT_TRUE(near(canvas.pixel(25, 4), tint));
    EXPECT_TRUE(near(canvas.pixel(75, 4), Color::whiteColor()));
}
