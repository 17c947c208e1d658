#pragma once
// Base of the tests of the Tencent client library and screens: the sample site's devserver
// (the Tencent stand-in at its root), the main run loop on a real clock, a clean UI state with
// animations off, an in-memory secret store, an engine pointed at the stand-in and a visible
// window. Header-only: only tests that link platform_tencent include it.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/InMemorySecretStore.h"
#include "platform/foundation/RunLoop.h"
#include "platform/tencent/TCWBEngine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/SampleSiteFixture.h"
#include "tests/support/StillUi.h"
#include "tools/devserver/TencentService.h"

namespace testing_support {

class TencentStandInTest : public SampleSiteFixture {
  protected:
    void SetUp() override {
        platform::RunLoop::main().reset();
        testing_support::resetStillUi();
        SampleSiteFixture::SetUp();
        store = std::make_shared<platform::InMemorySecretStore>();
        home = std::make_shared<platform::ViewController>();
        window = std::make_shared<platform::Window>();
        window->setRootViewController(rootController());
        window->makeKeyAndVisible();
        setEngine(makeEngine());
    }
    void TearDown() override {
        setEngine(nullptr);
        home.reset();
        window.reset();
        SampleSiteFixture::TearDown();
        platform::RunLoop::main().runFor(0.05);
        platform::RunLoop::main().reset();
        testing_support::resetStillUi();
    }

    // The window's root (the plain home screen unless a test says otherwise).
    virtual std::shared_ptr<platform::ViewController> rootController() { return home; }
    // Installs `made` as the test's engine.
    virtual void setEngine(std::shared_ptr<platform::TCWBEngine> made) { engine = std::move(made); }

    std::shared_ptr<platform::TCWBEngine> makeEngine() {
        return std::make_shared<platform::TCWBEngine>(options().tencentAppKey,
                                                      "5f2b8c1e9a7d4036b1e8c2f9a0d7e4b3",
                                                      redirect(), baseUrl(), store);
    }
    std::string redirect() const { return baseUrl() + "/tencent/callback"; }
    devserver::TencentService& tencent() const { return site().tencent(); }
    bool waitUntil(const std::function<bool()>& done, double seconds = 10) {
        return platform::RunLoop::main().runUntil(done, seconds);
    }
    void settle(double seconds = 0.3) { platform::RunLoop::main().runFor(seconds); }

    // Stores a login of the stand-in's account as a finished login leaves it, and starts a new
    // engine over it (a new run).
    std::string signIn() {
        platform::TCWBCredentials login;
        login.accessToken = tencent().issueToken();
        login.openId = site().microblog().tencent.login.openid;
        login.expiresAt = 4e9;
        EXPECT_TRUE(login.save(*store));
        setEngine(makeEngine());
        return login.accessToken;
    }

    std::shared_ptr<platform::InMemorySecretStore> store;
    std::shared_ptr<platform::TCWBEngine> engine;
    std::shared_ptr<platform::ViewController> home;
    std::shared_ptr<platform::Window> window;
};

}  // namespace testing_support
