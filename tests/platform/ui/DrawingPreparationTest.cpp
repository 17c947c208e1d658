// Preparing texts ahead of their first drawing: one step per firing, the first after a delay
// and the rest spaced, in the order asked, none while the screen is busy (for a while); a step
// prepares its views and the shown views inside them; and a prepared label or text view draws
// what an unprepared one draws.

#include "platform/ui/DrawingPreparation.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "tests/platform/ui/KindsTestSupport.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

class DrawingPreparationTest : public UiTest {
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

TEST_F(DrawingPreparationTest, OneStepAtATimeTheFirstAfterADelay) {
    std::vector<std::string> made;
    for (std::string row : {"甲", "乙", "丙"}) {
        DrawingPreparation::prepareLater([row, &made] {
            made.push_back(row);
            return std::vector<std::shared_ptr<Label>>{titleLabel(row + "的标题"), nullptr};
        });
    }
    EXPECT_EQ(DrawingPreparation::pending(), 3u);
    advance(DrawingPreparation::kFirstDelaySeconds / 2);
    EXPECT_TRUE(made.empty());  // the screen's own frames come first
    advance(DrawingPreparation::kFirstDelaySeconds / 2 + 0.0001);
    EXPECT_EQ(made, (std::vector<std::string>{"甲"}));
    advance(DrawingPreparation::kSpacingSeconds);
    EXPECT_EQ(made, (std::vector<std::string>{"甲", "乙"}));
    EXPECT_EQ(DrawingPreparation::pending(), 1u);
    // Labels of no window ask for no frame.
    EXPECT_FALSE(Screen::main().needsRedraw());
    // More asked meanwhile wait behind what is queued.
    DrawingPreparation::prepareLater([&made] {
        made.push_back("丁");
        return std::vector<std::shared_ptr<Label>>{};
    });
    advance(DrawingPreparation::kSpacingSeconds * 2 + 0.0001);
    EXPECT_EQ(made, (std::vector<std::string>{"甲", "乙", "丙", "丁"}));
    EXPECT_EQ(DrawingPreparation::pending(), 0u);
    EXPECT_FALSE(RunLoop::main().hasPendingOneShots());
}

TEST_F(DrawingPreparationTest, AStepWaitsWhileTheScreenHasAFrameToDrawButNotForever) {
    int made = 0;
    auto step = [&made] {
        ++made;
        return std::vector<std::shared_ptr<Label>>{};
    };
    DrawingPreparation::prepareLater(step);
    DrawingPreparation::prepareLater(step);
    Screen::main().setNeedsRedraw();  // scrolling
    advance(DrawingPreparation::kFirstDelaySeconds + 0.0001);
    advance(DrawingPreparation::kBusyRetrySeconds * 3);
    EXPECT_EQ(made, 0);
    Screen::main().takeNeedsRedraw();  // still again: the next look runs the step
    advance(DrawingPreparation::kBusyRetrySeconds);
    EXPECT_EQ(made, 1);
    // A screen that never stills waits half a second in all, then the steps run.
    Screen::main().setNeedsRedraw();
    DrawingPreparation::prepareLater(step);
    advance(DrawingPreparation::kBusyRetrySeconds * (DrawingPreparation::kMostBusyRetries - 1));
    EXPECT_EQ(made, 1);
    advance(DrawingPreparation::kBusyRetrySeconds * 2 + DrawingPreparation::kSpacingSeconds * 2);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(DrawingPreparation::pending(), 0u);
}

TEST_F(DrawingPreparationTest, APreparedLabelDrawsWhatAnUnpreparedOneDraws) {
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

namespace {

// Notes which views were asked to prepare their text.
class NotingView : public View {
  public:
    NotingView(std::string name, std::vector<std::string>* noted)
        : name_(std::move(name)), noted_(noted) {}
    void prepareTextForDrawing() const override { noted_->push_back(name_); }

  private:
    std::string name_;
    std::vector<std::string>* noted_;
};

}  // namespace

TEST_F(DrawingPreparationTest, AStepPreparesItsViewsAndTheShownViewsInsideThem) {
    std::vector<std::string> noted;
    DrawingPreparation::prepareLater([&noted] {
        auto row = std::make_shared<NotingView>("row", &noted);
        auto box = std::make_shared<NotingView>("box", &noted);
        box->addSubview(std::make_shared<NotingView>("box text", &noted));
        auto hidden = std::make_shared<NotingView>("hidden box", &noted);
        hidden->setHidden(true);
        hidden->addSubview(std::make_shared<NotingView>("hidden box text", &noted));
        row->addSubview(box);
        row->addSubview(hidden);
        row->addSubview(std::make_shared<NotingView>("name", &noted));
        return std::vector<std::shared_ptr<View>>{row, nullptr,
                                                  std::make_shared<NotingView>("other", &noted)};
    });
    advance(DrawingPreparation::kFirstDelaySeconds + 0.0001);
    EXPECT_EQ(noted, (std::vector<std::string>{"row", "box", "box text", "name", "other"}));
}

TEST_F(DrawingPreparationTest, APreparedTextViewDrawsWhatAnUnpreparedOneDraws) {
    // A read-only text of several lines, as a post row shows it.
    auto textView = [](const std::string& text) {
        auto view = std::make_shared<TextView>(Rect{0, 0, 180, 80});
        view->setEditable(false);
        view->setFont(Font::systemFontOfSize(14));
        view->setBackgroundColor(Color::clear());
        view->setText(text);
        return view;
    };
    const std::string cold = "云溪高新区今日召开企业座谈会，听取园区企业意见建议甲乙丙丁戊己";
    Canvas drawnCold = kinds::renderTree(*textView(cold), {180, 80}, 2);

    const std::string prepared = "高新区人才公寓今起受理申请，符合条件者可在线办理子丑寅卯辰巳";
    auto view = textView(prepared);
    view->prepareTextForDrawing();
    Canvas drawnPrepared = kinds::renderTree(*view, {180, 80}, 2);
    EXPECT_TRUE(samePixels(drawnCold, kinds::renderTree(*textView(cold), {180, 80}, 2)));
    EXPECT_TRUE(samePixels(drawnPrepared, kinds::renderTree(*textView(prepared), {180, 80}, 2)));
    EXPECT_FALSE(samePixels(drawnCold, drawnPrepared));
    // An empty text and a view of no width prepare nothing and draw nothing amiss.
    textView("")->prepareTextForDrawing();
    auto narrow = textView(prepared);
    narrow->setFrame({0, 0, 0, 0});
    narrow->prepareTextForDrawing();
}
