#pragma once
// Shared by the tests of the core's screens: the UI fixture's virtual clock and clean
// application, plus a clean transition queue and layout registry, a visible key window over
// the 320 x 568 screen, a finger that feeds the application's touch input at virtual times,
// and view lookups.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/UiFixture.h"

namespace screentest {

using namespace platform;

class ScreenTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        TransitionQueue::shared().reset();
        LayoutRegistry::shared().reset();
    }
    void TearDown() override {
        window.reset();
        TransitionQueue::shared().reset();
        LayoutRegistry::shared().reset();
        UiTest::TearDown();
    }

    // A visible key window with `root` as its root controller, settled.
    void showInWindow(const std::shared_ptr<ViewController>& root) {
        window = std::make_shared<Window>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        advance(0);
    }

    // Lets every transition and animation started so far end.
    void settle(double seconds = 1) { advance(seconds); }

    static Application& app() { return Application::shared(); }

    // Finger events at the current virtual time (screen points); `wait` moves the clock first.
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
    // Moves from `from` to `to` in `steps` equal moves `stepSeconds` apart, finger still down.
    void moveTo(Point from, Point to, int steps, double stepSeconds) {
        for (int i = 1; i <= steps; ++i) {
            double f = static_cast<double>(i) / steps;
            move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, stepSeconds);
        }
    }

    // Where a view's bounds point lies on the screen.
    static Point onScreen(const View& view, Point p) { return view.convertPointTo(p, nullptr); }
    // The screen point at the centre of a view.
    static Point centreOf(const View& view) {
        Rect b = view.bounds();
        return onScreen(view, {b.midX(), b.midY()});
    }

    std::shared_ptr<Window> window;
};

}  // namespace screentest
