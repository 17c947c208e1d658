/*
 * Launches the application with an app::AppDelegate, built from a Settings value or from the path
 * of a settings file, and checks what stands afterwards: engine, key window, home screen and
 * current settings. Launching changes state shared by the whole process, so the fixture resets it
 * around each test. Two tests also record the console, one for a configured secret and one for the
 * error that stops a launch.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/net/CurrentSettings.h"
#include "core/ui/shell/ViewController.h"
#include "platform/foundation/Console.h"
#include "platform/tencent/TCWBEngine.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/Window.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiFixture.h"

using namespace platform;

namespace {

class AppDelegateTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        TransitionQueue::shared().reset();
        LayoutRegistry::shared().reset();
    }
    // Undoes SetUp in reverse: the shared state a launch touches goes first and the base fixture's
    // clean-up last.
    void TearDown() override {
        Application::shared().reset();
        core::setCurrentSettings({});
        removeAllConsoleSecrets();
        AlertView::resetAlerts();
        TransitionQueue::shared().reset();
        LayoutRegistry::shared().reset();
        UiTest::TearDown();
    }

    // The district fields keep their defaults; a launch from a Settings value succeeds without
    // them.
    static Settings settings() {
        Settings s;
        s.tencent_app_key = "801234567";
        s.tencent_app_secret = "0123456789abcdef0123456789abcdef";
        s.tencent_redirect_url = "http://district.example/tencent/callback";
        // Nothing listens here: the weather request fails quietly into an alert.
        s.weather_base_url = "http://127.0.0.1:9";
        s.weather_city_code = "101010100";
        return s;
    }
};

TEST_F(AppDelegateTest, LaunchMakesTheEngineTheWindowAndTheHomeScreenInTheNavigation) {
    auto delegate = std::make_shared<app::AppDelegate>(settings());
    ASSERT_TRUE(Application::shared().launch(delegate));
    // Before the loop turns: the refused weather request's alert may take the key afterwards.
    ASSERT_NE(delegate->window(), nullptr);
    const bool keyAtLaunch = delegate->window()->isKeyWindow();
    advance(0);

    const auto& engine = delegate->weiboEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->appKey(), "801234567");
    EXPECT_EQ(engine->appSecret(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(engine->redirectUri(), "http://district.example/tencent/callback");
    EXPECT_FALSE(engine->isLoggedIn());

    const auto& window = delegate->window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(keyAtLaunch);
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(window->frame(), Screen::main().bounds());

    auto nav = std::dynamic_pointer_cast<NavigationController>(window->rootViewController());
    ASSERT_NE(nav, nullptr);
    ASSERT_EQ(nav->viewControllers().size(), 1u);
    // Pointer equality: the controller on the stack is the delegate's own, not a second one of the
    // same class.
    EXPECT_EQ(nav->viewControllers().front(), delegate->viewController());
    EXPECT_EQ(delegate->viewController()->nibName(), "ViewController");
    EXPECT_EQ(delegate->viewController()->view()->windowPointer(), window.get());
    EXPECT_EQ(core::currentSettings().weather_city_code, "101010100");
}

TEST_F(AppDelegateTest, SettingsSecretsNeverReachTheConsole) {
    // Must exist before the launch, so that lines written during it are checked too.
    testing_support::ConsoleRecorder console;
    auto delegate = std::make_shared<app::AppDelegate>(settings());
    ASSERT_TRUE(Application::shared().launch(delegate));
    // Prints the secret on purpose; otherwise the test could pass merely because nothing had
    // written it.
    platform::console("secret " + settings().tencent_app_secret);
    EXPECT_FALSE(console.contains(settings().tencent_app_secret));
}

TEST_F(AppDelegateTest, LaunchStopsWithTheSettingsErrorWhenTheFileIsBad) {
    testing_support::TemporaryFolder folder;
    const std::string path = folder.path() + "/settings.json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // delegate reads it. The JSON is well formed but has no district_sig, the name expected on the
    // console.
    std::ofstream(path) << R"({"district_base_url": "http://127.0.0.1:1"})";
    testing_support::ConsoleRecorder console;
    auto delegate = std::make_shared<app::AppDelegate>(path);
    EXPECT_FALSE(Application::shared().launch(delegate));
    EXPECT_TRUE(console.contains("district_sig"));
    EXPECT_EQ(delegate->window(), nullptr);
    EXPECT_EQ(delegate->weiboEngine(), nullptr);
}

}  // namespace
