#pragma once
// The application delegate: at launch it reads the settings (a missing or malformed key stops
// the launch with a message naming it), makes the Tencent microblog engine from its three
// settings, the window over the main screen, and the home screen at the root of the
// application's navigation controller, and shows the window. It owns all of them for the whole
// run; the other lifecycle callbacks do nothing. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"

namespace platform {
class NavigationController;
class TCWBEngine;
class Window;
}  // namespace platform

namespace core {
class ViewController;
}

namespace app {

class AppDelegate final : public platform::ApplicationDelegate {
  public:
    // Reads the settings file at `settingsPath` when the launch finishes.
    explicit AppDelegate(std::string settingsPath);
    // With settings already read.
    explicit AppDelegate(platform::Settings settings);
    ~AppDelegate() override;

    bool applicationDidFinishLaunching(platform::Application& application,
                                       const platform::Dictionary& launchOptions) override;

    const std::shared_ptr<platform::Window>& window() const { return window_; }
    const std::shared_ptr<core::ViewController>& viewController() const { return viewController_; }
    const std::shared_ptr<platform::NavigationController>& navigationController() const {
        return navigationController_;
    }
    const std::shared_ptr<platform::TCWBEngine>& weiboEngine() const { return weiboEngine_; }

  private:
    std::string settingsPath_;
    std::optional<platform::Settings> settings_;
    std::shared_ptr<platform::Window> window_;
    std::shared_ptr<core::ViewController> viewController_;
    std::shared_ptr<platform::NavigationController> navigationController_;
    std::shared_ptr<platform::TCWBEngine> weiboEngine_;
};

}  // namespace app
