/*
 * Drives touches and wheel events through the application and checks which views receive them, in
 * what order and with which coordinates. Recording views append to the fixture's log as each call
 * arrives, so most tests send a short sequence and then compare the whole log. The touch tests
 * follow a touch from the view it first hits to its end or cancellation, including touches that
 * are dropped. The wheel tests use a view of their own that can take or decline the event.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/ScrollWheelEvent.h"
#include "platform/ui/TouchDispatcher.h"
#include "tests/platform/ui/TouchTestSupport.h"

using namespace platform;
using namespace touchtest;
using ::testing::ElementsAre;

namespace {

class TouchDelivery : public TouchTest {};

TEST_F(TouchDelivery, OneTouchFollowsItsFingerAndSticksToTheHitView) {
    auto left = std::make_shared<RecordingView>(&log, "left", Rect{0, 100, 160, 100});
    auto right = std::make_shared<RecordingView>(&log, "right", Rect{160, 100, 160, 100});
    window->addSubview(left);
    window->addSubview(right);

    down({50, 150});
    // Kept so that the end of the test can check that later phases update this same object instead
    // of replacing it.
    auto touch = left->lastTouch;
    EXPECT_EQ(left->lastLocation, (Point{50, 50}));
    EXPECT_EQ(touch->tapCount, 1);
    EXPECT_EQ(touch->view.lock(), left);
    EXPECT_EQ(touch->window.lock(), window);

    move({200, 160}, 0.1);  // over the right view now
    // Still measured from the left view's origin at (0, 100), so x may exceed its width of 160.
    EXPECT_EQ(left->lastLocation, (Point{200, 60}));
    EXPECT_EQ(left->lastPreviousLocation, (Point{50, 50}));
    EXPECT_DOUBLE_EQ(touch->timestamp, 0.1);
    move({400, 700}, 0.1);  // off the screen
    up({400, 700}, 0.1);

    EXPECT_THAT(log, ElementsAre("left began", "left moved", "left moved", "left ended"));
    EXPECT_EQ(left->lastTouch, touch);  // one object from start to end
    EXPECT_EQ(touch->phase, TouchPhase::Ended);
    EXPECT_EQ(TouchDispatcher::shared().activeTouchCount(), 0u);
}

TEST_F(TouchDelivery, LocationsAreInTheWindowOfTheTouch) {
    auto lower = std::make_shared<Window>(Rect{0, 20, 320, 548});
    // This window starts 20 points down the screen, so screen and window coordinates differ in y.
    lower->makeKeyAndVisible();
    auto view = std::make_shared<RecordingView>(&log, "v", Rect{10, 10, 100, 100});
    view->setTransform(AffineTransform::scale(2, 2));  // (-40, -40) to (160, 160) in the window
    lower->addSubview(view);

    down({60, 80});  // window (60, 60)
    EXPECT_EQ(view->lastWindowLocation, (Point{60, 60}));
    // The point is the centre of the view's frame, which scaling about the centre leaves in place:
    // (50, 50) in a 100 x 100 view.
    EXPECT_EQ(view->lastLocation, (Point{50, 50}));
    up({60, 80});
}

TEST_F(TouchDelivery, PlainViewsPassTouchesToTheirSuperview) {
    auto row = std::make_shared<RecordingView>(&log, "row", Rect{0, 100, 320, 44});
    auto content = std::make_shared<View>(Rect{0, 0, 320, 44});
    auto label = std::make_shared<RecordingView>(&log, "label", Rect{10, 0, 100, 44}, true);
    window->addSubview(row);
    row->addSubview(content);
    content->addSubview(label);

    // The label spans x from 10 to 110, so 200 misses it and hits `content`, which logs nothing
    // itself.
    tapAt({200, 120});  // content, a plain view
    tapAt({50, 120});   // the label logs and passes on
    // The label logs before it calls the base, so in each phase its entry precedes the row's.
    EXPECT_THAT(log, ElementsAre("row began", "row ended", "label began", "row began",
                                 "label ended", "row ended"));
}

TEST_F(TouchDelivery, QuickTapsInOnePlaceCountUp) {
    auto view = std::make_shared<RecordingView>(&log, "v", Rect{0, 0, 320, 568});
    window->addSubview(view);
    // `wait` is the time before the finger lands. The count is read while the finger is down, and
    // each tap lifts 0.05 s later.
    auto tapCountOfTap = [&](Point p, double wait) {
        down(p, wait);
        int count = view->lastTouch->tapCount;
        up(p, 0.05);
        return count;
    };
    EXPECT_EQ(tapCountOfTap({100, 100}, 0), 1);
    EXPECT_EQ(tapCountOfTap({102, 101}, 0.1), 2);
    // Returning to the first point still counts, as it is about 2 points from the second tap.
    EXPECT_EQ(tapCountOfTap({100, 100}, 0.1), 3);
    EXPECT_EQ(tapCountOfTap({100, 100}, 0.5), 1);  // too late
    EXPECT_EQ(tapCountOfTap({200, 100}, 0.1), 1);  // too far
}

TEST_F(TouchDelivery, AViewRemovedDuringTheTouchStillGetsItsEnd) {
    auto view = std::make_shared<RecordingView>(&log, "v", Rect{0, 0, 100, 100});
    window->addSubview(view);
    down({50, 50});
    // The touch refers to its view weakly; the local `view` keeps it alive for the remaining
    // phases.
    view->removeFromSuperview();
    move({60, 50});
    up({60, 50});
    EXPECT_THAT(log, ElementsAre("v began", "v moved", "v ended"));
}

TEST_F(TouchDelivery, ATouchThatHitsNoWindowIsDroppedToItsEnd) {
    window->setHidden(true);
    auto view = std::make_shared<RecordingView>(&log, "v", Rect{0, 0, 320, 568});
    window->addSubview(view);
    down({50, 50});
    // The window can be hit again from here, but a touch that began without a view does not gain
    // one by moving. The tap further down is a new touch and arrives normally.
    window->setHidden(false);
    move({60, 50});
    up({60, 50});
    EXPECT_TRUE(log.empty());
    tapAt({50, 50});
    EXPECT_THAT(log, ElementsAre("v began", "v ended"));
}

TEST_F(TouchDelivery, ASecondFingerReachesOnlyViewsThatTakeSeveral) {
    auto single = std::make_shared<RecordingView>(&log, "single", Rect{0, 0, 320, 200});
    auto multi = std::make_shared<RecordingView>(&log, "multi", Rect{0, 200, 320, 200});
    multi->setMultipleTouchEnabled(true);
    window->addSubview(single);
    window->addSubview(multi);

    // Both fingers land in one batch. The view is left at its default of one touch, so the second
    // finger's end is dropped along with its beginning.
    app().sendTouches({{0, TouchPhase::Began, {10, 10}}, {1, TouchPhase::Began, {50, 10}}}, 0);
    app().sendTouches({{0, TouchPhase::Ended, {10, 10}}, {1, TouchPhase::Ended, {50, 10}}}, 0.1);
    EXPECT_THAT(log, ElementsAre("single began", "single ended"));

    log.clear();
    app().sendTouches({{0, TouchPhase::Began, {10, 210}}, {1, TouchPhase::Began, {50, 210}}}, 1);
    app().sendTouches({{0, TouchPhase::Ended, {10, 210}}, {1, TouchPhase::Ended, {50, 210}}}, 1.1);
    // A recording view logs once per call, so two entries per phase mean that each finger came in
    // a call of its own.
    EXPECT_THAT(log, ElementsAre("multi began", "multi began", "multi ended", "multi ended"));
}

// --- ignoring interaction events -------------------------------------------------------------

TEST_F(TouchDelivery, IgnoringNestsAndDropsTouchesToTheirEnd) {
    auto view = std::make_shared<RecordingView>(&log, "v", Rect{0, 0, 320, 568});
    window->addSubview(view);

    app().beginIgnoringInteractionEvents();
    app().beginIgnoringInteractionEvents();
    // Two begins and one end leave one level of ignoring in force.
    app().endIgnoringInteractionEvents();
    EXPECT_TRUE(app().isIgnoringInteractionEvents());
    down({50, 50});  // dropped
    app().endIgnoringInteractionEvents();
    EXPECT_FALSE(app().isIgnoringInteractionEvents());
    move({60, 50});  // still the dropped touch
    up({60, 50});
    EXPECT_TRUE(log.empty());

    // The level is already zero here. If this call took it to -1, the next begin would only bring
    // it back to 0 and the check after it would fail.
    app().endIgnoringInteractionEvents();  // an extra end does not go below zero
    app().beginIgnoringInteractionEvents();
    EXPECT_TRUE(app().isIgnoringInteractionEvents());
    app().endIgnoringInteractionEvents();

    tapAt({50, 50});
    EXPECT_THAT(log, ElementsAre("v began", "v ended"));
}

TEST_F(TouchDelivery, ATouchAlreadyDownWhenIgnoringBeginsIsCancelled) {
    auto view = std::make_shared<RecordingView>(&log, "v", Rect{0, 0, 320, 568});
    window->addSubview(view);
    down({50, 50});
    app().beginIgnoringInteractionEvents();
    move({60, 50});
    app().endIgnoringInteractionEvents();
    // Ignoring is over by now, yet the cancelled touch stays finished: neither this move nor the
    // lift is logged.
    move({70, 50});
    up({70, 50});
    EXPECT_THAT(log, ElementsAre("v began", "v cancelled"));
    EXPECT_EQ(TouchDispatcher::shared().activeTouchCount(), 0u);
}

TEST_F(TouchDelivery, ResetEndsIgnoring) {
    app().beginIgnoringInteractionEvents();
    // Stands in for the matching end, which this test does not call.
    app().reset();
    EXPECT_FALSE(app().isIgnoringInteractionEvents());
}

// --- wheel -----------------------------------------------------------------------------------

class WheelView : public View {
  public:
    WheelView(Log* log, std::string name, Rect frame, bool takes)
        : View(frame), log_(log), name_(std::move(name)), takes_(takes) {}
    // Logs before answering, so a view that declines the event still shows up in the log. The
    // casts drop fractions to keep the entries short.
    bool scrollWheel(const ScrollWheelEvent& event) override {
        Point p = event.locationInView(this);
        log_->push_back(name_ + " " + std::to_string(static_cast<int>(p.x)) + "," +
                        std::to_string(static_cast<int>(p.y)) + " " +
                        std::to_string(static_cast<int>(event.deltaY)));
        return takes_;
    }

  private:
    Log* log_;
    std::string name_;
    bool takes_;
};

TEST_F(TouchDelivery, TheWheelGoesToTheNearestViewThatTakesIt) {
    auto scroller = std::make_shared<WheelView>(&log, "scroller", Rect{0, 100, 320, 300}, true);
    auto cell = std::make_shared<WheelView>(&log, "cell", Rect{0, 50, 320, 44}, false);
    // A plain view under the pointer: it logs nothing, and the event goes on to the cell.
    auto label = std::make_shared<View>(Rect{0, 0, 100, 44});
    window->addSubview(scroller);
    scroller->addSubview(cell);
    cell->addSubview(label);

    // Screen y 160 is 60 in the scroller, which starts at 100, and 10 in the cell, which starts 50
    // lower. The cell declines, so the scroller is asked next and its answer makes the call return
    // true.
    EXPECT_TRUE(app().sendScroll({20, 160}, 0, 30, 0));
    EXPECT_THAT(log, ElementsAre("cell 20,10 30", "scroller 20,60 30"));

    log.clear();
    // y 50 lies above the scroller, so only the window is under the pointer.
    EXPECT_FALSE(app().sendScroll({20, 50}, 0, 30, 0));  // over no taker
    app().beginIgnoringInteractionEvents();
    // The same point was taken above; while events are ignored no view is even asked, as the empty
    // log shows.
    EXPECT_FALSE(app().sendScroll({20, 160}, 0, 30, 0));
    app().endIgnoringInteractionEvents();
    EXPECT_TRUE(log.empty());
}

}  // namespace
