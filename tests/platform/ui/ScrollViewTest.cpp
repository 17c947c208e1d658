/*
 * Drives a ScrollView with simulated fingers, wheel turns and pinches, and checks its offset, its
 * state flags and the order of its callbacks. The fixture puts a 320 x 480 view with 2000 points
 * of content into the window, so the offset runs from 0 to 1520 vertically and has no room
 * sideways. A recording delegate writes into the log that the test body reads, and observers can
 * write into the same log to show who hears what first. Motion advances with the test's own clock,
 * so a test must call advance or settle before it looks at the result of a flick, a bounce or an
 * animation. The zoom tests build on the same fixture, while the physics tests at the end step a
 * ScrollDecelerator directly, without a view.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ScrollDecelerator.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/ui/TouchTestSupport.h"

using namespace platform;
using namespace touchtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes every callback into the log; "scroll" entries are folded into one per run.
struct RecordingScrollDelegate : ScrollViewDelegate {
    // The log is borrowed, not owned, so it must outlive the delegate. Several recorders may share
    // one log; the name in front of each entry tells them apart.
    RecordingScrollDelegate(Log* log, std::string name) : log(log), name(std::move(name)) {}

    void scrollViewDidScroll(ScrollView& v) override {
        ++scrolls;
        offsets.push_back(v.contentOffset());
        byWheel.push_back(v.isWheelScrolling());
        // Only the newest entry is compared, so a run ends as soon as something else is logged. A
        // flick therefore shows "d scroll" twice, before and after "endDrag". With two recorders
        // the entries alternate and do not fold, which is why such tests keep to a single scroll
        // step.
        if (log->empty() || log->back() != name + " scroll")
            log->push_back(name + " scroll");
    }
    void scrollViewWillBeginDragging(ScrollView& v) override {
        log->push_back(name + " willBegin");
        draggingAtBegin = v.isDragging();
    }
    void scrollViewDidEndDragging(ScrollView& v, bool willDecelerate) override {
        log->push_back(name + " endDrag " + (willDecelerate ? "decelerate" : "stop"));
        draggingAtEnd = v.isDragging();
    }
    void scrollViewDidEndDecelerating(ScrollView& v) override {
        log->push_back(name + " endDecelerating");
        deceleratingAtEnd = v.isDecelerating();
    }
    // Null until a test sets it, which means there is nothing to zoom; the zoom fixture fills it
    // in.
    std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) override { return zoom; }

    Log* log;
    std::string name;
    int scrolls = 0;
    std::vector<Point> offsets;
    std::vector<bool> byWheel;  // isWheelScrolling at each didScroll
    // The three flags start at the opposite of what the tests expect, so a callback that never
    // runs makes the check fail instead of passing by accident.
    bool draggingAtBegin = false;
    bool draggingAtEnd = true;
    bool deceleratingAtEnd = true;
    std::shared_ptr<View> zoom;
};

class ScrollTest : public TouchTest {
  protected:
    // The base fixture has to run first, because the window used below comes from it.
    void SetUp() override {
        TouchTest::SetUp();
        scroll = std::make_shared<ScrollView>(Rect{0, 0, 320, 480});
        // Vertical range: 2000 - 480 = 1520. The content is exactly as wide as the view, so
        // horizontal moves have no room unless a test sets another size.
        scroll->setContentSize({320, 2000});
        window->addSubview(scroll);
        delegate = std::make_shared<RecordingScrollDelegate>(&log, "d");
        scroll->setDelegate(delegate);
    }
    // Lets every motion run out.
    void settle() { advance(5); }

    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<RecordingScrollDelegate> delegate;
};

// --- dragging --------------------------------------------------------------------------------

TEST_F(ScrollTest, ASlowDragMovesTheContentWithTheFingerAfterItsStartDistance) {
    // 100 points up in ten 10-point steps: the pan starts at the second step (past 10 points)
    // and the content follows the remaining 80; the finger rests before lifting.
    drag({100, 400}, {100, 300}, 10, 0.02, 0.3);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 80);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 0);
    EXPECT_THAT(log, ElementsAre("d willBegin", "d scroll", "d endDrag stop"));
    EXPECT_TRUE(delegate->draggingAtBegin);
    EXPECT_FALSE(delegate->draggingAtEnd);
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_FALSE(scroll->isDecelerating());
    // A rested finger leaves no speed behind, so five more seconds must not move the content.
    settle();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 80);
}

TEST_F(ScrollTest, AFlickCoastsOnAndEndsDecelerating) {
    drag({100, 400}, {100, 200}, 5, 0.01);  // about 5000 points per second
    double atRelease = scroll->contentOffset().y;
    EXPECT_TRUE(scroll->isDecelerating());
    advance(0.2);
    double later = scroll->contentOffset().y;
    // The content has to travel over 100 points in 0.2 seconds with no finger on it, which tells
    // real coasting from a last late drag step.
    EXPECT_GT(later, atRelease + 100);
    settle();
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_THAT(log, ElementsAre("d willBegin", "d scroll", "d endDrag decelerate", "d scroll",
                                 "d endDecelerating"));
    // The flag is already cleared when the callback runs, so a listener that asks the view from
    // inside it sees a view at rest.
    EXPECT_FALSE(delegate->deceleratingAtEnd);
    // It slowed down and stopped inside the content.
    double rest = scroll->contentOffset().y;
    EXPECT_GT(rest, later);
    EXPECT_LE(rest, scroll->maximumContentOffset().y);
    // Counts the callbacks, since the offset alone would not show repeated reports of an unchanged
    // position. Once the motion has ended, another second must add none.
    int scrolls = delegate->scrolls;
    advance(1);
    EXPECT_EQ(delegate->scrolls, scrolls);
}

TEST_F(ScrollTest, PastTheTopTheContentFollowsLessAndBouncesBack) {
    drag({100, 100}, {100, 300}, 10, 0.02, 0.3);  // 180 points down past the top
    double shown = -scroll->contentOffset().y;
    EXPECT_GT(shown, 40);
    EXPECT_LT(shown, 180);
    // The finger moved 200 points, and the first 20-point step went into starting the pan, which
    // leaves 180 past the edge. The shown distance is the rubber band function of that total and
    // the view's height, not a sum of damped steps, so the number of steps does not change it.
    EXPECT_NEAR(shown, rubberBandOffset(180, 480), 1e-9);
    EXPECT_TRUE(scroll->isDecelerating());  // the way back is a deceleration
    advance(0.2);
    EXPECT_LT(-scroll->contentOffset().y, shown);
    settle();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    // The finger rested, yet endDrag says "decelerate": the offset lies out of range at release,
    // and the way back counts as a deceleration with its own end callback.
    EXPECT_THAT(log, ElementsAre("d willBegin", "d scroll", "d endDrag decelerate", "d scroll",
                                 "d endDecelerating"));
}

TEST_F(ScrollTest, WithoutBouncingTheContentStopsAtItsEdges) {
    // With bouncing off the offset is held at the edge during the drag itself, so nothing has to
    // come back on release and no deceleration starts.
    scroll->setBounces(false);
    drag({100, 100}, {100, 300}, 10, 0.02, 0.3);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    EXPECT_FALSE(scroll->isDecelerating());
    // Leaves only 20 points of room, far less than the 200-point flick, so the edge is certain to
    // be hit.
    scroll->setContentOffset({0, 1500});
    drag({100, 300}, {100, 100}, 5, 0.01);  // a flick towards the end
    settle();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 1520);  // 2000 - 480
}

TEST_F(ScrollTest, AFlickAtTheEndRunsPastItWhileDeceleratingAndComesBack) {
    scroll->setContentOffset({0, 1400});
    struct PastEnd : ScrollViewDelegate {
        void scrollViewDidScroll(ScrollView& v) override {
            // Asks for isDecelerating as well, because the finger can already pull the content
            // past the end during the drag. Only overshoot after the release counts here.
            if (v.isDecelerating() && v.contentOffset().y > v.maximumContentOffset().y)
                ++pastEnd;
        }
        int pastEnd = 0;
    };
    auto observer = std::make_shared<PastEnd>();
    scroll->addScrollObserver(observer);
    drag({100, 400}, {100, 200}, 5, 0.01);
    settle();
    EXPECT_GT(observer->pastEnd, 0);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 1520);
}

TEST_F(ScrollTest, SmallContentDragsOnlyWhenItAlwaysBounces) {
    // 300 points of content in a 480-point view leave no range at all. The drag does not even
    // begin: the log stays empty, without a "willBegin".
    scroll->setContentSize({320, 300});
    drag({100, 400}, {100, 300}, 10, 0.02, 0.3);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    EXPECT_THAT(log, IsEmpty());

    // Lets the drag begin in spite of the missing range. The finger moves up, so the offset
    // becomes positive, past the end, and then returns to 0.
    scroll->setAlwaysBounceVertical(true);
    drag({100, 400}, {100, 300}, 10, 0.02, 0.3);
    EXPECT_GT(scroll->contentOffset().y, 0);
    settle();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollTest, DirectionalLockKeepsADragOnItsFirstAxis) {
    // Gives room on both axes, 680 points across and 1520 down; otherwise y would stay 0 for want
    // of range and the lock would prove nothing.
    scroll->setContentSize({1000, 2000});
    scroll->setDirectionalLockEnabled(true);
    drag({200, 400}, {100, 340}, 10, 0.02, 0.3);  // mostly leftwards
    EXPECT_GT(scroll->contentOffset().x, 0);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);

    scroll->setDirectionalLockEnabled(false);
    // The first drag left x moved, so the second one starts from the origin again to make the two
    // comparable.
    scroll->setContentOffset({0, 0});
    drag({200, 400}, {100, 340}, 10, 0.02, 0.3);
    EXPECT_GT(scroll->contentOffset().x, 0);
    EXPECT_GT(scroll->contentOffset().y, 0);
}

TEST_F(ScrollTest, ATouchOnAMovingViewStopsItWithoutEndingDeceleration) {
    drag({100, 400}, {100, 200}, 5, 0.01);
    advance(0.1);
    ASSERT_TRUE(scroll->isDecelerating());
    down({100, 300});
    double stopped = scroll->contentOffset().y;
    // The touch alone stops the motion, before any movement or lifting. The offset must then hold
    // both while the finger stays down and after it lifts.
    EXPECT_FALSE(scroll->isDecelerating());
    advance(0.5);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, stopped);
    up({100, 300}, 0.05);
    settle();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, stopped);
    // A caught motion never reports its end. Code that waits for endDecelerating to tidy up must
    // also be ready for a touch that interrupts.
    EXPECT_EQ(std::count(log.begin(), log.end(), "d endDecelerating"), 0);
}

TEST_F(ScrollTest, ObserversHearEverythingAfterTheDelegate) {
    auto observer = std::make_shared<RecordingScrollDelegate>(&log, "o");
    scroll->addScrollObserver(observer);
    scroll->addScrollObserver(observer);  // once only
    // Three 10-point steps: the second starts the pan and the third scrolls by 10. That gives one
    // scroll per listener, so the log shows the delegate before the observer for each event
    // without alternating entries.
    drag({100, 400}, {100, 370}, 3, 0.02, 0.3);
    EXPECT_THAT(log, ElementsAre("d willBegin", "o willBegin", "d scroll", "o scroll",
                                 "d endDrag stop", "o endDrag stop"));
    log.clear();
    scroll->removeScrollObserver(observer.get());
    // Setting the offset by code also reports a scroll, so this shows that the removed observer is
    // silent while the delegate still hears.
    scroll->setContentOffset({0, 5});
    EXPECT_THAT(log, ElementsAre("d scroll"));
}

TEST_F(ScrollTest, ADelegateMayDestroyTheViewFromACallback) {
    struct Destroyer : ScrollViewDelegate {
        // Points at the fixture's own shared pointer, so the callback can drop the test's
        // reference as well as the window's.
        std::shared_ptr<ScrollView>* owner;
        void scrollViewDidEndDragging(ScrollView& v, bool) override {
            v.removeFromSuperview();
            // Together with the removal above this can be the last reference. The view's code goes
            // on after the callback returns, so it has to keep itself alive until then, and v must
            // not be used below this line.
            owner->reset();
        }
    };
    auto destroyer = std::make_shared<Destroyer>();
    destroyer->owner = &scroll;
    scroll->setDelegate(destroyer);
    // Taken before the drag, because the fixture's pointer is null by the time the drag returns.
    std::weak_ptr<ScrollView> weak = scroll;
    drag({100, 400}, {100, 200}, 5, 0.01);
    settle();
    // Settling first gives any motion begun by the flick time to run. Neither such a motion nor a
    // recognizer may hold the view alive.
    EXPECT_TRUE(weak.expired());
}

// --- paging --------------------------------------------------------------------------------

struct PagingCase {
    // Pages are counted in view widths of 320 points, so a start or end page may be a fraction.
    // contentPages comes last with a default, which lets most cases leave it out.
    const char* name;
    double startPage;
    double dragBy;  // points the finger moves left (negative: right)
    bool flick;     // fast and lifted at once, or rested before lifting
    double endPage;
    double contentPages = 4;
};

// GoogleTest finds this through the namespace of PagingCase and prints the case's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const PagingCase& c, std::ostream* out) {
    *out << c.name;
}

class Paging : public ScrollTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(Paging, ADragEndsOnAPage) {
    const auto& c = GetParam();
    // A page is as wide as the view, here 320. The content is made exactly as high as the frame,
    // so that only horizontal paging is possible.
    scroll->setFrame({0, 0, 320, 200});
    scroll->setContentSize({320 * c.contentPages, 200});
    scroll->setPagingEnabled(true);
    scroll->setContentOffset({320 * c.startPage, 0});
    // Centres the path on x = 160 to keep both ends on the screen: 300 runs from 310 to 10, and
    // -200 from 60 to 260.
    Point from{160 + c.dragBy / 2, 100}, to{160 - c.dragBy / 2, 100};
    if (c.flick)
        drag(from, to, 3, 0.01);
    else
        drag(from, to, 10, 0.03, 0.3);
    settle();
    // Compares with startPage's unit, not with a whole page number: an end page of 1.5 means an
    // offset of 480.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 320 * c.endPage) << c.name;
    EXPECT_FALSE(scroll->isDecelerating());
}

TEST_F(ScrollTest, ATapOnAPagingViewLeavesItsPage) {
    scroll->setContentSize({320 * 4, 480});
    scroll->setPagingEnabled(true);
    drag({300, 100}, {20, 100}, 5, 0.01);  // to page 1
    settle();
    // The drag before left page 1 as the last page it aimed for. A tap that snapped to that
    // remembered page would pull the view back to 320; it has to stay at 640.
    scroll->setContentOffset({640, 0});  // page 2 by code
    tapAt({100, 100});
    settle();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 640);
}

// Slow drags turn at half a page, 160 points, after the start step is taken off: 100 gives 80 and
// goes back, 220 in steps of 22 gives 198 and turns. A flick turns a page however short it is.
// With 2.5 pages the largest offset is 1.5 x 320 = 480, so the last stop is no multiple of 320.
INSTANTIATE_TEST_SUITE_P(
    Cases, Paging,
    ::testing::Values(PagingCase{"short slow drag goes back", 0, 100, false, 0},
                      PagingCase{"past half a page turns it", 0, 220, false, 1},
                      PagingCase{"short flick turns it", 1, 60, true, 2},
                      PagingCase{"flick backwards", 2, -60, true, 1},
                      PagingCase{"a long flick turns one page only", 0, 300, true, 1},
                      PagingCase{"past the last page bounces back", 3, 200, false, 3},
                      PagingCase{"before the first page bounces back", 0, -200, true, 0},
                      // Two and a half pages: the last page is the end of the content.
                      PagingCase{"a drag to a part page", 1, 220, false, 1.5, 2.5},
                      PagingCase{"a flick to a part page", 1, 60, true, 1.5, 2.5}));

// --- content touches -----------------------------------------------------------------------

TEST_F(ScrollTest, ATapReachesAButtonInsideAndADragOnItScrolls) {
    auto button = std::make_shared<Button>(Rect{50, 300, 200, 60});
    int pressed = 0;
    button->addAction([&](Control&) { ++pressed; }, ControlEvents::TouchUpInside);
    scroll->addSubview(button);

    tapAt({100, 330});
    EXPECT_EQ(pressed, 1);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);

    // The content moves 80 points under the finger, which ends at content y 310 and so still on
    // the button (300 to 360). Only the cancelled touch keeps the count at 1, not the finger's
    // position.
    drag({100, 330}, {100, 230}, 5, 0.02, 0.3);
    EXPECT_EQ(pressed, 1);
    EXPECT_GT(scroll->contentOffset().y, 0);
    EXPECT_FALSE(button->isHighlighted());

    // A finger held still long enough reaches the button first; the drag then cancels it.
    scroll->setContentOffset({0, 0});
    down({100, 330});
    // Longer than the delay with which the scroll view holds back a touch from its content, so the
    // button gets the touch before any movement.
    advance(0.3);
    EXPECT_TRUE(button->isHighlighted());
    move({100, 300}, 0.02);
    move({100, 250}, 0.02);
    up({100, 250}, 0.3);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(pressed, 1);
    EXPECT_GT(scroll->contentOffset().y, 0);
}

TEST_F(ScrollTest, ATouchThatStopsTheMotionDoesNotPressTheContentButMayDrag) {
    // Covers the whole content, so a tap anywhere would press it. Where the content came to rest
    // does not matter.
    auto button = std::make_shared<Button>(Rect{0, 0, 320, 2000});
    int pressed = 0;
    button->addAction([&](Control&) { ++pressed; }, ControlEvents::TouchUpInside);
    scroll->addSubview(button);
    drag({100, 400}, {100, 200}, 5, 0.01);
    advance(0.1);
    ASSERT_TRUE(scroll->isDecelerating());
    tapAt({100, 300});
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(pressed, 0);
    // Waits past the content delay, in case the touch that stopped the motion was merely held back
    // and reached the button late.
    advance(0.3);
    EXPECT_FALSE(button->isHighlighted());

    drag({100, 400}, {100, 200}, 5, 0.01);
    advance(0.1);
    double caught = scroll->contentOffset().y;
    drag({100, 300}, {100, 200}, 5, 0.02, 0.3);  // catch it and drag on
    // Of the 100 points the first 20-point step starts the pan, leaving about 80. The margin of 50
    // allows for that and for any motion between reading the offset and the touch.
    EXPECT_GT(scroll->contentOffset().y, caught + 50);
    EXPECT_EQ(pressed, 0);
    tapAt({100, 300});  // at rest a tap presses again
    EXPECT_EQ(pressed, 1);
}

// --- wheel ---------------------------------------------------------------------------------

TEST_F(ScrollTest, TheWheelScrollsWithinTheContent) {
    // sendScroll returns whether something used the turn. A positive delta raises the offset, and
    // the result is clamped at once: 120 - 500 gives 0 and 5000 gives 1520, with no bounce.
    EXPECT_TRUE(app().sendScroll({100, 100}, 0, 120, now()));
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 120);
    EXPECT_TRUE(app().sendScroll({100, 100}, 0, -500, now()));
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    EXPECT_TRUE(app().sendScroll({100, 100}, 0, 5000, now()));
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 1520);
    EXPECT_THAT(log, ElementsAre("d scroll"));
    // Along an axis without room the wheel passes on.
    EXPECT_FALSE(app().sendScroll({100, 100}, 50, 0, now()));
    // Content lower than the view leaves nothing to scroll, so the vertical turn is refused too
    // and could go to an outer view.
    scroll->setContentSize({320, 100});
    EXPECT_FALSE(app().sendScroll({100, 100}, 0, 50, now()));
}

TEST_F(ScrollTest, WithPagingEachWheelTurnMovesOnePage) {
    // Three pages of 480, resting at 0, 480 and 960. A delta of 3 is far less than a page, yet it
    // turns a whole one, as an animation that needs settle.
    scroll->setContentSize({320, 480 * 3});
    scroll->setPagingEnabled(true);
    app().sendScroll({100, 100}, 0, 3, now());
    settle();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 480);
    app().sendScroll({100, 100}, 0, 3, now());
    app().sendScroll({100, 100}, 0, 3, now());  // while the page still moves: ignored
    settle();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 960);
}

TEST_F(ScrollTest, ListenersHearWhichScrollsTheWheelMade) {
    struct Case {
        const char* name;
        bool paging;
        bool byWheel;
        std::function<void()> move;
    };
    const Case cases[] = {
        {"wheel", false, true,
         [this] {
             app().sendScroll({100, 100}, 0, 120, now());
         }},
        {"wheel page", true, true,
         [this] {
             app().sendScroll({100, 100}, 0, 3, now());
         }},
        {"code", false, false,
         [this] {
             scroll->setContentOffset({0, 300});
         }},
        {"code animated", false, false,
         [this] {
             scroll->setContentOffset({0, 700}, true);
         }},
        {"inset", false, false,
         [this] {
             scroll->setContentInset({-500, 0, 0, 0});
         }},
        {"drag", false, false,
         [this] {
             drag({100, 400}, {100, 200}, 10, 0.02, 0.3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The inset goes first: the "inset" case leaves a top inset of -500, which puts the
        // smallest offset at 500 and makes 0 out of range for the case after it.
        scroll->setContentInset({});
        scroll->setContentOffset({0, 0});
        scroll->setPagingEnabled(c.paging);
        // Resetting the view above may itself scroll, so the record is emptied only now, just
        // before the move under test.
        delegate->byWheel.clear();
        c.move();
        settle();
        // Without this the loop below would pass on an empty record, when the move made no scroll
        // at all.
        ASSERT_FALSE(delegate->byWheel.empty());
        for (bool byWheel : delegate->byWheel)
            EXPECT_EQ(byWheel, c.byWheel);
        EXPECT_FALSE(scroll->isWheelScrolling());
    }
}

// A listener that moves the view by code from a wheel's didScroll: that nested scroll is no
// wheel's, and listeners after it still hear the wheel's own scroll as the wheel's.
TEST_F(ScrollTest, AnOffsetSetByCodeInsideAWheelTurnIsNoWheelScroll) {
    struct Mover : ScrollViewDelegate {
        void scrollViewDidScroll(ScrollView& v) override {
            // Reacts to the wheel's scroll alone. The nested call is made with the wheel flag off
            // and the offset at 50, so it does not call itself again.
            if (v.isWheelScrolling() && v.contentOffset().y != 50)
                v.setContentOffset({0, 50});
        }
    };
    auto mover = std::make_shared<Mover>();
    auto late = std::make_shared<RecordingScrollDelegate>(&log, "late");
    scroll->addScrollObserver(mover);
    scroll->addScrollObserver(late);
    app().sendScroll({100, 100}, 0, 120, now());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 50);
    // The turn reports 120 to the delegate (true), then the mover sets 50. This nested report runs
    // through all listeners first: delegate false, late false. Then the outer one goes on to late
    // with the flag restored to true. Hence the two opposite orders.
    EXPECT_EQ(delegate->byWheel, (std::vector<bool>{true, false}));
    EXPECT_EQ(late->byWheel, (std::vector<bool>{false, true}));
    EXPECT_FALSE(scroll->isWheelScrolling());
}

// --- insets --------------------------------------------------------------------------------

TEST_F(ScrollTest, InsetsMoveTheRangeAndANegativeOneHidesTheEdge) {
    scroll->setContentInset({0, 0, -70, 0});
    // The third inset value is the bottom one and adds to the end of the range: 2000 - 70 - 480 =
    // 1450. The first value is the top one and moves the start to its negative.
    EXPECT_DOUBLE_EQ(scroll->maximumContentOffset().y, 2000 - 70 - 480);
    scroll->setContentOffset({0, 1450});
    scroll->setContentInset({0, 0, 0, 0});
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 1450);  // still in range: stays
    scroll->setContentOffset({0, 1520});
    scroll->setContentInset({0, 0, -70, 0});
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 1450);  // out of range: back to the edge

    scroll->setContentInset({60, 0, 0, 0});
    EXPECT_DOUBLE_EQ(scroll->minimumContentOffset().y, -60);
    scroll->setContentOffset({0, 0});
    // Pulls far beyond the new top. The bounce has to aim for -60, the start of the range with the
    // inset, and not for 0.
    drag({100, 100}, {100, 400}, 10, 0.02, 0.3);
    settle();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -60);  // rests at the top of the inset
}

TEST_F(ScrollTest, AnAnimatedInsetChangeSlidesTheOffset) {
    scroll->setContentOffset({0, 1520});
    View::animate(0.3, [&] { scroll->setContentInset({0, 0, -70, 0}); });
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 1450);  // the model value at once
    advance(0.15);
    // The shown offset is the y of the layer's presentation bounds. Halfway through the 0.3
    // seconds it lies between the old 1520 and the new 1450, while contentOffset already gives the
    // target.
    double shown = scroll->layer()->presentation().bounds.y();
    EXPECT_GT(shown, 1450);
    EXPECT_LT(shown, 1520);
    advance(0.3);
    EXPECT_DOUBLE_EQ(scroll->layer()->presentation().bounds.y(), 1450);
}

TEST_F(ScrollTest, AnInsetChangeWhileBouncingBackRetargetsTheBounce) {
    drag({100, 100}, {100, 400}, 10, 0.02, 0.3);
    ASSERT_TRUE(scroll->isDecelerating());
    // Arrives while the content is on its way back to 0. The running bounce must take up the new
    // edge, or it would rest at 0.
    scroll->setContentInset({60, 0, 0, 0});
    settle();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -60);
}

TEST_F(ScrollTest, AnimatedOffsetAndScrollRectToVisible) {
    scroll->setContentOffset({0, 400}, true);
    // Unlike a change inside View::animate, an animated offset moves the real value step by step,
    // with a didScroll on the way; right after the call it is still 0.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    advance(0.15);
    EXPECT_GT(scroll->contentOffset().y, 0);
    EXPECT_LT(scroll->contentOffset().y, 400);
    advance(0.2);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 400);
    EXPECT_GT(delegate->scrolls, 2);

    // The row from 1000 to 1100 lies below the view, so it moves just far enough to touch the
    // bottom edge: 1100 - 480 = 620. The next rectangle, 700 to 800, is within 620 to 1100 and
    // changes nothing.
    scroll->scrollRectToVisible({0, 1000, 320, 100}, false);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 1100 - 480);
    scroll->scrollRectToVisible({0, 700, 320, 100}, false);  // already visible
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 620);
    scroll->scrollRectToVisible({0, 0, 1, 1}, false);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    scroll->scrollRectToVisible({0, 5000, 10, 10}, false);  // past the end: clamped
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 1520);
}

TEST_F(ScrollTest, IndicatorsShowWhileMovingAndLeaveAfterwards) {
    // Indicators are ordinary subviews while they show, so the count is taken before the first
    // touch. Code that walks the subviews during a scroll meets them too.
    std::size_t resting = scroll->subviewCount();
    down({100, 400});
    move({100, 380}, 0.02);
    move({100, 360}, 0.02);
    EXPECT_EQ(scroll->subviewCount(), resting + 1);  // vertical only: no room sideways
    auto bar = scroll->subviews().back();
    EXPECT_DOUBLE_EQ(bar->frame().width(), 3);
    // The bar is as long as the visible share of the content on a track 4 points shorter than the
    // view: 476 x 480 / 2000 = 114.24.
    EXPECT_NEAR(bar->frame().height(), (480 - 4) * 480.0 / 2000, 1e-9);
    up({100, 360}, 0.3);
    settle();
    EXPECT_EQ(scroll->subviewCount(), resting);

    scroll->setShowsVerticalScrollIndicator(false);
    app().sendScroll({100, 100}, 0, 50, now());
    EXPECT_EQ(scroll->subviewCount(), resting);
}

TEST_F(ScrollTest, TheDumpShowsOffsetAndContentSize) {
    scroll->setContentOffset({0, 42.5});
    Dictionary into;
    scroll->describe(into);
    ASSERT_TRUE(into.find("contentOffset"));
    auto& offset = into.find("contentOffset")->list();
    // Both lists hold two numbers, x before y and width before height. The size is asserted first
    // because the lines after it index into the list.
    ASSERT_EQ(offset.size(), 2u);
    EXPECT_DOUBLE_EQ(offset[1].doubleValue(), 42.5);
    auto& size = into.find("contentSize")->list();
    ASSERT_EQ(size.size(), 2u);
    EXPECT_DOUBLE_EQ(size[0].doubleValue(), 320);
    EXPECT_DOUBLE_EQ(size[1].doubleValue(), 2000);
}

TEST_F(ScrollTest, ScrolledContentIsDrawnAtItsOffsetAndClippedToTheView) {
    app().setStatusBarHidden(true);
    window->setBackgroundColor(Color::whiteColor());
    // The view covers screen y 100 to 300. With an offset of 250, content y is screen y - 100 +
    // 250, so the red view's top edge at 300 shows at screen y 150.
    scroll->setFrame({0, 100, 320, 200});
    auto red = std::make_shared<View>(Rect{0, 300, 320, 400});
    red->setBackgroundColor(Color::red());
    scroll->addSubview(red);
    scroll->setContentOffset({0, 250});
    Canvas canvas = Renderer::renderScreen();
    auto at = [&](double x, double y) {
        // The canvas has two pixels for each point, so point coordinates are doubled.
        return canvas.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
    };
    // The green channel tells the two colours apart: it is high in white and low in red, while the
    // red channel would be high in both.
    EXPECT_GT(at(160, 140).g, 0.9);  // content y 290: white
    EXPECT_LT(at(160, 160).g, 0.1);  // content y 310: red
    EXPECT_LT(at(160, 295).g, 0.1);  // content y 445: red
    EXPECT_GT(at(160, 310).g, 0.9);  // content y 460, below the view: clipped
}

// --- zooming -------------------------------------------------------------------------------

class ZoomTest : public ScrollTest {
  protected:
    void SetUp() override {
        ScrollTest::SetUp();
        // Starts with an empty content size, so the sizes checked after a pinch must come from the
        // zoomed view.
        scroll->setContentSize({});
        image = std::make_shared<View>(Rect{0, 0, 320, 480});
        scroll->addSubview(image);
        delegate->zoom = image;
        scroll->setMinimumZoomScale(1);
        scroll->setMaximumZoomScale(50);
    }
    // Scales linearly about a midpoint that stays at the view's centre. The scale is relative to
    // the start of the gesture, so from = 1 leaves the current zoom as it is at first; the end
    // repeats the last scale.
    void pinch(double from, double to, int steps) {
        app().sendPinch(TouchPhase::Began, {160, 240}, from, now());
        for (int i = 1; i <= steps; ++i) {
            advance(0.02);
            app().sendPinch(TouchPhase::Moved, {160, 240}, from + (to - from) * i / steps, now());
        }
        advance(0.02);
        app().sendPinch(TouchPhase::Ended, {160, 240}, to, now());
    }
    std::shared_ptr<View> image;
};

TEST_F(ZoomTest, PinchingZoomsBetweenTheLimitsAboutTheFingers) {
    pinch(1, 2, 10);
    EXPECT_NEAR(scroll->zoomScale(), 2, 1e-9);
    EXPECT_NEAR(scroll->contentSize().width, 640, 1e-9);
    EXPECT_NEAR(scroll->contentSize().height, 960, 1e-9);
    EXPECT_NEAR(image->frame().width(), 640, 1e-9);
    // The centre of the picture stays under the fingers.
    EXPECT_NEAR(scroll->contentOffset().x, 160, 1e-6);
    // At twice the size the picture's centre lies at (320, 480). Taking off the finger's place at
    // (160, 240) leaves an offset of (160, 240).
    EXPECT_NEAR(scroll->contentOffset().y, 240, 1e-6);

    pinch(1, 100, 20);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 50);
    // Back at scale 1 the picture fills the view exactly, so the range shrinks to 0 on both axes
    // and the offset has to follow.
    pinch(1, 0.01, 20);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1);
    EXPECT_NEAR(scroll->contentOffset().x, 0, 1e-9);
    EXPECT_NEAR(scroll->contentOffset().y, 0, 1e-9);
}

TEST_F(ZoomTest, WithoutAZoomViewAPinchDoesNothing) {
    // The scale limits still allow a zoom from 1 to 50, so it is the missing view alone that stops
    // the pinch.
    delegate->zoom = nullptr;
    pinch(1, 3, 10);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1);
    EXPECT_TRUE(image->transform().isIdentity());
}

TEST_F(ZoomTest, ZoomToRectAnimatesToTheRectangle) {
    // The rectangle's centre is (160, 240), the middle of the picture, and the smaller of 320 /
    // 100 and 480 / 100 is used so that the whole rectangle fits. The offsets below put that
    // centre in the middle of the view: 352 and 528.
    scroll->zoomToRect({110, 190, 100, 100}, true);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1);
    advance(0.15);
    EXPECT_GT(scroll->zoomScale(), 1);
    EXPECT_LT(scroll->zoomScale(), 3.2);
    advance(0.3);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 3.2);  // 320 / 100, limited by the width
    EXPECT_NEAR(scroll->contentOffset().x, 160 * 3.2 - 160, 1e-9);
    EXPECT_NEAR(scroll->contentOffset().y, 240 * 3.2 - 240, 1e-9);

    scroll->zoomToRect({0, 0, 1, 1}, false);  // beyond the maximum
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 50);
    scroll->setZoomScale(1, false);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1);
    // The transform has to be exactly the identity again, not merely close to it after the
    // calculations at 3.2 and 50.
    EXPECT_TRUE(image->transform().isIdentity());
    EXPECT_NEAR(scroll->contentOffset().y, 0, 1e-9);
}

// --- physics ---------------------------------------------------------------------------------

TEST(ScrollDeceleratorTest, TheSameMotionWhateverTheStepLength) {
    ScrollDecelerator coarse, fine;
    coarse.start(0, 3000, 0, 1000, true);
    fine.start(0, 3000, 0, 1000, true);
    // 30 steps of 1/30 and 120 steps of 1/120 both cover one second. The two positions may differ
    // by up to 2 points, so the motion must not depend on the frame rate.
    for (int i = 0; i < 30; ++i)
        coarse.step(1.0 / 30);
    for (int i = 0; i < 120; ++i)
        fine.step(1.0 / 120);
    EXPECT_NEAR(coarse.position(), fine.position(), 2);
}

TEST(ScrollDeceleratorTest, ASnapDoesNotOvershootItsTarget) {
    ScrollDecelerator d;
    // At 20000 points per second one frame covers 333 points, more than the 220 from 100 to 320,
    // so an unchecked step would jump over the target.
    d.snap(100, 20000, 320);
    double highest = 0;
    // Ends only when the snap reports that it has finished, so a motion that merely creeps towards
    // its target would hang here.
    while (!d.isFinished()) {
        highest = std::max(highest, d.step(1.0 / 60));
    }
    EXPECT_LE(highest, 320);
    EXPECT_DOUBLE_EQ(d.position(), 320);
}

TEST(ScrollDeceleratorTest, RubberBandIsInvertible) {
    for (double overshoot : {1.0, 50.0, 300.0, 2000.0}) {
        double shown = rubberBandOffset(overshoot, 480);
        EXPECT_LT(shown, overshoot);
        EXPECT_LT(shown, 480);
        // The tolerance grows with the overshoot: the further out, the flatter the curve, and the
        // more a tiny error in the shown distance weighs on the way back.
        EXPECT_NEAR(rubberBandOvershoot(shown, 480), overshoot, 1e-6 * overshoot);
    }
    // A negative overshoot is not past the edge, and a view without length cannot stretch; both
    // give plain 0.
    EXPECT_EQ(rubberBandOffset(-5, 480), 0);
    EXPECT_EQ(rubberBandOffset(50, 0), 0);
}

}  // namespace
