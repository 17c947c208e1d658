#pragma once
// The controller side of a window's root view controller slot (Window::setRootViewController).
//
// Setting a root adds its view to the window over the application frame (the previous root's
// view leaves); the root appears while the window is visible: viewWillAppear when the window is
// shown (makeKeyAndVisible) or when the root is set on a visible window, viewDidAppear from the
// run loop after the current work; hiding the window makes it disappear the same way.

#include <memory>

namespace platform {

class ViewController;
class Window;

class RootViewControllerSlot final {
  public:
    static void rootDidChange(Window& window, const std::shared_ptr<ViewController>& previous);
    static void visibilityDidChange(Window& window);
};

}  // namespace platform
