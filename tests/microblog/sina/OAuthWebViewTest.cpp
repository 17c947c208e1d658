// The Sina login page: it signs out on open, loads the implicit-grant page, takes only a
// navigation of the page itself to the registered redirect address as the answer, stores the
// token in the secret store (never in the defaults file or the log) and the account id and
// expiry in the defaults, and leaves with "companyweibo" by its back button.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "microblog/sina/OAuthWebView.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "tests/microblog/sina/SinaTestFixture.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/HeadlessAppRun.h"
#include "tests/support/RecordingObserver.h"
#include "tests/support/StillUi.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using microblog::OAuthWebView;
using microblog::SinaSession::accessToken;

class LoginPageTest : public SinaTest {
  protected:
    void SetUp() override {
        testing_support::resetStillUi();
        SinaTest::SetUp();
        folder = std::make_unique<testing_support::TemporaryFolder>();
        defaultsPath = folder->path() + "/defaults.json";
        platform::UserDefaults::setStandardUserDefaults(
            platform::UserDefaults::withFile(defaultsPath));
        home = std::make_shared<platform::ViewController>();
        window = std::make_shared<platform::Window>();
        window->setRootViewController(home);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        page.reset();
        home.reset();
        window.reset();
        SinaTest::TearDown();
        testing_support::resetStillUi();
    }

    // Opens the page as the account timeline does: modally, inside a navigation controller.
    void open() {
        page = std::make_shared<OAuthWebView>();
        auto nav = std::make_shared<platform::NavigationController>(page);
        home->presentModalViewController(nav, true);
        ASSERT_TRUE(waitUntil([&] { return page->isViewLoaded() && page->webV(); }));
    }
    bool pageIsUp() const { return home->modalViewController() != nullptr; }

