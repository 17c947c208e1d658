#pragma once
// The home screen at the root of the application's navigation controller in a visible window,
// on the virtual clock, with the weather service played by an in-process devserver whose
// answer each test chooses before showHome(). Alerts start and end empty.

#include <memory>
#include <mutex>
#include <string>

#include "core/net/CurrentSettings.h"
#include "core/ui/shell/FeaturePlaceholderViewController.h"
#include "core/ui/shell/MeunViewController.h"
#include "core/ui/shell/RQMenuController.h"
#include "core/ui/shell/ViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/core/ScreenTestSupport.h"
#include "tests/support/DevServerFixture.h"

namespace screentest {

inline constexpr const char* kCityCode = "101010100";
inline constexpr const char* kWeatherPath = "/data/cityinfo/101010100.html";

class HomeScreenTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AlertView::resetAlerts();
        server = testing_support::startDevServer();
        ASSERT_NE(server, nullptr);
        setWeatherAnswer(
            R"({"weatherinfo":{"city":"北京","temp1":"-2℃","temp2":"8℃","weather":"晴"}})");
        platform::Settings settings;
        settings.weather_base_url = server->baseUrl();
        settings.weather_city_code = kCityCode;
        core::setCurrentSettings(settings);
        core::ViewController::registerLayout();
    }
    void TearDown() override {
        window.reset();
        appNav.reset();
        home.reset();
        server.reset();
        core::setCurrentSettings({});
        AlertView::resetAlerts();
        ScreenTest::TearDown();
    }

    // The weather service's next answers; `chunkSize` > 0 sends the body in pieces that size.
    void setWeatherAnswer(std::string body, std::size_t chunkSize = 0) {
        server->route("GET", kWeatherPath,
                      [body, chunkSize](const devserver::Request&, devserver::Response& r) {
                          r.setContent(body, "text/html; charset=utf-8");
                          r.chunkSize = chunkSize;
                      });
    }

    void showHome() {
        home = std::make_shared<core::ViewController>();
        appNav = std::make_shared<NavigationController>(home);
        showInWindow(appNav);
    }

    // Waits (real time) until the weather answer has been handled: the labels or an alert.
    bool waitForWeather() {
        return waitUntil([&] { return home->weatherLabel() || !AlertView::shownAlerts().empty(); });
    }

    std::shared_ptr<Button> gridButton(int index) {
        return std::dynamic_pointer_cast<Button>(home->view()->viewWithTag(1000 + index));
    }
    std::shared_ptr<core::RQMenuController> openContainer() {
        return std::dynamic_pointer_cast<core::RQMenuController>(appNav->topViewController());
    }
    // The first screen of the open container, or null.
    std::shared_ptr<core::FeaturePlaceholderViewController> openFeatureScreen() {
        auto container = openContainer();
        if (!container)
            return nullptr;
        auto nav = std::dynamic_pointer_cast<NavigationController>(container->rootViewController());
        if (!nav || nav->viewControllers().empty())
            return nullptr;
        return std::dynamic_pointer_cast<core::FeaturePlaceholderViewController>(
            nav->viewControllers().front());
    }
    std::string openFeatureTitle() {
        auto screen = openFeatureScreen();
        return screen ? screen->title() : std::string();
    }
    // The label of the home view whose frame starts at (x, y), if any.
    std::shared_ptr<Label> labelAt(double x, double y) {
        for (const auto& view : home->view()->subviews()) {
            auto label = std::dynamic_pointer_cast<Label>(view);
            if (label && label->frame().origin == Point{x, y})
                return label;
        }
        return nullptr;
    }

    std::unique_ptr<devserver::Server> server;
    std::shared_ptr<core::ViewController> home;
    std::shared_ptr<NavigationController> appNav;
};

}  // namespace screentest
