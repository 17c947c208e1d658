// Buttons: per-state values with their fallbacks, the layout of image and title, the pressed
// look, and the background image drawn in nine parts.

#include "platform/ui/Button.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/ui/KindsTestSupport.h"
#include "tests/support/UiFixture.h"

using namespace platform;
using kinds::near;

namespace {

// States combine as flags, so S | H below means selected and pressed at once.
constexpr ControlState N = ControlState::Normal, H = ControlState::Highlighted,
                       S = ControlState::Selected, D = ControlState::Disabled;

// Sets all three flags on every call, so a button reused from case to case carries nothing over.
// Disabled is the inverse of the setter's argument.
void setFlags(Button& b, ControlState state) {
    b.setHighlighted(hasState(state, H));
    b.setSelected(hasState(state, S));
    b.setEnabled(!hasState(state, D));
}

class ButtonTest : public UiTest {};

}  // namespace

TEST_F(ButtonTest, StatesWithoutTheirOwnValueFallBack) {
    struct Case {
        ControlState state;
        const char* withAll;     // normal, highlighted, selected, disabled titles set
        const char* normalOnly;  // only the normal title set
    };
    // No combined state has a title of its own here, so the rows show the precedence: disabled
    // wins over selected, and selected over highlighted. With only a normal title every state ends
    // at "n".
    const Case cases[] = {
        {N, "n", "n"},     {H, "h", "n"},     {S, "s", "n"},
        {D, "d", "n"},     {S | H, "s", "n"},  // selected and pressed: the selected title
        {S | D, "d", "n"}, {H | D, "d", "n"},
    };
    auto all = std::make_shared<Button>();
    all->setTitle("n", N);
    all->setTitle("h", H);
    all->setTitle("s", S);
    all->setTitle("d", D);
    auto normalOnly = std::make_shared<Button>();
    normalOnly->setTitle("n", N);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Asking for a state by name does not need the button to be in it; the flags are set only
        // afterwards, to check that the live state gives the same answer.
        EXPECT_EQ(all->titleForState(c.state), c.withAll);
        EXPECT_EQ(normalOnly->titleForState(c.state), c.normalOnly);
        setFlags(*all, c.state);
        EXPECT_EQ(all->state(), c.state);
        EXPECT_EQ(all->currentTitle(), c.withAll);
        // The label follows the flags at once, without a layout pass asked for here.
        EXPECT_EQ(all->titleLabel()->text(), c.withAll);
    }
}

TEST_F(ButtonTest, AStateOfItsOwnWinsAndRemovingItFallsBackAgain) {
    auto b = std::make_shared<Button>();
    auto normal = kinds::solidImage({10, 10}, Color::red());
    auto both = kinds::solidImage({10, 10}, Color::black());
    b->setImage(normal, N);
    b->setImage(both, S | H);
    b->setSelected(true);
    b->setHighlighted(true);
    EXPECT_EQ(b->currentImage(), both);
    EXPECT_EQ(b->imageView()->image(), both);  // its own pressed image: drawn as it is

    // Setting null removes the entry instead of storing an empty image. Selected has no image
    // either, so the lookup goes on to the normal one.
    b->setImage(nullptr, S | H);
    EXPECT_EQ(b->currentImage(), normal);
    EXPECT_EQ(b->imageForState(D), normal);
    EXPECT_EQ(b->backgroundImageForState(N), nullptr);
    // A missing title reads as an empty string, where a missing image reads as null.
    EXPECT_EQ(b->titleForState(N), "");
    EXPECT_TRUE(b->titleLabel()->isHidden());
}

TEST_F(ButtonTest, TitleColoursFallBackToNormalThenToWhite) {
    auto b = std::make_shared<Button>();
    // Nothing is set yet, not even for normal, so the built-in white is the last resort.
    EXPECT_EQ(b->titleColorForState(H), Color::whiteColor());
    b->setTitleColor(Color::darkGray(), N);
    b->setTitleColor(Color::red(), S);
    EXPECT_EQ(b->titleColorForState(H), Color::darkGray());
    // The pair has no colour of its own and takes the selected one, not the normal one.
    EXPECT_EQ(b->titleColorForState(S | H), Color::red());
    b->setTitle("头条", N);
    b->setSelected(true);
    EXPECT_EQ(b->titleLabel()->textColor(), Color::red());
}

