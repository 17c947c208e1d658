#pragma once
// The application object: one per process (Application::shared()). It holds the application
// delegate (owned, reachable from every screen), the status bar, the list of windows and the
// key window, the application state, and the app-wide switch that ignores touch events
// (nestable). The host calls launch() once and the lifecycle operations as the session goes.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Touch.h"

namespace platform {

class Application;
class View;
class Window;

// The application delegate; every operation is optional.
class ApplicationDelegate {
  public:
    virtual ~ApplicationDelegate() = default;
    // Answers whether launching succeeded.
    virtual bool applicationDidFinishLaunching(Application& application,
                                               const Dictionary& launchOptions);
    virtual void applicationWillResignActive(Application& application);
    virtual void applicationDidEnterBackground(Application& application);
    virtual void applicationWillEnterForeground(Application& application);
    virtual void applicationDidBecomeActive(Application& application);
    virtual void applicationWillTerminate(Application& application);
    virtual void applicationDidReceiveMemoryWarning(Application& application);
};

enum class ApplicationState { Inactive, Active, Background };

class Application final {
  public:
    static Application& shared();

    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate);

    // Keeps the delegate, tells it the launch finished, then that the application became
    // active; answers the delegate's launch answer (true without a delegate).
    bool launch(std::shared_ptr<ApplicationDelegate> delegate, const Dictionary& options = {});
    void resignActive();
    void enterBackground();
    void enterForeground();
    void becomeActive();
    void terminate();
    void receiveMemoryWarning();
    ApplicationState applicationState() const { return state_; }

    StatusBar& statusBar() { return statusBar_; }
    const StatusBar& statusBar() const { return statusBar_; }
    bool isStatusBarHidden() const { return statusBar_.isHidden(); }
    void setStatusBarHidden(bool hidden, StatusBarAnimation = StatusBarAnimation::None) {
        statusBar_.setHidden(hidden);
    }
    Rect statusBarFrame() const { return statusBar_.frame(); }

    // Every live window, back to front: by level, then by the order they were shown.
    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const;
    Window* keyWindowPointer() const { return keyWindow_; }

    // While at least one begin has no matching end, touch events are dropped.
    void beginIgnoringInteractionEvents() { ++ignoring_; }
    void endIgnoringInteractionEvents() {
        if (ignoring_ > 0)
            --ignoring_;
    }
    bool isIgnoringInteractionEvents() const { return ignoring_ > 0; }

    // --- input: the host and tests feed events here (TouchDispatcher routes them) ---------
    // Times are seconds on the run loop's clock; points are screen points, the status bar
    // included. One finger (the mouse): Began, Moved..., then Ended or Cancelled.
    void sendTouch(TouchPhase phase, Point pointOnScreen, double timeSeconds);
    // Several fingers changing in one event (a finger number follows a finger).
    void sendTouches(const std::vector<TouchInput>& inputs, double timeSeconds);
    // Two fingers placed on either side of `centerOnScreen`, 100 points apart at scale 1 and
    // `scale` times that later: Began puts them down (both on the view under the centre),
    // Moved spreads or closes them, Ended or Cancelled lifts them. The host maps
    // ctrl + wheel to this; a pinch recognizer reads the scale back.
    void sendPinch(TouchPhase phase, Point centerOnScreen, double scale, double timeSeconds);
    // A wheel turn over `pointOnScreen` (View::scrollWheel, positive dy towards the content's
    // end); answers whether a view took it. Dropped while ignoring interaction events.
    bool sendScroll(Point pointOnScreen, double dx, double dy, double timeSeconds);
    // The view a touch at `pointOnScreen` would go to (front window first); null when none.
    std::shared_ptr<View> hitTest(Point pointOnScreen) const;

    // --- keyboard: typing reaches the first responder (ApplicationKeyboard.cpp) -----------
    // The view that takes keyboard input; null when none.
    std::shared_ptr<View> firstResponder() const;
    // Each answers whether a first responder that edits text (TextInput) took the key.
    // Typed text, or an input method's commit (it replaces the composition).
    bool insertText(std::string_view text);
    bool deleteBackward();
    bool insertReturn();
    bool moveCursor(CursorMove move);
    // An input method's preedit with the caret's byte offset in it; empty cancels it.
    bool setMarkedText(std::string_view text, std::size_t cursor);
    // Commits the preedit as it is.
    bool unmarkText();

    // Drops the delegate, the key window and the first responder (untold), shows the status
    // bar again, ends ignoring touches and forgets the touches in flight (between tests).
    // Windows stay registered while they live.
    void reset();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

  private:
    friend class Window;
    Application() = default;
    void registerWindow(Window* window);
    void unregisterWindow(Window* window);
    void orderFront(Window* window);
    void setKeyWindow(Window* window);

    std::shared_ptr<ApplicationDelegate> delegate_;
    ApplicationState state_ = ApplicationState::Inactive;
    StatusBar statusBar_;
    std::vector<Window*> windows_;  // registered by each window for its lifetime
    Window* keyWindow_ = nullptr;
    std::uint64_t nextOrder_ = 0;
    int ignoring_ = 0;
};

}  // namespace platform
