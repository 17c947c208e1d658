#pragma once
// A window: the root view of one view tree on the screen, placed by its frame in screen
// points. Windows stack by level (normal below the status bar, alert above it) and, within a
// level, by the order they were last shown. A window starts hidden; makeKeyAndVisible shows
// it, brings it to the front of its level and makes it the key window (the one that takes
// keyboard input). The application lists every live window (Application::windows()).
//
// The root view controller slot belongs to the controller layer: setting it keeps the
// controller and runs rootViewControllerDidChange(), where the controller's view is installed.

#include <cstdint>
#include <memory>

#include "platform/ui/View.h"

namespace platform {

class ViewController;  // the controller layer's class

enum class WindowLevel : int {
    Normal = 0,
    StatusBar = 1000,
    Alert = 2000,
};

class Window : public View {
  public:
    Window();  // over the main screen's bounds
    explicit Window(const Rect& frame);
    ~Window() override;

    WindowLevel windowLevel() const { return level_; }
    void setWindowLevel(WindowLevel level);

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    void setHidden(bool hidden) override;

    const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
    void setRootViewController(std::shared_ptr<ViewController> controller);

    // Order of showing within the level (larger: in front); kept by the application.
    std::uint64_t orderIndex() const { return order_; }

  protected:
    virtual void becomeKeyWindow();
    virtual void resignKeyWindow();
    // Installs the new root controller's view (the controller layer fills this in).
    virtual void rootViewControllerDidChange(const std::shared_ptr<ViewController>& previous);

  private:
    friend class Application;
    WindowLevel level_ = WindowLevel::Normal;
    std::shared_ptr<ViewController> root_;
    std::uint64_t order_ = 0;
};

}  // namespace platform
