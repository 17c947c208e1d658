#pragma once
// Base of the Sina client tests: the sample site's devserver (the Sina stand-in at its root),
// the main run loop on a real clock, in-memory user defaults and secret store, and settings
// that point the Sina addresses at the server.

#include <functional>
#include <string>

#include "core/net/CurrentSettings.h"
#include "microblog/sina/SinaSession.h"
#include "platform/foundation/InMemorySecretStore.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/SampleSiteFixture.h"
#include "tools/devserver/SinaService.h"

class SinaTest : public testing_support::SampleSiteFixture {
  protected:
    void SetUp() override {
        platform::RunLoop::main().reset();
        platform::UserDefaults::setStandardUserDefaults(platform::UserDefaults::inMemory());
        platform::SecretStore::setShared(std::make_shared<platform::InMemorySecretStore>());
        SampleSiteFixture::SetUp();
        core::setCurrentSettings(settings());
    }

    void TearDown() override {
        SampleSiteFixture::TearDown();
        platform::RunLoop::main().runFor(0.05);
        core::setCurrentSettings({});
        platform::RunLoop::main().reset();
        platform::SecretStore::setShared(nullptr);
        platform::UserDefaults::setStandardUserDefaults(nullptr);
    }

    platform::Settings settings() const {
        platform::Settings s;
        s.district_base_url = baseUrl();
        s.sina_api_base_url = baseUrl();
        s.sina_old_api_base_url = baseUrl() + "/sina-old";
        s.sina_app_key = options().sinaAppKey;
        s.sina_redirect_url = baseUrl() + "/sina/callback";
        return s;
    }

    devserver::SinaService& sina() const { return site().sina(); }

    // A login: a token from the stand-in stored as the app stores it.
    std::string signIn() {
        std::string token = sina().issueToken();
        microblog::SinaSession::setAccessToken(token);
        return token;
    }

    bool waitUntil(const std::function<bool()>& done, double timeoutSeconds = 10) {
        return platform::RunLoop::main().runUntil(done, timeoutSeconds);
    }
    void settle(double seconds = 0.3) { platform::RunLoop::main().runFor(seconds); }
};
