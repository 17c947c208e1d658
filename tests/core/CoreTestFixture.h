#pragma once
// Base of the application core's tests: an in-process devserver per test, the main run loop on
// a real clock (transfers are real), a clean view layer and alert record, a temporary data
// folder as the app's folders (Documents for the store), in-memory user defaults, and settings
// that point the district server at the devserver. Everything is reset after each test.

#include <functional>
#include <memory>
#include <string>

#include "core/net/CurrentSettings.h"
#include "core/net/ErrorSink.h"
#include "core/ui/kit/AlertMessage.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/View.h"
#include "tests/support/DevServerFixture.h"
#include "tests/support/TemporaryFolder.h"

class CoreTest : public testing_support::DevServerFixture {
  protected:
    static constexpr const char* kSig = "1234567890";
    static constexpr const char* kAppKey = "0987654321";

    void SetUp() override {
        platform::RunLoop::main().reset();
        resetUi();
        platform::UserDefaults::setStandardUserDefaults(platform::UserDefaults::inMemory());
        folders_ = std::make_unique<testing_support::TemporaryFolder>();
        platform::AppFolders folders = platform::AppFolders::underRoot(folders_->path());
        ASSERT_TRUE(folders.createAll().ok());
        platform::AppFolders::setCurrent(folders);
        DevServerFixture::SetUp();
        core::setCurrentSettings(settingsForServer());
        core::installAlertErrorSink();
    }

    void TearDown() override {
        DevServerFixture::TearDown();
        // Let the ends of cut transfers arrive while everything they reach still stands.
        platform::RunLoop::main().runFor(0.05);
        core::setCurrentSettings({});
        core::setErrorSink({});
        resetUi();
        platform::RunLoop::main().reset();
        platform::UserDefaults::setStandardUserDefaults(nullptr);
        platform::AppFolders::setCurrent(platform::AppFolders::fromEnvironment());
        folders_.reset();
    }

    virtual platform::Settings settingsForServer() const {
        platform::Settings settings;
        settings.district_base_url = baseUrl();
        settings.district_sig = kSig;
        settings.district_app_key = kAppKey;
        settings.dev_server_default = "http://192.168.1.10:8080/appms";
        settings.weather_base_url = baseUrl();
        settings.weather_city_code = "101010100";
        return settings;
    }

    static void resetUi() {
        platform::AlertView::resetAlerts();
        platform::Animator::shared().reset();
        platform::Transaction::reset();
        platform::View::setAnimationsEnabled(true);
        platform::Application::shared().reset();
        platform::Screen::main().setProfile(platform::ScreenProfile::Phone40);
    }

    // Runs the main loop until `done` or the time-out (seconds of real time).
    bool waitUntil(const std::function<bool()>& done, double timeoutSeconds = 10) {
        return platform::RunLoop::main().runUntil(done, timeoutSeconds);
    }
    // Runs the main loop for a while, to see that nothing more arrives.
    void settle(double seconds = 0.3) { platform::RunLoop::main().runFor(seconds); }

    std::string documentsPath(const std::string& name) const {
        return platform::AppFolders::current().documentsDirectory() + "/" + name;
    }

  private:
    std::unique_ptr<testing_support::TemporaryFolder> folders_;
};
