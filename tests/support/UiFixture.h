#pragma once
// Base fixture for tests of the view layer: the run loop fixture's virtual clock, plus a clean
// animation state (no tracked animations, no open transactions, view animations on), a reset
// application object and the 320 x 568 screen, before and after each test. Header-only, so
// only tests that link platform_ui use it.

#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/View.h"
#include "tests/support/RunLoopFixture.h"

class UiTest : public RunLoopTest {
  protected:
    void SetUp() override {
        RunLoopTest::SetUp();
        resetUi();
    }
    void TearDown() override {
        resetUi();
        RunLoopTest::TearDown();
    }

    static void resetUi() {
        platform::Animator::shared().reset();
        platform::Transaction::reset();
        platform::View::setAnimationsEnabled(true);
        platform::Application::shared().reset();
        platform::Screen::main().setProfile(platform::ScreenProfile::Phone40);
    }
};
