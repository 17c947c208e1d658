/*
 * Records the order of view controller lifecycle calls and gives each test a fresh UI to run them
 * in. Controllers from one fixture append to a single log, so calls from several of them appear in
 * the order they happened. The fixture resets the shared UI objects before and after each test,
 * because they outlive it. A test usually makes controllers, shows one in a window, which also
 * empties the log, and then compares the lines that follow.
 */
#pragma once
// Shared by the controller tests: a controller that writes its lifecycle calls to a log, and a
// fixture with the virtual clock, a clean application and transition queue, and a helper that
// puts a controller at the root of a visible window.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/RunLoopFixture.h"

struct CallLog {
    std::vector<std::string> lines;
    void add(std::string line) { lines.push_back(std::move(line)); }
    // Answers the lines so far and starts a new list.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

// Each override writes its line first and then runs the matching hook, so whatever a hook triggers
// is logged after the call that triggered it.
class RecordingController : public platform::ViewController {
  public:
    RecordingController(std::string name, std::shared_ptr<CallLog> log, std::string layoutName = {})
        : ViewController(std::move(layoutName)), name_(std::move(name)), log_(std::move(log)) {}

    std::function<void()> onDidLoad, onWillAppear, onDidAppear, onWillDisappear, onDidDisappear;
    // The heights stay at -1 until the matching call comes, which tells a call that never happened
    // from a view of height zero.
    double heightAtLoad = -1;
    double heightAtWillAppear = -1;

    void viewDidLoad() override {
        // Read before the hook runs, so a hook that resizes the view cannot change the recorded
        // value.
        heightAtLoad = view()->frame().height();
        log_->add(name_ + " load");
        run(onDidLoad);
    }
    void viewWillAppear(bool) override {
        heightAtWillAppear = view()->frame().height();
        log_->add(name_ + " willAppear");
        run(onWillAppear);
    }
    void viewDidAppear(bool) override {
        log_->add(name_ + " didAppear");
        run(onDidAppear);
    }
    void viewWillDisappear(bool) override {
        log_->add(name_ + " willDisappear");
        run(onWillDisappear);
    }
    void viewDidDisappear(bool) override {
        log_->add(name_ + " didDisappear");
        run(onDidDisappear);
    }

  private:
    static void run(const std::function<void()>& f) {
        // Calling an empty std::function throws, so hooks a test did not set are skipped.
        if (f)
            f();
    }
    std::string name_;
    std::shared_ptr<CallLog> log_;
};

class ControllerTest : public RunLoopTest {
  protected:
    void SetUp() override {
        RunLoopTest::SetUp();
        resetUi();
        platform::Screen::main().setProfile(platform::ScreenProfile::Phone35);
    }
    void TearDown() override {
        // The window is let go before the shared objects are reset, and the base class tears down
        // last, the reverse of SetUp.
        window.reset();
        resetUi();
        platform::Screen::main().setProfile(platform::ScreenProfile::Phone40);
        RunLoopTest::TearDown();
    }

    static void resetUi() {
        // These are process-wide, so queued transitions, running animations or switched-off
        // animations would otherwise carry over into the next test.
        platform::TransitionQueue::shared().reset();
        platform::Animator::shared().reset();
        platform::Transaction::reset();
        platform::View::setAnimationsEnabled(true);
        platform::Application::shared().reset();
        platform::LayoutRegistry::shared().reset();
    }

    std::shared_ptr<RecordingController> make(const std::string& name) {
        return std::make_shared<RecordingController>(name, log);
    }

    // A visible key window with `root` as its root controller, settled.
    void showInWindow(const std::shared_ptr<platform::ViewController>& root) {
        window = std::make_shared<platform::Window>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        advance(0);
        // Throws away the lines written while the root appeared, so a test sees only what it
        // causes itself.
        log->take();
    }

    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<platform::Window> window;
};

using Lines = std::vector<std::string>;
