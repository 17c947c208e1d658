#pragma once
// Shared by the tests of the core's screens: the touch fixture's virtual clock, clean
// application and finger, plus a clean transition queue and layout registry, a visible key
// window over the 320 x 568 screen holding a root controller, and view lookups.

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
#include "tests/support/TouchInputFixture.h"

namespace screentest {

using namespace platform;

class ScreenTest : public TouchInputTest {
  protected:
    void SetUp() override {
        TouchInputTest::SetUp();
        TransitionQueue::shared().reset();
        LayoutRegistry::shared().reset();
    }
    void TearDown() override {
        window.reset();
        TransitionQueue::shared().reset();
        LayoutRegistry::shared().reset();
        TouchInputTest::TearDown();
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

    // Where a view's bounds point lies on the screen.
    static Point onScreen(const View& view, Point p) { return view.convertPointTo(p, nullptr); }
    // The screen point at the centre of a view.
    static Point centreOf(const View& view) {
        Rect b = view.bounds();
        return onScreen(view, {b.midX(), b.midY()});
    }
};

}  // namespace screentest
