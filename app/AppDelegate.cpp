/*
 * Builds the application's objects in one launch callback, in dependency order: settings, error
 * sink, Tencent engine, window, then the controllers. Both constructors lead to the same path: a
 * delegate given a path loads its settings at launch, one given settings skips the load. A failed
 * load returns false before the rest is made, so the accessors still give null pointers.
 */
#include "app/AppDelegate.h"

#include "app/FeatureScreens.h"
#include "app/TencentScreens.h"
#include "core/net/CurrentSettings.h"
#include "core/ui/kit/AlertMessage.h"
#include "core/ui/shell/ViewController.h"
#include "platform/foundation/Console.h"
#include "platform/tencent/TCWBEngine.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace app {

AppDelegate::AppDelegate(std::string settingsPath) : settingsPath_(std::move(settingsPath)) {}

AppDelegate::AppDelegate(platform::Settings settings) : settings_(std::move(settings)) {}

AppDelegate::~AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunching(platform::Application&,
                                                const platform::Dictionary&) {
    if (!settings_) {
        auto loaded = platform::loadSettings(settingsPath_);
        if (!loaded) {
            platform::console(loaded.error());
            return false;
        }
        settings_ = std::move(loaded).value();
    }
    // Whichever constructor ran, settings_ holds a value from here on, which the dereferences
    // below rely on.
    settings_->maskSecretsInConsole();
    core::setCurrentSettings(*settings_);
    core::installAlertErrorSink();

    weiboEngine_ = std::make_shared<platform::TCWBEngine>(
        settings_->tencent_app_key, settings_->tencent_app_secret, settings_->tencent_redirect_url,
        settings_->tencent_api_base_url);
    // Done before the window is shown, so the account factory is in place before a row can be
    // tapped.
    installTencentScreens(weiboEngine_);

    window_ = std::make_shared<platform::Window>(platform::Screen::main().bounds());

    core::ViewController::registerLayout();
    viewController_ = std::make_shared<core::ViewController>(applicationFeatureTable());

    navigationController_ = std::make_shared<platform::NavigationController>(viewController_);
    window_->setRootViewController(navigationController_);
    window_->makeKeyAndVisible();
    return true;
}

}  // namespace app