TEST_F(ButtonTest, ImageAndTitleSitSideBySideCentredAndInsetsMoveThem) {
    auto b = std::make_shared<Button>(Rect{0, 0, 200, 40});
    b->setImage(kinds::solidImage({20, 20}, Color::red()), N);
    b->setTitle("Tab", N);
    b->layoutIfNeeded();
    Rect image = b->imageView()->frame();
    Rect title = b->titleLabel()->frame();
    EXPECT_EQ(image.size, (Size{20, 20}));
    // Centred vertically: (40 - 20) / 2 = 10.
    EXPECT_DOUBLE_EQ(image.y(), 10);
    EXPECT_DOUBLE_EQ(image.maxX(), title.x());          // side by side
    // The title's width depends on the font, so the gaps on the left and right are compared with
    // each other and not with fixed numbers.
    EXPECT_NEAR(image.x() - 0, 200 - title.maxX(), 1);  // the pair centred
    EXPECT_NEAR(title.midY(), 20, 0.5);

    b->setImageEdgeInsets({0, 10, 0, 0});  // left inset 10: centred in a narrower area
    b->layoutIfNeeded();
    // The area loses 10 points on the left, so its centre, and the image with it, moves by half of
    // that. The title has its own insets and stays.
    EXPECT_DOUBLE_EQ(b->imageView()->frame().x(), image.x() + 5);
    EXPECT_EQ(b->titleLabel()->frame(), title);
}

TEST_F(ButtonTest, ImageOnlyButtonFitsItsImageAndTheBackground) {
    auto b = std::make_shared<Button>(Rect{5, 10, 80, 80});
    b->setImage(kinds::solidImage({60, 50}, Color::red()), N);
    b->layoutIfNeeded();
    // The image's frame is in the button's coordinates, so the button's origin (5, 10) plays no
    // part: (80 - 60) / 2 = 10 and (80 - 50) / 2 = 15.
    EXPECT_EQ(b->imageView()->frame(), (Rect{10, 15, 60, 50}));
    EXPECT_EQ(b->sizeThatFits({}), (Size{60, 50}));
    b->setBackgroundImage(kinds::solidImage({90, 30}, Color::red()), N);
    // Each axis takes the larger of the two images: width 90 from the background, height 50 from
    // the image.
    EXPECT_EQ(b->sizeThatFits({}), (Size{90, 50}));
}

TEST_F(ButtonTest, PressingDarkensAnImageThatHasNoPressedImage) {
    auto b = std::make_shared<Button>(Rect{0, 0, 20, 20});
    auto white = kinds::solidImage({20, 20}, Color::whiteColor());
    b->setImage(white, N);
    b->setHighlighted(true);
    // Stops the test here on null, because the image is dereferenced below.
    ASSERT_NE(b->imageView()->image(), nullptr);
    // Darkening gives another image object and leaves the one that was set as it is.
    EXPECT_NE(b->imageView()->image(), white);
    std::uint32_t pressed = b->imageView()->image()->pixelAt(5, 5);
    EXPECT_LT((pressed >> 16) & 0xFF, 200u);  // red channel of a white picture, darkened

    b->setAdjustsImageWhenHighlighted(false);
    // The switch acts at once, while the button is still pressed.
    EXPECT_EQ(b->imageView()->image(), white);
    b->setHighlighted(false);
    EXPECT_EQ(b->imageView()->image(), white);
}

TEST_F(ButtonTest, BackgroundImageIsDrawnInNinePartsKeepingItsCaps) {
    // A 20-point picture: a 5-point red frame round a blue middle, caps of 5 all round.
    auto framed = kinds::framedImage({20, 20}, 5, Color::red(), Color{0, 0, 1, 1}, 2);
    auto b = std::make_shared<Button>(Rect{0, 0, 100, 40});
    b->setBackgroundImage(framed->resizableImageWithCapInsets({5, 5, 5, 5}), N);
    b->setAdjustsImageWhenHighlighted(false);
    Canvas canvas = kinds::renderTree(*b, {100, 40}, 2);
    // Takes points and reads the pixel at scale 2, so (50, 2) looks at pixel (100, 4).
    auto at = [&](double x, double y) { return canvas.pixel(int(x * 2), int(y * 2)); };
    const Color red = Color::red(), blue{0, 0, 1, 1};
    EXPECT_TRUE(near(at(2, 2), red));    // corner
    EXPECT_TRUE(near(at(50, 2), red));   // top edge keeps its 5 points
    EXPECT_TRUE(near(at(97, 20), red));  // right edge
    EXPECT_TRUE(near(at(50, 37), red));  // bottom edge
    EXPECT_TRUE(near(at(7, 20), blue));  // a plain stretch would make the frame 25 points wide
    // A plain stretch would double the frame's height to 10 points and make y = 8 red; with caps
    // the frame ends at 5.
    EXPECT_TRUE(near(at(92, 8), blue));
    EXPECT_TRUE(near(at(50, 20), blue));
}

TEST_F(ButtonTest, SubclassesAddTheirOwnState) {
    struct DownloadButton : Button {
        using Button::Button;
        bool showProgress = false;
    };
    auto b = std::make_shared<DownloadButton>(Rect{265, 3, 60, 43});
    b->showProgress = true;
    std::shared_ptr<Button> asButton = b;
    int taps = 0;
    // The action receives the sender as a Control, and the cast to a reference would throw if it
    // were not the subclass. The flag adds 1 when true, so the count also proves that the added
    // field is reachable.
    asButton->addAction(
        [&](Control& sender) { taps += dynamic_cast<DownloadButton&>(sender).showProgress; },
        ControlEvents::TouchUpInside);
    b->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    EXPECT_EQ(taps, 1);
}
