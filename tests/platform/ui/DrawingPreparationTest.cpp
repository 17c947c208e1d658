// Preparing labels ahead of their first drawing: one step per firing, the first after a delay
// and the rest spaced, in the order asked, none while the screen is busy (for a while); and a
// prepared label draws what an unprepared one draws.

#include "platform/ui/LabelPreparation.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/platform/ui/KindsTestSupport.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

class LabelPreparationTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Screen::main().takeNeedsRedraw();  // a still screen
    }
};

std::shared_ptr<Label> titleLabel(const std::string& text) {
    auto label = std::make_shared<Label>(Rect{0, 0, 200, 14});
    label->setFont(Font::systemFontOfSize(14));
    label->setText(text);
    return label;
}

bool samePixels(const Canvas& a, const Canvas& b) {
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.argb(x, y) != b.argb(x, y))
                return false;
        }
    }
    return a.width() == b.width() && a.height() == b.height();
}

}  // namespace

TEST_F(LabelPreparationTest, OneStepAtATimeTheFirstAfterADelay) {
    std::vector<std::string> made;
    for (std::string row : {"甲", "乙", "丙"}) {
        LabelPreparation::prepareLater([row, &made] {
            made.push_back(row);
            return std::vector<std::shared_ptr<Label>>{titleLabel(row + "的标题"), nullptr};
        });
    }
    EXPECT_EQ(LabelPreparation::pending(), 3u);
    advance(LabelPreparation::kFirstDelaySeconds / 2);
    EXPECT_TRUE(made.empty());  // the screen's own frames come first
    advance(LabelPreparation::kFirstDelaySeconds / 2 + 0.0001);
    EXPECT_EQ(made, (std::vector<std::string>{"甲"}));
    advance(LabelPreparation::kSpacingSeconds);
    EXPECT_EQ(made, (std::vector<std::string>{"甲", "乙"}));
    EXPECT_EQ(LabelPreparation::pending(), 1u);
    // Labels of no window ask for no frame.
    EXPECT_FALSE(Screen::main().needsRedraw());
    // More asked meanwhile wait behind what is queued.
    LabelPreparation::prepareLater([&made] {
        made.push_back("丁");
        return std::vector<std::shared_ptr<Label>>{};
    });
    advance(LabelPreparation::kSpacingSeconds * 2 + 0.0001);
    EXPECT_EQ(made, (std::vector<std::string>{"甲", "乙", "丙", "丁"}));
    EXPECT_EQ(LabelPreparation::pending(), 0u);
    EXPECT_FALSE(RunLoop::main().hasPendingOneShots());
}

TEST_F(LabelPreparationTest, AStepWaitsWhileTheScreenHasAFrameToDrawButNotForever) {
    int made = 0;
    auto step = [&made] {
        ++made;
        return std::vector<std::shared_ptr<Label>>{};
    };
    LabelPreparation::prepareLater(step);
    LabelPreparation::prepareLater(step);
    Screen::main().setNeedsRedraw();  // scrolling
    advance(LabelPreparation::kFirstDelaySeconds + 0.0001);
    advance(LabelPreparation::kBusyRetrySeconds * 3);
    EXPECT_EQ(made, 0);
    Screen::main().takeNeedsRedraw();  // still again: the next look runs the step
    advance(LabelPreparation::kBusyRetrySeconds);
    EXPECT_EQ(made, 1);
    // A screen that never stills waits half a second in all, then the steps run.
    Screen::main().setNeedsRedraw();
    LabelPreparation::prepareLater(step);
    advance(LabelPreparation::kBusyRetrySeconds * (LabelPreparation::kMostBusyRetries - 1));
    EXPECT_EQ(made, 1);
    advance(LabelPreparation::kBusyRetrySeconds * 2 + LabelPreparation::kSpacingSeconds * 2);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(LabelPreparation::pending(), 0u);
}

TEST_F(LabelPreparationTest, APreparedLabelDrawsWhatAnUnpreparedOneDraws) {
    // Texts no other test draws, cut at the tail, at scale 2 as the screen is drawn.
    const std::string cold = "云溪高新区准备绘制测试标题甲乙丙丁戊己庚辛壬癸";
    Canvas drawnCold = kinds::renderTree(*titleLabel(cold), {200, 14}, 2);

    const std::string prepared = "云溪高新区预先排版测试标题子丑寅卯辰巳午未申酉";
    auto label = titleLabel(prepared);
    label->prepareTextForDrawing();
    Canvas drawnPrepared = kinds::renderTree(*label, {200, 14}, 2);
    // The same texts drawn again, everything kept now.
    EXPECT_TRUE(samePixels(drawnCold, kinds::renderTree(*titleLabel(cold), {200, 14}, 2)));
    EXPECT_TRUE(samePixels(drawnPrepared, kinds::renderTree(*titleLabel(prepared), {200, 14}, 2)));
    EXPECT_FALSE(samePixels(drawnCold, drawnPrepared));  // the texts differ, and so do pixels
}
