// The tab strip in a window under the virtual clock, tapped with a finger.

#include "core/ui/widgets/TopScrollView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "tests/core/ScreenTestSupport.h"
#include "tests/support/ConsoleRecorder.h"

using core::TopScrollView;

namespace {

// Checks a tab strip by what it shows and what its delegate hears. SetUp puts a strip of four tabs
// in a window and gives it the recording delegate; the tests tap the centres of tabs and move the
// virtual clock by hand. A tap works in two steps: the selection, the user's channel ID and the
// delegate call come at once, while the underline slides and the scroll view's channel ID follows
// when the slide ends. A test of the second step therefore has to advance the clock past a quarter
// second first.
class RecordingTabDelegate final : public core::TopScrollViewDelegate {
  public:
    void didClick(int index) override { clicks.push_back(index); }
    std::vector<int> clicks;
};

// The captions hold 2 + 4 + 4 + 4 = 14 characters, and the content width of 355 expected below
// rests on that count.
const std::vector<std::string> kNewsChannels = {"头条", "区内要闻", "公告公示", "部门动态"};

}  // namespace

class TopScrollViewTest : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        root_ = std::make_shared<platform::ViewController>();
        showInWindow(root_);
        strip_ = TopScrollView::initWithFrame({0, 0, 320, 35}, kNewsChannels);
        strip_->setTopScrolldelegate(delegate_);
        root_->view()->addSubview(strip_);
        advance(0);
    }
    void TearDown() override {
        strip_.reset();
        root_.reset();
        ScreenTest::TearDown();
    }

    // Finds a tab by tag: the first tab's tag plus the index. The result is null if no button has
    // that tag, and tapTab and selectedTabs dereference it, so they need a strip that has the tab.
    std::shared_ptr<platform::Button> tab(int index) {
        return std::dynamic_pointer_cast<platform::Button>(
            strip_->viewWithTag(TopScrollView::kFirstTabTag + index));
    }
    void tapTab(int index) { tapAt(centreOf(*tab(index))); }
    std::vector<int> selectedTabs() {
        std::vector<int> selected;
        for (int i = 0; i < static_cast<int>(kNewsChannels.size()); ++i)
            if (tab(i)->isSelected())
                selected.push_back(i);
        return selected;
    }
    // Reads where the underline is drawn at this moment of the clock. The view's own frame already
    // holds the end position while the move runs.
    platform::Rect underlineShown() const {
        return strip_->shadowImageView()->layer()->presentation().frame();
    }

    std::shared_ptr<platform::ViewController> root_;
    std::shared_ptr<TopScrollView> strip_;
    // The fixture owns the delegate, since the strip's weak reference would not keep it alive.
    std::shared_ptr<RecordingTabDelegate> delegate_ = std::make_shared<RecordingTabDelegate>();
};

TEST_F(TopScrollViewTest, BuildsOneTabPerCaptionWithTheFirstShowingSelected) {
    EXPECT_EQ(strip_->contentSize(), (platform::Size{355, 35}));
    EXPECT_EQ(strip_->backgroundColor(), platform::Color::whiteColor());
    EXPECT_FALSE(strip_->isPagingEnabled());
    EXPECT_TRUE(strip_->alwaysBounceHorizontal());
    EXPECT_TRUE(strip_->isDirectionalLockEnabled());
    EXPECT_FALSE(strip_->showsHorizontalScrollIndicator());
    EXPECT_EQ(strip_->nameArray(), kNewsChannels);
    EXPECT_EQ(strip_->userSelectedChannelID(), 100);
    EXPECT_EQ(strip_->scrollViewSelectedChannelID(), 100);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(tab(i));
        EXPECT_EQ(tab(i)->frame(), platform::Rect(i * 80, 0, 80, 35));
        EXPECT_EQ(tab(i)->titleForState(platform::ControlState::Normal), kNewsChannels[i]);
        EXPECT_EQ(tab(i)->titleColorForState(platform::ControlState::Normal),
                  platform::Color::darkGray());
        EXPECT_EQ(tab(i)->titleLabel()->font().pointSize(), 16);
    }
    EXPECT_EQ(selectedTabs(), std::vector<int>{0});
    EXPECT_EQ(strip_->shadowImageView()->frame(), platform::Rect(0, 32, 80, 2));
    ASSERT_TRUE(strip_->shadowImageView()->image());
    EXPECT_EQ(strip_->shadowImageView()->image()->sourceName(), "moveline.png");
    // The grey line is the first subview, so it lies behind the tabs. It spans -200 to 520, past
    // both ends of the 355 wide content, so a short bounce still shows it.
    auto line = strip_->subviews().front();
    EXPECT_EQ(line->frame(), platform::Rect(-200, 34, 720, 1));
    EXPECT_EQ(line->backgroundColor(), platform::Color::lightGray());
}

