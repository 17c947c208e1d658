#pragma once
// Shared by the tests of the feature screens: the screen fixture's virtual clock and window,
// a devserver serving the sample site (each test's own server, with its request log), settings
// that point the district server at it, in-memory user defaults and a temporary data folder.
// A feature screen is shown as the root of a navigation controller in the window.

#include <memory>
#include <string>
#include <vector>

#include "core/net/CurrentSettings.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "tests/core/ScreenTestSupport.h"
#include "tests/support/DevServerFixture.h"
#include "tests/support/SampleSiteFixture.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/devserver/SampleSite.h"

namespace featuretest {

using namespace platform;

class FeatureScreenTest : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AlertView::resetAlerts();
        UserDefaults::setStandardUserDefaults(UserDefaults::inMemory());
        folders_ = std::make_unique<testing_support::TemporaryFolder>();
        AppFolders folders = AppFolders::underRoot(folders_->path());
        ASSERT_TRUE(folders.createAll().ok());
        AppFolders::setCurrent(folders);

        server = testing_support::startDevServer();
        ASSERT_NE(server, nullptr);
        devserver::SampleSiteOptions options;
        options.dataDir = testing_support::sampleDataFolder();
        options.cacheDir = cache_.path();
        auto site = devserver::SampleSite::load(options);
        ASSERT_TRUE(site) << site.error();
        devserver::registerSampleSite(*server, *site);

        Settings settings;
        settings.district_base_url = server->baseUrl();
        settings.district_sig = options.sig;
        settings.district_app_key = options.appKey;
        core::setCurrentSettings(settings);
    }
    void TearDown() override {
        // Transitions and animations still running end first (they hold their screens).
        settle(1);
        window.reset();
        nav.reset();
        // Let the ends of cut transfers arrive while everything they reach still stands.
        waitUntil([] { return false; }, 0.05);
        server.reset();
        core::setCurrentSettings({});
        AlertView::resetAlerts();
        UserDefaults::setStandardUserDefaults(nullptr);
        AppFolders::setCurrent(AppFolders::fromEnvironment());
        folders_.reset();
        ScreenTest::TearDown();
    }

    // `screen` at the root of a navigation controller in the window.
    void showRoot(const std::shared_ptr<ViewController>& screen) {
        nav = std::make_shared<NavigationController>(screen);
        showInWindow(nav);
    }

    devserver::RequestLog& log() { return server->log(); }
    // The requests that reached the endpoint ("newscenter.ashx"), in order.
    std::vector<devserver::Request> requestsTo(const std::string& endpoint) {
        return log().entriesForPath("/qeltAPI/SelectMessage/" + endpoint);
    }
    // The PageStart values asked of the endpoint, in order ("" for a request without one).
    std::vector<std::string> pageStarts(const std::string& endpoint) {
        std::vector<std::string> starts;
        for (const auto& request : requestsTo(endpoint))
            starts.push_back(request.queryValue("PageStart"));
        return starts;
    }

    // A finger drag on the screen from y `fromY` to `toY` at x 160, then lifted there.
    void drag(double fromY, double toY, double seconds = 0.5, int steps = 20) {
        down({160, fromY});
        for (int i = 1; i <= steps; ++i)
            move({160, fromY + (toY - fromY) * i / steps}, seconds / steps);
        move({160, toY}, 0.2);
        up({160, toY});
    }
    // Drags the table up until it starts loading more (a few drags at most).
    template <class Screen>
    bool pullUpUntilLoading(Screen& screen) {
        for (int i = 0; i < 8 && !screen.isLoadingMore(); ++i)
            drag(420, 150);
        return screen.isLoadingMore();
    }

    std::unique_ptr<devserver::Server> server;
    std::shared_ptr<NavigationController> nav;

  private:
    testing_support::TemporaryFolder cache_;
    std::unique_ptr<testing_support::TemporaryFolder> folders_;
};

}  // namespace featuretest
