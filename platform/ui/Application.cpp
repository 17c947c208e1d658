/*
 * Holds the application's lifecycle state, delegate, window list and key window, and passes input
 * on to the shared TouchDispatcher. The four state transitions set state_ before calling the
 * delegate, so a callback already sees the new state. Windows are kept as raw pointers and must be
 * unregistered before they are destroyed; callers are given shared pointers instead.
 */
#include "platform/ui/Application.h"

#include <algorithm>

#include "platform/ui/FirstResponder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/Window.h"

namespace platform {

// True by default, so launch reports success for a delegate that does not override this.
bool ApplicationDelegate::applicationDidFinishLaunching(Application&, const Dictionary&) {
    return true;
}
void ApplicationDelegate::applicationWillResignActive(Application&) {}
void ApplicationDelegate::applicationDidEnterBackground(Application&) {}
void ApplicationDelegate::applicationWillEnterForeground(Application&) {}
void ApplicationDelegate::applicationDidBecomeActive(Application&) {}
void ApplicationDelegate::applicationWillTerminate(Application&) {}
void ApplicationDelegate::applicationDidReceiveMemoryWarning(Application&) {}

Application& Application::shared() {
    static auto* application = new Application();  // lives for the whole run
    return *application;
}

void Application::setDelegate(std::shared_ptr<ApplicationDelegate> delegate) {
    delegate_ = std::move(delegate);
}

bool Application::launch(std::shared_ptr<ApplicationDelegate> delegate, const Dictionary& options) {
    delegate_ = std::move(delegate);
    // This copy keeps the delegate alive through the call even if the callback replaces it with
    // setDelegate; the other delegate calls do the same.
    auto keep = delegate_;
    bool ok = keep ? keep->applicationDidFinishLaunching(*this, options) : true;
    // Runs whatever the delegate answered; a false result is only handed back to the caller.
    becomeActive();
    return ok;
}

void Application::resignActive() {
    if (state_ != ApplicationState::Active)
        return;
    state_ = ApplicationState::Inactive;
    if (auto keep = delegate_)
        keep->applicationWillResignActive(*this);
}

void Application::enterBackground() {
    // An active application passes through Inactive, so its delegate hears willResignActive before
    // didEnterBackground. One that is already inactive hears only the second.
    resignActive();
    if (state_ == ApplicationState::Background)
        return;
    state_ = ApplicationState::Background;
    if (auto keep = delegate_)
        keep->applicationDidEnterBackground(*this);
}

void Application::enterForeground() {
    if (state_ != ApplicationState::Background)
        return;
    // The application stays inactive after this until becomeActive is called.
    state_ = ApplicationState::Inactive;
    if (auto keep = delegate_)
        keep->applicationWillEnterForeground(*this);
}

void Application::becomeActive() {
    if (state_ == ApplicationState::Active)
        return;
    // Coming from the background, the delegate hears willEnterForeground before didBecomeActive.
    if (state_ == ApplicationState::Background)
        enterForeground();
    state_ = ApplicationState::Active;
    if (auto keep = delegate_)
        keep->applicationDidBecomeActive(*this);
}

// Only tells the delegate; state_ stays as it is.
void Application::terminate() {
    if (auto keep = delegate_)
        keep->applicationWillTerminate(*this);
}

void Application::receiveMemoryWarning() {
    if (auto keep = delegate_)
        keep->applicationDidReceiveMemoryWarning(*this);
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
    // Sorts a copy from back to front, leaving windows_ in registration order. The level counts
    // first, so a window of a higher level stays later in the list even when a lower one was
    // ordered front after it.
    std::vector<Window*> sorted = windows_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Window* a, const Window* b) {
        if (a->windowLevel() != b->windowLevel()) {
            return static_cast<int>(a->windowLevel()) < static_cast<int>(b->windowLevel());
        }
        return a->orderIndex() < b->orderIndex();
    });
    std::vector<std::shared_ptr<Window>> out;
    for (Window* w : sorted) {
        // Windows without a living shared owner are left out of the result.
        if (auto shared = w->weak_from_this().lock()) {
            out.push_back(std::static_pointer_cast<Window>(shared));
        }
    }
    return out;
}

std::shared_ptr<Window> Application::keyWindow() const {
    if (!keyWindow_)
        return nullptr;
    return std::static_pointer_cast<Window>(keyWindow_->weak_from_this().lock());
}

void Application::registerWindow(Window* window) {
    // The counter only grows, so a new window sorts after the others of its level.
    window->order_ = ++nextOrder_;
    windows_.push_back(window);
}

void Application::unregisterWindow(Window* window) {
    std::erase(windows_, window);
    // Cleared without calling resignKeyWindow, and no other window takes over as key.
    if (keyWindow_ == window)
        keyWindow_ = nullptr;
    Screen::main().setNeedsRedraw();
}

void Application::orderFront(Window* window) {
    // Moves the window to the front of its own level only; the list itself is not reordered.
    window->order_ = ++nextOrder_;
    Screen::main().setNeedsRedraw();
}

void Application::setKeyWindow(Window* window) {
    if (keyWindow_ == window)
        return;
    Window* old = keyWindow_;
    // Set before both calls, so that each sees the new key window. The old window resigns before
    // the new one becomes key, and a null window just leaves none.
    keyWindow_ = window;
    if (old)
        old->resignKeyWindow();
    if (window)
        window->becomeKeyWindow();
}

// Returns to the starting state without telling the delegate or the key window. Registered windows
// stay in the list and the order counter keeps its value.
void Application::reset() {
    delegate_ = nullptr;
    keyWindow_ = nullptr;
    state_ = ApplicationState::Inactive;
    statusBar_ = StatusBar{};
    ignoring_ = 0;
    TouchDispatcher::shared().reset();
    first_responder::reset();
}

// --- input ---------------------------------------------------------------------------------

namespace {

// Fingers of a synthetic pinch, apart from the ones the host and tests number from 0.
constexpr int kPinchFingers[2] = {-1001, -1002};
// Half the distance between the two fingers at scale 1, so they start 100 apart.
constexpr double kPinchHalfSpan = 50;

}  // namespace

void Application::sendTouch(TouchPhase phase, Point pointOnScreen, double timeSeconds) {
    TouchDispatcher::shared().dispatch({TouchInput{0, phase, pointOnScreen}}, timeSeconds);
}

void Application::sendTouches(const std::vector<TouchInput>& inputs, double timeSeconds) {
    TouchDispatcher::shared().dispatch(inputs, timeSeconds);
}

void Application::sendPinch(TouchPhase phase, Point center, double scale, double timeSeconds) {
    // At scale 1.5 half is 75, so a pinch centred on x = 160 puts the fingers at 85 and 235. Both
    // go out in one dispatch with the same phase and time.
    double half = kPinchHalfSpan * scale;
    std::vector<TouchInput> inputs{{kPinchFingers[0], phase, {center.x - half, center.y}},
                                   {kPinchFingers[1], phase, {center.x + half, center.y}}};
    TouchDispatcher::shared().dispatch(inputs, timeSeconds, center);
}

bool Application::sendScroll(Point pointOnScreen, double dx, double dy, double timeSeconds) {
    return TouchDispatcher::shared().dispatchScroll(pointOnScreen, dx, dy, timeSeconds);
}

std::shared_ptr<View> Application::hitTest(Point pointOnScreen) const {
    return TouchDispatcher::shared().hitTest(pointOnScreen);
}

}  // namespace platform
