/*
 * Ties a window's visibility, level and key status to the application's list of windows, and
 * passes root controller and visibility changes to RootViewControllerSlot. The constructor and
 * destructor register and unregister a raw pointer, so the application does not own the window.
 */
#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/RootViewControllerSlot.h"
#include "platform/ui/Screen.h"

namespace platform {

Window::Window() : Window(Screen::main().bounds()) {}

Window::Window(const Rect& frame) : View(frame) {
    // The qualified call skips Window::setHidden(), which would report a visibility change for a
    // window not yet registered.
    View::setHidden(true);
    Application::shared().registerWindow(this);
}

Window::~Window() {
    Application::shared().unregisterWindow(this);
}

void Window::setWindowLevel(WindowLevel level) {
    if (level_ == level)
        return;
    level_ = level;
    Screen::main().setNeedsRedraw();
}

void Window::setHidden(bool hidden) {
    bool was = isHidden();
    View::setHidden(hidden);
    if (was && !hidden)
        Application::shared().orderFront(this);
    if (was != hidden)
        RootViewControllerSlot::visibilityDidChange(*this);
}

void Window::makeKeyAndVisible() {
    makeKeyWindow();
    setHidden(false);
    // setHidden() orders front only a window that was hidden; this also raises one already
    // showing.
    Application::shared().orderFront(this);
}

void Window::makeKeyWindow() {
    Application::shared().setKeyWindow(this);
}

bool Window::isKeyWindow() const {
    return Application::shared().keyWindowPointer() == this;
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (controller == root_)
        return;
    // The old controller stays alive in `previous` until the change has been handled.
    auto previous = std::move(root_);
    root_ = std::move(controller);
    rootViewControllerDidChange(previous);
}

void Window::rootViewControllerDidChange(const std::shared_ptr<ViewController>& previous) {
    RootViewControllerSlot::rootDidChange(*this, previous);
}

void Window::becomeKeyWindow() {}
void Window::resignKeyWindow() {}

}  // namespace platform