    std::string redirect() const { return settings().sina_redirect_url; }
    static platform::WebNavigation navigationTo(std::string url, bool mainFrame = true) {
        platform::WebNavigation n;
        n.request = platform::UrlRequest::requestWithUrl(std::move(url));
        n.mainFrame = mainFrame;
        return n;
    }
    std::string defaultsFile() const {
        std::ifstream in(defaultsPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::unique_ptr<testing_support::TemporaryFolder> folder;
    std::string defaultsPath;
    std::shared_ptr<platform::ViewController> home;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<OAuthWebView> page;
};

TEST_F(LoginPageTest, OpeningSignsOutAndLoadsTheImplicitGrantPage) {
    signIn();
    auto defaults = platform::UserDefaults::standardUserDefaults();
    defaults->setString("1", microblog::kSinaUserIDKey);
    defaults->setDate(1e10, microblog::kSinaExpirationDateKey);
    open();
    EXPECT_FALSE(accessToken());
    EXPECT_FALSE(defaults->stringForKey(microblog::kSinaUserIDKey));
    EXPECT_FALSE(defaults->dateForKey(microblog::kSinaExpirationDateKey));
    ASSERT_TRUE(waitUntil([&] { return requestLog().size() >= 1; }));
    auto request = requestLog().last();
    EXPECT_EQ(request->path, "/oauth2/authorize");
    EXPECT_EQ(request->query, (devserver::TextPairs{{"client_id", options().sinaAppKey},
                                                    {"response_type", "token"},
                                                    {"redirect_uri", redirect()},
                                                    {"display", "mobile"}}));
    EXPECT_EQ(page->webV()->frame(), platform::Rect(0, 0, 320, 436));
    ASSERT_TRUE(waitUntil([&] { return !page->webV()->isLoading(); }));
    settle(0.5);
    std::string shots = testing_support::districtBuildFolder() + "/screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(platform::Renderer::renderScreen().writePng(shots + "/sina-login.png").ok());
    page->backToFaController();  // leaving still leaves the user signed out
    EXPECT_FALSE(accessToken());
}

TEST_F(LoginPageTest, ASignInStoresTheTokenAndClosesThePage) {
    testing_support::ConsoleRecorder console;
    RecordingObserver observer({microblog::kDidGetTokenInWebView});
    sina().setInstantLogin(true);
    open();
    ASSERT_TRUE(waitUntil([&] { return observer.count() == 1; }));
    auto token = accessToken();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->size(), 32u);
    auto defaults = platform::UserDefaults::standardUserDefaults();
    EXPECT_EQ(defaults->stringForKey(microblog::kSinaUserIDKey), site().microblog().sina.login.key);
    double expected = platform::Date::now().timeIntervalSince1970() + 604800 - 3600;
    EXPECT_NEAR(*defaults->dateForKey(microblog::kSinaExpirationDateKey), expected, 30);
    EXPECT_FALSE(microblog::WeiBoMessageManager::isNeedToRefreshTheToken());
    EXPECT_TRUE(waitUntil([&] { return !pageIsUp(); }));
    EXPECT_EQ(defaultsFile().find(*token), std::string::npos);
    EXPECT_FALSE(console.contains(*token));
    EXPECT_FALSE(console.contains(options().sinaAppKey));
    // The callback page itself was never loaded.
    EXPECT_TRUE(requestLog().entriesForPath("/sina/callback").empty());
}

struct AddressCase {
    const char* name;
    std::function<std::string(const std::string& base, int port)> address;
    bool mainFrame;
    bool isAnswer;
};

class LoginAnswers : public LoginPageTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(LoginAnswers, OnlyTheRedirectAddressIsTheAnswer) {
    open();
    RecordingObserver observer({microblog::kDidGetTokenInWebView});
    std::string address = GetParam().address(baseUrl(), port());
    bool allowed = page->webViewShouldStartLoadWithRequest(
        *page->webV(), navigationTo(address, GetParam().mainFrame));
    EXPECT_EQ(allowed, !GetParam().isAnswer);
    EXPECT_EQ(accessToken().has_value(), GetParam().isAnswer);
    EXPECT_EQ(observer.count(), GetParam().isAnswer ? 1u : 0u);
}

const char* const kFragment = "#access_token=abc%2F1&expires_in=86400&uid=42";

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginAnswers,
    ::testing::Values(
        AddressCase{"exact", [](auto& b, int) { return b + "/sina/callback" + kFragment; }, true,
                    true},
        AddressCase{"upper_case_host",
                    [](auto&, int p) {
                        return "HTTP://127.0.0.1:" + std::to_string(p) + "/sina/callback" +
                               kFragment;
                    },
                    true, true},
        AddressCase{"subframe", [](auto& b, int) { return b + "/sina/callback" + kFragment; },
                    false, false},
        AddressCase{"other_port",
                    [](auto&, int p) {
                        return "http://127.0.0.1:" + std::to_string(p + 1) + "/sina/callback" +
                               kFragment;
                    },
                    true, false},
        AddressCase{"other_path", [](auto& b, int) { return b + "/sina/callback2" + kFragment; },
                    true, false},
        AddressCase{"path_prefix", [](auto& b, int) { return b + "/sina/" + kFragment; }, true,
                    false},
        AddressCase{"other_host",
                    [](auto&, int p) {
                        return "http://evil.example:" + std::to_string(p) + "/sina/callback" +
                               kFragment;
                    },
                    true, false},
        AddressCase{"user_info",
                    [](auto&, int p) {
                        return "http://127.0.0.1:" + std::to_string(p) +
                               "@evil.example/sina/callback" + kFragment;
                    },
                    true, false},
        AddressCase{"https",
                    [](auto&, int p) {
                        return "https://127.0.0.1:" + std::to_string(p) + "/sina/callback" +
                               kFragment;
                    },
                    true, false},
        AddressCase{"fragment_on_another_page",
                    [](auto& b, int) { return b + "/oauth2/authorize" + kFragment; }, true, false},
        AddressCase{"no_fragment", [](auto& b, int) { return b + "/sina/callback?access_token=x"; },
                    true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginPageTest, TheFragmentIsReadExactly) {
    open();
    page->dialogDidSucceed(baseUrl() +
                           "/sina/callback#xaccess_token=bad&access_token=a%2Fb%E9%AB%98&uid=7");
    EXPECT_EQ(accessToken(), "a/b高");
    EXPECT_EQ(
        platform::UserDefaults::standardUserDefaults()->stringForKey(microblog::kSinaUserIDKey),
        "7");
}

struct ExpiryCase {
    const char* fragment;
    std::optional<double> offset;  // expected date minus now
};

class LoginExpiry : public LoginPageTest, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(LoginExpiry, StoresTheLifetimeLessAnHour) {
    open();
    page->dialogDidSucceed(baseUrl() + "/sina/callback#access_token=t" + GetParam().fragment);
    auto date = platform::UserDefaults::standardUserDefaults()->dateForKey(
        microblog::kSinaExpirationDateKey);
    ASSERT_EQ(date.has_value(), GetParam().offset.has_value());
    if (date) {
        EXPECT_NEAR(*date - platform::Date::now().timeIntervalSince1970(), *GetParam().offset, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoginExpiry,
                         ::testing::Values(ExpiryCase{"&expires_in=86400", 82800.0},
                                           ExpiryCase{"&expires_in=3600", std::nullopt},
                                           ExpiryCase{"", std::nullopt},
                                           ExpiryCase{"&expires_in=1800", -1800.0}));

TEST_F(LoginPageTest, ARefusalStoresNothingAndTheBackButtonLeaves) {
    testing_support::ConsoleRecorder console;
    RecordingObserver observer({microblog::kDidGetTokenInWebView, microblog::kCompanyweibo});
    open();
    EXPECT_FALSE(page->webViewShouldStartLoadWithRequest(
        *page->webV(),
        navigationTo(redirect() + "#error_uri=%2Foauth2%2Fauthorize&error=access_denied"
                                  "&error_code=21330")));
    EXPECT_TRUE(console.contains("Oauth canceled"));
    EXPECT_FALSE(accessToken());
    EXPECT_EQ(observer.count(), 0u);
    EXPECT_TRUE(pageIsUp());
    page->viewWillAppear(false);
    auto back = std::dynamic_pointer_cast<platform::Button>(
        page->navigationItem()->leftBarButtonItem()->customView());
    ASSERT_TRUE(back);
    back->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    EXPECT_EQ(observer.count(microblog::kCompanyweibo), 1u);
    EXPECT_TRUE(waitUntil([&] { return !pageIsUp(); }));
}

}  // namespace