// The width is 25 per character plus 5, counted in characters and not in UTF-8 bytes: two captions
// of two Chinese characters give 4 * 25 + 5 = 105, no captions leave 5, and "ab" with "c" gives 3
// * 25 + 5 = 80.
TEST_F(TopScrollViewTest, ContentWidthCountsEveryCharacterOfTheCaptions) {
    EXPECT_EQ(TopScrollView::initWithFrame({0, 0, 320, 35}, {"相册", "视频"})->contentSize().width,
              105);
    EXPECT_EQ(TopScrollView::initWithFrame({0, 0, 320, 35}, {})->contentSize().width, 5);
    EXPECT_EQ(TopScrollView::initWithFrame({0, 0, 320, 35}, {"ab", "c"})->contentSize().width, 80);
}

TEST_F(TopScrollViewTest, TappingTheThirdTabSlidesTheUnderlineUnderItInAQuarterSecond) {
    testing_support::ConsoleRecorder console;
    tapTab(2);
    EXPECT_EQ(delegate_->clicks, std::vector<int>{2});
    EXPECT_EQ(selectedTabs(), std::vector<int>{2});
    EXPECT_EQ(strip_->userSelectedChannelID(), 512);
    EXPECT_TRUE(console.contains(",510"));
    EXPECT_EQ(strip_->shadowImageView()->frame(), platform::Rect(160, 32, 80, 3));
    // The move runs on the clock; the channel counts once it has finished.
    double x = underlineShown().x();
    EXPECT_LT(x, 160);
    EXPECT_EQ(strip_->scrollViewSelectedChannelID(), 100);
    advance(0.12);
    EXPECT_GT(underlineShown().x(), x);
    EXPECT_LT(underlineShown().x(), 160);
    EXPECT_EQ(strip_->scrollViewSelectedChannelID(), 100);
    // Together with the 0.12 before, 0.32 seconds have now passed, which is beyond the end of the
    // slide.
    advance(0.2);
    EXPECT_EQ(underlineShown(), platform::Rect(160, 32, 80, 3));
    EXPECT_EQ(strip_->scrollViewSelectedChannelID(), 512);

    // Again: the same index once more, nothing moves.
    tapTab(2);
    EXPECT_EQ(delegate_->clicks, (std::vector<int>{2, 2}));
    EXPECT_EQ(underlineShown(), platform::Rect(160, 32, 80, 3));
    EXPECT_EQ(selectedTabs(), std::vector<int>{2});
    EXPECT_EQ(console.lines().size(), 1u);  // the first tap only
}

// The first tab looks selected from the start, yet the channel ID is still 100. The tap has to be
// handled in full to bring it to 510 and the underline to its height of 3.
TEST_F(TopScrollViewTest, FirstTapOnTheFirstTabStillTellsTheDelegate) {
    tapTab(0);
    EXPECT_EQ(delegate_->clicks, std::vector<int>{0});
    EXPECT_EQ(selectedTabs(), std::vector<int>{0});
    advance(0.3);
    EXPECT_EQ(strip_->shadowImageView()->frame(), platform::Rect(0, 32, 80, 3));
    EXPECT_EQ(strip_->scrollViewSelectedChannelID(), 510);
}

TEST_F(TopScrollViewTest, OnlyTheTabLastTappedStaysSelected) {
    tapTab(3);
    advance(0.3);
    tapTab(1);
    advance(0.3);
    EXPECT_EQ(selectedTabs(), std::vector<int>{1});
    EXPECT_EQ(delegate_->clicks, (std::vector<int>{3, 1}));
    EXPECT_EQ(strip_->shadowImageView()->frame(), platform::Rect(80, 32, 80, 3));
    EXPECT_EQ(strip_->scrollViewSelectedChannelID(), 511);
}

TEST_F(TopScrollViewTest, TapsWithoutADelegateOrAfterTheStripWentDoNothingMore) {
    delegate_.reset();  // the strip held it weakly
    tapTab(1);
    EXPECT_EQ(selectedTabs(), std::vector<int>{1});
    // The strip goes in the middle of the underline's move.
    tapTab(2);
    strip_->removeFromSuperview();
    strip_.reset();
    // Runs the clock past the point where the slide would have ended. Nothing is compared here:
    // the test passes if the unfinished move copes with the strip being gone.
    advance(0.5);
}

TEST_F(TopScrollViewTest, SharedStripIsOneStripWithoutTabs) {
    auto shared = TopScrollView::shareInstance();
    EXPECT_EQ(shared, TopScrollView::shareInstance());
    EXPECT_EQ(shared->frame(), platform::Rect(0, 0, 320, 44));
    EXPECT_TRUE(shared->nameArray().empty());
    EXPECT_FALSE(shared->viewWithTag(TopScrollView::kFirstTabTag));
}
