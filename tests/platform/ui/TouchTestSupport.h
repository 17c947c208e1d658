#pragma once
// Helpers for the tests of touch delivery and gesture recognizers: a view that writes every
// touch it gets into a shared log, and a fixture with one visible key window over the
// 320 x 568 screen and the touch fixture's finger.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/TouchInputFixture.h"

namespace touchtest {

using namespace platform;

using Log = std::vector<std::string>;

// Logs "<name> began|moved|ended|cancelled" and keeps the last touch it saw. With `passOn`
// the base's passing to the superview runs too.
class RecordingView : public View {
  public:
    RecordingView(Log* log, std::string name, Rect frame, bool passOn = false)
        : View(frame), log_(log), name_(std::move(name)), passOn_(passOn) {}

    void touchesBegan(const Touches& touches, const Event& event) override {
        record("began", touches);
        if (passOn_)
            View::touchesBegan(touches, event);
    }
    void touchesMoved(const Touches& touches, const Event& event) override {
        record("moved", touches);
        if (passOn_)
            View::touchesMoved(touches, event);
    }
    void touchesEnded(const Touches& touches, const Event& event) override {
        record("ended", touches);
        if (passOn_)
            View::touchesEnded(touches, event);
    }
    void touchesCancelled(const Touches& touches, const Event& event) override {
        record("cancelled", touches);
        if (passOn_)
            View::touchesCancelled(touches, event);
    }

    std::shared_ptr<Touch> lastTouch;
    Point lastLocation;          // in this view
    Point lastPreviousLocation;  // in this view
    Point lastWindowLocation;

  private:
    void record(const char* phase, const Touches& touches) {
        log_->push_back(name_ + " " + phase);
        lastTouch = touches.front();
        lastLocation = lastTouch->locationInView(this);
        lastPreviousLocation = lastTouch->previousLocationInView(this);
        lastWindowLocation = lastTouch->locationInWindow;
    }
    Log* log_;
    std::string name_;
    bool passOn_;
};

// Logs the states a recognizer's actions see, as "<name> <state>".
inline void logStates(GestureRecognizer& recognizer, Log* log, std::string name) {
    recognizer.addAction([log, name](GestureRecognizer& g) {
        static const char* names[] = {"possible", "began",     "changed",
                                      "ended",    "cancelled", "failed"};
        log->push_back(name + " " + names[static_cast<int>(g.state())]);
    });
}

class TouchTest : public TouchInputTest {
  protected:
    void SetUp() override {
        TouchInputTest::SetUp();
        showEmptyWindow();
    }

    // From `from` to `to` in `steps` equal moves, `stepSeconds` apart, then lifts there after
    // `restSeconds`.
    void drag(Point from, Point to, int steps, double stepSeconds, double restSeconds = 0) {
        down(from);
        moveTo(from, to, steps, stepSeconds);
        up(to, restSeconds);
    }

    Log log;
};

}  // namespace touchtest
