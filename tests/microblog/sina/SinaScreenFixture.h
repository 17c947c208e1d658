#pragma once
// Base of the Sina screen tests: SinaTest with a key window, a navigation controller slot and
// the UI's shared state (animations, transitions, alerts) reset around each test.

#include <memory>

#include "platform/ui/AlertView.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/Window.h"
#include "tests/microblog/sina/SinaTestFixture.h"

class SinaScreenTest : public SinaTest {
  protected:
    void SetUp() override {
        resetUi();
        SinaTest::SetUp();
        window = std::make_shared<platform::Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        nav.reset();
        window.reset();
        SinaTest::TearDown();
        resetUi();
    }
    static void resetUi() {
        platform::Animator::shared().reset();
        platform::Transaction::reset();
        platform::TransitionQueue::shared().reset();
        platform::View::setAnimationsEnabled(false);
        platform::Application::shared().reset();
        platform::AlertView::resetAlerts();
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::NavigationController> nav;
};
