// The page control: page clamping, the dots' places and custom dot images.

#include "platform/ui/PageControl.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/KindsTestSupport.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

// The tests set up a control of their own, change it through its setters, then read back the page,
// the dot frames or the rendered pixels. Order matters: a page is clamped against the count held
// at that moment, so the count is normally set first. Only the tap test puts the control in a
// window, since its touches are sent through one.
class PageControlTest : public UiTest {};

}  // namespace

TEST_F(PageControlTest, CurrentPageIsClampedToThePages) {
    PageControl control;
    control.setCurrentPage(3);
    EXPECT_EQ(control.currentPage(), 0);  // no pages yet
    control.setNumberOfPages(5);
    struct Case {
        int set, expected;
    };
    // With five pages the last index is 4, so 5 and 99 both end at 4, and -1 ends at 0. The
    // closing 3 leaves a page that the smaller count below has to pull in.
    for (Case c : {Case{2, 2}, Case{4, 4}, Case{5, 4}, Case{99, 4}, Case{-1, 0}, Case{3, 3}}) {
        control.setCurrentPage(c.set);
        EXPECT_EQ(control.currentPage(), c.expected) << c.set;
    }
    // Changing the count clamps the current page again without a call to setCurrentPage: page 3 of
    // two pages becomes 1.
    control.setNumberOfPages(2);
    EXPECT_EQ(control.currentPage(), 1);
    // A negative count is held as 0, and the page then rests at 0, not at -1.
    control.setNumberOfPages(-3);
    EXPECT_EQ(control.numberOfPages(), 0);
    EXPECT_EQ(control.currentPage(), 0);
}

TEST_F(PageControlTest, DotsAreSevenPointsSixteenApartAndCentred) {
    // The banner's indicator for five pages: (230, 120, 80, 2).
    auto control = std::make_shared<PageControl>(Rect{230, 120, 80, 2});
    control->setNumberOfPages(5);
    auto dots = control->dotViews();
    ASSERT_EQ(dots.size(), 5u);
    EXPECT_EQ(control->subviewCount(), 5u);
    // Five dots whose left edges are 16 apart span 4 * 16 + 7 = 71, which leaves (80 - 71) / 2 =
    // 4.5 before the first. The control is only 2 high, so the dots start at y = -2.5 and overhang
    // it.
    double rowWidth = 4 * 16 + 7;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        EXPECT_EQ(dots[i]->frame(), (Rect{(80 - rowWidth) / 2 + 16.0 * double(i), 1 - 3.5, 7, 7}));
    }
    EXPECT_EQ(PageControl::sizeForNumberOfPages(3), (Size{39, 7}));
    control->setNumberOfPages(0);
    EXPECT_EQ(control->subviewCount(), 0u);
}

TEST_F(PageControlTest, DotImagesSetByTheScreenStayWhenThePageChanges) {
    auto on = kinds::solidImage({7, 7}, Color::whiteColor());
    auto off = kinds::solidImage({7, 7}, Color::gray());
    auto control = std::make_shared<PageControl>(Rect{0, 0, 80, 20});
    control->setNumberOfPages(3);
    auto subviews = control->subviews();
    for (std::size_t i = 0; i < subviews.size(); ++i) {
        auto dot = std::dynamic_pointer_cast<ImageView>(subviews[i]);
        ASSERT_NE(dot, nullptr);
        // The bright image goes to the middle dot while page 0 is still current, so a control that
        // assigned images by page would be caught below.
        dot->setImage(i == 1 ? on : off);
    }
    control->setCurrentPage(1);
    EXPECT_EQ(control->dotViews()[1]->image(), on);
    EXPECT_EQ(control->dotViews()[0]->image(), off);

    // Without images the current dot is drawn bright and the others dim.
    auto plain = std::make_shared<PageControl>(Rect{0, 0, 39, 7});
    plain->setBackgroundColor(Color::black());
    plain->setNumberOfPages(3);
    plain->setCurrentPage(2);
    Canvas canvas = kinds::renderTree(*plain, {39, 7}, 2);
    // At two pixels a point the dots start at x = 0, 32 and 64 pixels. Pixel 70 is inside the
    // third dot and 7 inside the first, both at mid height.
    double current = canvas.pixel(2 * 35, 7).r, other = canvas.pixel(2 * 3 + 1, 7).r;
    EXPECT_GT(current, 0.9);
    EXPECT_LT(other, 0.5);
    EXPECT_GT(other, 0.1);
}

TEST_F(PageControlTest, HidesForASinglePageWhenAsked) {
    PageControl control;
    control.setNumberOfPages(1);
    EXPECT_FALSE(control.isHidden());
    // The flag acts at once on the count already set, and the later change to two pages brings the
    // control back.
    control.setHidesForSinglePage(true);
    EXPECT_TRUE(control.isHidden());
    control.setNumberOfPages(2);
    EXPECT_FALSE(control.isHidden());
}

TEST_F(PageControlTest, ATapOnOneSideMovesOnePageAndSendsValueChanged) {
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    auto control = std::make_shared<PageControl>(Rect{100, 100, 100, 36});
    window->addSubview(control);
    control->setNumberOfPages(3);
    int changes = 0;
    control->addAction([&](Control&) { ++changes; }, ControlEvents::ValueChanged);
    // Touch points are in window coordinates: the control runs from 100 to 200, so 190 is right of
    // its middle and 105 left of it.
    kinds::Finger finger(window, control);
    finger.began({190, 118});
    finger.ended({190, 118});
    EXPECT_EQ(control->currentPage(), 1);
    finger.began({105, 118});
    finger.ended({105, 118});
    finger.began({105, 118});
    finger.ended({105, 118});  // already on the first page: no change
    EXPECT_EQ(control->currentPage(), 0);
    EXPECT_EQ(changes, 2);
}
