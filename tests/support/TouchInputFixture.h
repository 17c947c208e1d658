#pragma once
// Base fixture for tests that touch the screen: the UI fixture's virtual clock and clean
// state, a finger that feeds the application's touch input at virtual times (screen points),
// and the test's window, let go before the UI is reset. Header-only, like UiFixture.h.

#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "tests/support/UiFixture.h"

class TouchInputTest : public UiTest {
  protected:
    void TearDown() override {
        window.reset();
        UiTest::TearDown();
    }

    static platform::Application& app() { return platform::Application::shared(); }

    // An empty visible key window over the whole 320 x 568 screen.
    void showEmptyWindow() {
        window = std::make_shared<platform::Window>(platform::Rect{0, 0, 320, 568});
        window->makeKeyAndVisible();
    }

    // Finger events at the current virtual time; `wait` moves the clock first.
    void down(platform::Point p, double wait = 0) { send(platform::TouchPhase::Began, p, wait); }
    void move(platform::Point p, double wait = 0) { send(platform::TouchPhase::Moved, p, wait); }
    void up(platform::Point p, double wait = 0) { send(platform::TouchPhase::Ended, p, wait); }
    void send(platform::TouchPhase phase, platform::Point p, double wait) {
        if (wait > 0)
            advance(wait);
        app().sendTouch(phase, p, now());
    }
    void tapAt(platform::Point p) {
        down(p);
        up(p, 0.05);
    }
    // Moves from `from` to `to` in `steps` equal moves `stepSeconds` apart, finger still down.
    void moveTo(platform::Point from, platform::Point to, int steps, double stepSeconds) {
        for (int i = 1; i <= steps; ++i) {
            double f = static_cast<double>(i) / steps;
            move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, stepSeconds);
        }
    }

    std::shared_ptr<platform::Window> window;
};
