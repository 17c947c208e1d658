#pragma once
// Base of the Tencent screen tests: the stand-in fixture with its engine installed as the
// application's and a navigation controller as the window's root.

#include <memory>
#include <vector>

#include "microblog/tencent/WeiboEngine.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/TencentStandInFixture.h"

class TencentScreenTest : public testing_support::TencentStandInTest {
  protected:
    std::shared_ptr<platform::ViewController> rootController() override {
        nav = std::make_shared<platform::NavigationController>(home);
        return nav;
    }
    void setEngine(std::shared_ptr<platform::TCWBEngine> made) override {
        engine = std::move(made);
        microblog::setWeiboEngine(engine);
    }
    void TearDown() override {
        TencentStandInTest::TearDown();
        nav.reset();
    }
    // Alerts shown since `from` (a count of platform::AlertView::shownAlerts()).
    static std::vector<platform::AlertRecord> alertsSince(std::size_t from) {
        auto all = platform::AlertView::shownAlerts();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }

    std::shared_ptr<platform::NavigationController> nav;
};
