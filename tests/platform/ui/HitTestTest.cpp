/*
 * Asks the application which view or window a screen point hits, and compares the tag of the
 * result with an expected one. The parameterized part builds the same small tree for each case,
 * lets the case alter it, then tests one point. The window part stacks several windows and tests
 * how level, showing order, frame and interaction decide between them. Tags serve as identities
 * throughout, with 0 standing for no hit, so a node that should be recognised needs a nonzero tag.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

struct Tree {
    std::shared_ptr<Window> window;
    std::shared_ptr<View> base;    // tag 1, the whole window
    std::shared_ptr<View> target;  // tag 2, (100, 100, 100, 100)
};

std::shared_ptr<View> tagged(int tag, Rect frame) {
    auto v = std::make_shared<View>(frame);
    v->setTag(tag);
    return v;
}

struct HitCase {
    std::string name;
    std::function<void(Tree&)> arrange;
    Point point;      // screen
    int expectedTag;  // 0: nothing
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HitCase. It makes a failure show the case name as the parameter value.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class HitTest : public UiTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, FindsTheFrontMostTouchableView) {
    Tree t;
    t.window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    // Nonzero and unlike the view tags 1 to 4, so a hit on the bare window differs from both a
    // view and no hit.
    t.window->setTag(100);
    t.window->makeKeyAndVisible();
    t.base = tagged(1, {0, 0, 320, 568});
    t.target = tagged(2, {100, 100, 100, 100});
    t.window->addSubview(t.base);
    t.base->addSubview(t.target);
    // Runs after the tree is attached, so a sibling added here lands in front of the target.
    GetParam().arrange(t);

    auto hit = Application::shared().hitTest(GetParam().point);
    EXPECT_EQ(hit ? hit->tag() : 0, GetParam().expectedTag);
}

const HitCase kCases[] = {
    {"Plain", [](Tree&) {}, {150, 150}, 2},
    {"MissBesideTheTarget", [](Tree&) {}, {99, 150}, 1},
    {"MaxEdgeIsOutside", [](Tree&) {}, {200, 150}, 1},
    {"Hidden", [](Tree& t) { t.target->setHidden(true); }, {150, 150}, 1},
    {"AlphaZero", [](Tree& t) { t.target->setAlpha(0); }, {150, 150}, 1},
    {"AlphaBelowTouchable", [](Tree& t) { t.target->setAlpha(0.009); }, {150, 150}, 1},
    {"AlphaJustTouchable", [](Tree& t) { t.target->setAlpha(0.02); }, {150, 150}, 2},
    {"InteractionOff", [](Tree& t) { t.target->setUserInteractionEnabled(false); }, {150, 150}, 1},
    {"InteractionOffHidesTheSubtree",
     [](Tree& t) {
         // The child covers 100 to 150 on screen and contains the point, so expecting 1 shows that
         // the child is skipped along with its parent.
         t.target->addSubview(tagged(3, {0, 0, 50, 50}));
         t.target->setUserInteractionEnabled(false);
     },
     {110, 110},
     1},
    {"HiddenParentHidesTheSubtree",
     [](Tree& t) {
         t.target->addSubview(tagged(3, {0, 0, 50, 50}));
         t.target->setHidden(true);
     },
     {110, 110},
     1},
    {"SubviewInside",
     [](Tree& t) {
         t.target->addSubview(tagged(3, {0, 0, 50, 50}));
     },
     {110, 110},
     3},
    {"SubviewOutsideClippingParent",
     [](Tree& t) {
         t.target->setClipsToBounds(true);
         t.target->addSubview(tagged(3, {120, 0, 50, 50}));
     },
     {230, 110},
     1},
    {"SubviewOutsideNonClippingParent",
     [](Tree& t) {
         // The child covers x 220 to 270 on screen, beyond the target's edge at 200. Even without
         // clipping it gets no touch, because the point misses its parent.
         t.target->addSubview(tagged(3, {120, 0, 50, 50}));
     },
     {230, 110},
     1},
    {"LaterSiblingIsInFront",
     [](Tree& t) {
         t.base->addSubview(tagged(4, {100, 100, 100, 100}));
     },
     {150, 150},
     4},
    {"BroughtToFront",
     [](Tree& t) {
         t.base->addSubview(tagged(4, {100, 100, 100, 100}));
         // Both siblings have the same frame, so only their order decides; this undoes the lead
         // the later one gained when added.
         t.base->bringSubviewToFront(t.target.get());
     },
     {150, 150},
     2},
    {"NonTouchableFrontSiblingLetsTheBackOneTake",
     [](Tree& t) {
         auto front = tagged(4, {0, 0, 320, 568});
         // This sibling covers the whole base, so the target can be hit only if the search goes on
         // past it.
         front->setUserInteractionEnabled(false);
         t.base->addSubview(front);
     },
     {150, 150},
     2},
    {"TranslatedMovesTheTouchArea",
     [](Tree& t) { t.target->setTransform(AffineTransform::translation(100, 0)); },
     {250, 150},
     2},
    {"TranslatedLeavesItsFrameArea",
     [](Tree& t) { t.target->setTransform(AffineTransform::translation(100, 0)); },
     {150, 150},
     1},
    {"ScaledDownShrinksAroundTheCentre",
     [](Tree& t) { t.target->setTransform(AffineTransform::scale(0.5, 0.5)); },
     {110, 110},
     1},
    {"ScaledDownKeepsTheCentre",
     [](Tree& t) { t.target->setTransform(AffineTransform::scale(0.5, 0.5)); },
     {130, 130},
     2},
    {"RotatedCornerIsOutside",
     [](Tree& t) { t.target->setTransform(AffineTransform::rotation(M_PI / 4)); },
     {103, 103},
     1},
    {"RotatedTipIsInside",
     [](Tree& t) { t.target->setTransform(AffineTransform::rotation(M_PI / 4)); },
     {150, 85},
     2},
    {"ShiftedBoundsOriginMovesTheSubviews",
     [](Tree& t) {
         // Screen y 110 becomes 160 inside base, which falls in the target's 150 to 250. Without
         // the shifted origin the point would lie above the target.
         t.base->setBounds({0, 50, 320, 568});
         t.target->setFrame({100, 150, 100, 100});
     },
     {150, 110},
     2},
    {"WindowItselfWhenNoViewCovers", [](Tree& t) { t.base->setHidden(true); }, {150, 150}, 100},
    {"HiddenWindowTakesNothing", [](Tree& t) { t.window->setHidden(true); }, {150, 150}, 0},
};

// The case name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Views, HitTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// --- windows ---------------------------------------------------------------------------------

class WindowHitTest : public UiTest {
  protected:
    // Showing the window also puts it in front within its level, so the order of calls matters.
    // The level is set first, and the stored pointer keeps a window alive when the caller drops
    // the result.
    std::shared_ptr<Window> makeWindow(int tag, Rect frame, WindowLevel level) {
        auto w = std::make_shared<Window>(frame);
        w->setTag(tag);
        w->setWindowLevel(level);
        w->makeKeyAndVisible();
        windows.push_back(w);
        return w;
    }
    static int hitTag(Point p) {
        auto hit = Application::shared().hitTest(p);
        return hit ? hit->tag() : 0;
    }
    // Released when the fixture is destroyed, before its UiTest base.
    std::vector<std::shared_ptr<Window>> windows;
};

TEST_F(WindowHitTest, AlertLevelIsAboveNormalWhateverTheOrderShown) {
    auto alert = makeWindow(2, {0, 0, 320, 568}, WindowLevel::Alert);
    // Shown last, so showing order alone would put this one in front.
    auto normal = makeWindow(1, {0, 0, 320, 568}, WindowLevel::Normal);
    EXPECT_EQ(hitTag({10, 10}), 2);

    alert->setHidden(true);
    EXPECT_EQ(hitTag({10, 10}), 1);
}

TEST_F(WindowHitTest, LastShownIsInFrontWithinALevel) {
    auto first = makeWindow(1, {0, 0, 320, 568}, WindowLevel::Normal);
    auto second = makeWindow(2, {0, 0, 320, 568}, WindowLevel::Normal);
    EXPECT_EQ(hitTag({10, 10}), 2);
    // Showing a window that is already visible moves it forward again.
    first->makeKeyAndVisible();
    EXPECT_EQ(hitTag({10, 10}), 1);
}

TEST_F(WindowHitTest, AWindowThatMissesLetsTheOnesBehindTry) {
    makeWindow(1, {0, 0, 320, 568}, WindowLevel::Normal);
    auto strip =
        makeWindow(2, {0, 0, 320, 20}, WindowLevel::Alert);  // a notice over the status bar
    EXPECT_EQ(hitTag({10, 10}), 2);
    EXPECT_EQ(hitTag({10, 30}), 1);

    // A window with interaction off is passed over like one the point misses, even at a higher
    // level.
    strip->setUserInteractionEnabled(false);
    EXPECT_EQ(hitTag({10, 10}), 1);
}

TEST_F(WindowHitTest, ScreenPointsMapIntoAnOffsetWindow) {
    makeWindow(1, {0, 0, 320, 568}, WindowLevel::Normal);
    // Shown last at the same level, so it is in front wherever its frame reaches, from screen y 20
    // down.
    auto lower = makeWindow(2, {0, 20, 320, 548}, WindowLevel::Normal);
    auto view = tagged(3, {0, 0, 50, 50});
    lower->addSubview(view);
    // The view spans screen y 20 to 70. Were the window's offset ignored, y 60 would miss its
    // height of 50 and give 2.
    EXPECT_EQ(hitTag({10, 60}), 3);  // window point (10, 40)
    EXPECT_EQ(hitTag({10, 75}), 2);  // window point (10, 55)
    EXPECT_EQ(hitTag({10, 10}), 1);  // above the lower window
}

}  // namespace
