#pragma once
// Helpers for the tests of touch delivery and gesture recognizers: a view that writes every
// touch it gets into a shared log, and a fixture with one visible key window over the
// 320 x 568 screen and fingers that feed Application's input entries at virtual times.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/UiFixture.h"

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

class TouchTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>(Rect{0, 0, 320, 568});
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window.reset();
        UiTest::TearDown();
    }

    static Application& app() { return Application::shared(); }

    // Each finger event happens at the current virtual time; `wait` moves the clock first.
    void down(Point p, double wait = 0) { send(TouchPhase::Began, p, wait); }
    void move(Point p, double wait = 0) { send(TouchPhase::Moved, p, wait); }
    void up(Point p, double wait = 0) { send(TouchPhase::Ended, p, wait); }
    void send(TouchPhase phase, Point p, double wait) {
        if (wait > 0)
            advance(wait);
        app().sendTouch(phase, p, now());
    }
    void tapAt(Point p) {
        down(p);
        up(p, 0.05);
    }
    // From `from` to `to` in `steps` equal moves, `stepSeconds` apart, then lifts there after
    // `restSeconds`.
    void drag(Point from, Point to, int steps, double stepSeconds, double restSeconds = 0) {
        down(from);
        for (int i = 1; i <= steps; ++i) {
            double f = static_cast<double>(i) / steps;
            move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, stepSeconds);
        }
        up(to, restSeconds);
    }

    std::shared_ptr<Window> window;
    Log log;
};

}  // namespace touchtest
