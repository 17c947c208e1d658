/*
 * Drives the shared Application, the main Screen, windows and the view hierarchy hooks, and
 * compares the results with exact expected values. Small subclasses override the hooks and append
 * a word for each call to a list of strings, so one comparison checks both which calls came and in
 * what order. The delegate owns its list, while the window and view recorders write through a
 * pointer to a list local to the test, declared before them so that it outlives them. Application
 * and Screen come from static accessors, so the tests act on shared objects and not on ones of
 * their own.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

class RecordingDelegate : public ApplicationDelegate {
  public:
    std::vector<std::string> calls;
    // Owning the window here keeps it alive after launching returns; the application does not keep
    // a window whose last owner elsewhere has gone.
    std::shared_ptr<Window> window;

    bool applicationDidFinishLaunching(Application&, const Dictionary&) override {
        calls.push_back("launch");
        window = std::make_shared<Window>(Screen::main().bounds());
        window->makeKeyAndVisible();
        return true;
    }
    void applicationWillResignActive(Application&) override { calls.push_back("resign"); }
    void applicationDidEnterBackground(Application&) override { calls.push_back("background"); }
    void applicationWillEnterForeground(Application&) override { calls.push_back("foreground"); }
    void applicationDidBecomeActive(Application&) override { calls.push_back("active"); }
    void applicationWillTerminate(Application&) override { calls.push_back("terminate"); }
};

// A window that records becoming and resigning key.
class KeyWindow : public Window {
  public:
    // The log is borrowed, not owned, and has to outlive the window.
    KeyWindow(std::vector<std::string>* log, std::string name)
        : log_(log), name_(std::move(name)) {}

  protected:
    void becomeKeyWindow() override { log_->push_back(name_ + " key"); }
    void resignKeyWindow() override { log_->push_back(name_ + " resigned"); }

  private:
    std::vector<std::string>* log_;
    std::string name_;
};

using ApplicationTest = UiTest;

}  // namespace

TEST_F(ApplicationTest, LaunchAndLifecycleReachTheDelegateInOrder) {
    auto delegate = std::make_shared<RecordingDelegate>();
    Application& app = Application::shared();
    EXPECT_TRUE(app.launch(delegate));
    EXPECT_EQ(app.delegate(), delegate);
    EXPECT_EQ(app.applicationState(), ApplicationState::Active);
    EXPECT_EQ(app.keyWindow(), delegate->window);
    // One call gives two notifications: leaving the active state logs "resign" and then
    // "background". Coming back likewise logs "foreground" before "active", while terminating from
    // the active state logs "terminate" alone.
    app.enterBackground();
    app.enterBackground();  // already there: nothing more
    app.becomeActive();
    app.terminate();
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"launch", "active", "resign", "background",
                                                         "foreground", "active", "terminate"}));
}

TEST_F(ApplicationTest, ScreenProfilesAndTheApplicationFrame) {
    Screen& screen = Screen::main();
    EXPECT_EQ(screen.bounds(), (Rect{0, 0, 320, 568}));
    // The mode is in pixels and the bounds in points, two pixels to a point: 320 x 568 becomes 640
    // x 1136.
    EXPECT_EQ(screen.currentMode().size, (Size{640, 1136}));
    // The status bar takes the top 20 points, so the height left is 568 - 20 = 548.
    EXPECT_EQ(screen.applicationFrame(), (Rect{0, 20, 320, 548}));
    screen.setProfile(ScreenProfile::Phone35);
    EXPECT_EQ(screen.currentMode().size, (Size{640, 960}));
    EXPECT_EQ(screen.applicationFrame(), (Rect{0, 20, 320, 460}));
    Application::shared().setStatusBarHidden(true);
    // With the bar hidden its 20 points return to the frame: the origin goes back to 0 and the
    // height from 460 to 480.
    EXPECT_EQ(screen.applicationFrame(), (Rect{0, 0, 320, 480}));
    EXPECT_EQ(Application::shared().statusBarFrame(), Rect{});
    Application::shared().setStatusBarHidden(false, StatusBarAnimation::Fade);
    EXPECT_EQ(Application::shared().statusBarFrame(), (Rect{0, 0, 320, 20}));
}

TEST_F(ApplicationTest, WindowsAreListedByLevelThenShowingOrderAndLeaveWhenDestroyed) {
    Application& app = Application::shared();
    std::vector<std::string> log;
    auto main = std::make_shared<KeyWindow>(&log, "main");
    auto notice = std::make_shared<KeyWindow>(&log, "notice");
    notice->setTag(1);
    notice->setWindowLevel(WindowLevel::Alert);
    EXPECT_TRUE(main->isHidden());  // windows start hidden
    // Hidden windows are listed too, with the lowest level first.
    EXPECT_EQ(app.windows(), (std::vector<std::shared_ptr<Window>>{main, notice}));

    notice->makeKeyAndVisible();
    main->makeKeyAndVisible();
    EXPECT_TRUE(main->isKeyWindow());
    EXPECT_FALSE(notice->isKeyWindow());
    // The old key window is told it resigned before the new one is told it became key.
    EXPECT_EQ(log, (std::vector<std::string>{"notice key", "notice resigned", "main key"}));

    {
        auto other = std::make_shared<Window>();
        other->setHidden(false);  // showing brings it in front of its level
        // Being shown last puts `other` after `main`, but the higher level of `notice` still keeps
        // that one at the end. Showing alone logs no change of key.
        EXPECT_EQ(app.windows(), (std::vector<std::shared_ptr<Window>>{main, other, notice}));
        // Giving the key back to the windows of tag 0.
        for (auto& w : app.windows()) {
            // `main` and `other` have tag 0 and `notice` has 1, so `main` is made key first and
            // `other` after it; the last call wins.
            if (w->tag() == 0)
                w->makeKeyAndVisible();
        }
        EXPECT_EQ(app.keyWindow(), other);
    }
    // The last owner of `other` went at the closing brace, and that alone takes it off the list,
    // with no call to remove it.
    EXPECT_EQ(app.windows(), (std::vector<std::shared_ptr<Window>>{main, notice}));
    // The key does not pass to another window by itself, even with `main` and `notice` still
    // showing.
    EXPECT_EQ(app.keyWindow(), nullptr);  // the key window went away

    auto label = std::make_shared<View>(Rect{0, 0, 10, 10});
    notice->addSubview(label);
    EXPECT_EQ(label->window(), notice);
    EXPECT_EQ(notice->window(), notice);
    // Points convert between windows through the screen.
    notice->setFrame({0, 100, 320, 20});
    // The label sits at the window's origin, so (5, 5) in it lies at (5, 0 + 100 + 5) = (5, 105)
    // on the screen, and `main` starts at the screen's origin.
    EXPECT_EQ(label->convertPointTo({5, 5}, main.get()), (Point{5, 105}));
}

TEST_F(ApplicationTest, IgnoringTouchEventsNests) {
    Application& app = Application::shared();
    app.beginIgnoringInteractionEvents();
    app.beginIgnoringInteractionEvents();
    app.endIgnoringInteractionEvents();
    EXPECT_TRUE(app.isIgnoringInteractionEvents());
    app.endIgnoringInteractionEvents();
    app.endIgnoringInteractionEvents();  // an extra end does not go below zero
    EXPECT_FALSE(app.isIgnoringInteractionEvents());
    // Shows that the count stopped at zero: had the extra end taken it to -1, this begin would
    // only bring it to 0 and events would not be ignored.
    app.beginIgnoringInteractionEvents();
    EXPECT_TRUE(app.isIgnoringInteractionEvents());
}

namespace {

// Records the hierarchy notifications a subclass gets.
class HookView : public View {
  public:
    explicit HookView(std::vector<std::string>* log) : log_(log) {}

  protected:
    // A null superview means the view is being removed, which gets a word of its own in the log.
    void willMoveToSuperview(View* s) override { log_->push_back(s ? "will super" : "will leave"); }
    void didMoveToSuperview() override { log_->push_back("did super"); }
    void willMoveToWindow(Window* w) override {
        log_->push_back(w ? "will window" : "will unwindow");
    }
    void didMoveToWindow() override { log_->push_back("did window"); }
    void layoutSubviews() override { log_->push_back("layout"); }

  private:
    std::vector<std::string>* log_;
};

}  // namespace

TEST_F(ApplicationTest, HierarchyHooksAndLayoutPasses) {
    std::vector<std::string> log;
    auto window = std::make_shared<Window>();
    auto container = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto view = std::make_shared<HookView>(&log);
    container->addSubview(view);
    // The container is in no window yet, so the window hooks stay silent.
    EXPECT_EQ(log, (std::vector<std::string>{"will super", "did super"}));
    log.clear();
    window->addSubview(container);  // the subtree hears about the window
    // The view's own superview has not changed, so only the window hooks run.
    EXPECT_EQ(log, (std::vector<std::string>{"will window", "did window"}));
    log.clear();
    window->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"layout"}));
    window->layoutIfNeeded();  // nothing pending
    view->setNeedsLayout();
    view->setNeedsLayout();  // coalesced
    window->layoutIfNeeded();
    // The log was not cleared after the first pass: one entry is from then, and the two later
    // requests add just one more.
    EXPECT_EQ(log, (std::vector<std::string>{"layout", "layout"}));
    log.clear();
    view->removeFromSuperview();
    // The window hooks run between the two superview hooks, so "did super" comes when the view has
    // already heard that it left the window.
    EXPECT_EQ(log,
              (std::vector<std::string>{"will leave", "will unwindow", "did window", "did super"}));
}
