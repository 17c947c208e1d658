#pragma once
// Base of the Sina screen tests: the Sina stand-in (SinaTest) and a key window whose root is a
// navigation controller the screens are pushed onto (a test may put its own in its place), with
// animations off and the UI's shared state (transitions, alerts) reset around each test; and the
// helpers the post-list tests share.

#include <memory>
#include <string>

#include "microblog/sina/Status.h"
#include "microblog/sina/WRVStatusBarAlertWindow.h"
#include "platform/foundation/Json.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/Window.h"
#include "tests/microblog/sina/SinaTestFixture.h"
#include "tests/support/StillUi.h"

class SinaScreenTest : public SinaTest {
  protected:
    void SetUp() override {
        testing_support::resetStillUi();
        SinaTest::SetUp();
        home = std::make_shared<platform::ViewController>();
        nav = std::make_shared<platform::NavigationController>(home);
        window = std::make_shared<platform::Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        settle(0.05);
    }
    void TearDown() override {
        nav.reset();
        home.reset();
        window.reset();
        SinaTest::TearDown();
        testing_support::resetStillUi();
    }

  public:
    // A post read from its JSON text.
    static std::shared_ptr<microblog::Status> record(const std::string& json) {
        auto parsed = platform::parseJson(json);
        EXPECT_TRUE(parsed.ok()) << json;
        return microblog::Status::statusWithJsonDictionary(parsed.value);
    }
    // Whether the status-bar notice is down.
    static bool noticeDown() {
        const auto& window = microblog::WRVStatusBarAlertWindow::getInstance().window();
        return window && window->frame().origin.y > -1;
    }

  protected:
    // Pushes `screen` and waits until it is on top with its view loaded.
    void push(const std::shared_ptr<platform::ViewController>& screen) {
        nav->pushViewController(screen, false);
        ASSERT_TRUE(waitUntil(
            [&] { return nav->topViewController() == screen && screen->isViewLoaded(); }));
    }

    std::shared_ptr<platform::ViewController> home;
    std::shared_ptr<platform::NavigationController> nav;
    std::shared_ptr<platform::Window> window;
};
