#pragma once
// A white full-screen window, shown, with the status bar hidden unless a test shows it: the
// screen the renderer's tests paint into.

#include <memory>

#include "platform/ui/Canvas.h"
#include "platform/ui/Window.h"
#include "tests/support/UiFixture.h"

class WhiteWindowTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        platform::Application::shared().setStatusBarHidden(true);
        window = std::make_shared<platform::Window>();
        window->setBackgroundColor(platform::Color::whiteColor());
        window->makeKeyAndVisible();
    }
    // The colour at a point of the screen, in points (the canvas is at scale 2).
    static platform::Color at(const platform::Canvas& c, double x, double y) {
        return c.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
    }
    std::shared_ptr<platform::Window> window;
};
