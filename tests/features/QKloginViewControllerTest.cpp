// The forum login against the local forum server: the login request with the fixed account
// before the entered values and a new device id per attempt, the stored forum user, the answers
// that are no login, the empty-form alert, and a password that reaches neither the console nor
// the user defaults.

#include "features/forum/QKloginViewController.h"

#include <regex>

#include "core/net/ErrorSink.h"
#include "core/ui/kit/AlertMessage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "tests/features/FeatureScreenFixture.h"
#include "tests/support/ConsoleRecorder.h"

namespace {

using namespace platform;
using features::QKloginViewController;

// Serves both for counting logged attempts and for the route one test replaces, so the two can't
// drift apart.
constexpr const char* kLogin = "/DZ7.2/SelectMessage/Login.ashx";

// Every test starts on the login form with nothing typed. The helpers drive it through taps and
// application text input, and the checks read the server's request log, the alert record and the
// user defaults.
class ForumLoginTest : public featuretest::FeatureScreenTest {
  protected:
    // The settings point at the local server before the controller is created, so it finds them
    // whenever it reads them. The base class comes first because `server` is used right after it.
    void SetUp() override {
        FeatureScreenTest::SetUp();
        core::installAlertErrorSink();
        Settings settings = core::currentSettings();
        settings.forum_login_base_url = server->baseUrl();
        settings.forum_site_url = server->baseUrl() + "/forum/";
        // The fixed account comes from the default sample options, the same source that the
        // expected query values are taken from.
        settings.forum_account_username = devserver::SampleSiteOptions().forumAccountUsername;
        settings.forum_account_password = devserver::SampleSiteOptions().forumAccountPassword;
        core::setCurrentSettings(settings);
        // The sample data is loaded here only to learn a real forum user; `member` is a copy, so
        // it outlives this local. A failed assertion ends SetUp and gtest skips the test body, but
        // TearDown still runs.
        auto site = devserver::SampleSite::load(options());
        ASSERT_TRUE(site);
        ASSERT_FALSE((*site)->data().forumUsers().empty());
        member = (*site)->data().forumUsers().front();
        login = std::make_shared<QKloginViewController>();
        showRoot(login);
        settle();
    }
    // The sink is installed outside the fixture object, so it has to be emptied here or it would
    // carry over into later tests.
    void TearDown() override {
        login.reset();
        core::setErrorSink({});
        FeatureScreenTest::TearDown();
    }
    static devserver::SampleSiteOptions options() {
        devserver::SampleSiteOptions o;
        o.dataDir = testing_support::sampleDataFolder();
        return o;
    }
    void dismissAlerts() {
        // Closing one alert can leave another showing, as after a failed login that raises two, so
        // the loop runs until none is visible.
        while (auto alert = AlertView::visibleAlert()) {
            alert->dismissWithClickedButtonIndex(0, false);
            settle(0.5);
        }
    }
    // The text goes to the application, not to `field`, so the tap must first have given the field
    // the focus. An alert still showing could take that tap, hence the dismissal before it.
    void type(const std::shared_ptr<TextField>& field, const std::string& text) {
        dismissAlerts();
        tapAt(centreOf(*field));
        settle(0.3);
        app().insertText(text);
    }
    std::vector<devserver::Request> attempts() { return log().entriesForPath(kLogin); }
    // Taps the login button (once the alerts shown before are gone); waits for the answer
    // when a request goes out.
    void tapLogin(bool expectRequest = true) {
        dismissAlerts();
        // Counted before the tap, so that a second attempt in the same test waits for its own
        // request and isn't satisfied by the first one.
        std::size_t before = attempts().size();
        tapAt(centreOf(*login->titleBar().action));
        if (expectRequest) {
            // A failed ASSERT here leaves only this helper; the calling test goes on.
            ASSERT_TRUE(waitUntil([&] { return attempts().size() > before; }));
        }
        // The condition is never true, so this is a plain wait of 0.2 seconds. It gives the answer
        // time to arrive, and with `expectRequest` false it gives an unwanted request time to show
        // up in the log.
        waitUntil([] { return false; }, 0.2);
        settle(0.5);
    }
    // Reads the record of alerts shown, which keeps dismissed ones too. Messages therefore add up
    // over a test until `AlertView::resetAlerts()`.
    std::vector<std::string> alerts() {
        std::vector<std::string> messages;
        for (const auto& record : AlertView::shownAlerts())
            messages.push_back(record.message);
        return messages;
    }
    // The login query repeats `username` and `userpassword`, so a lookup of one value isn't
    // enough. This returns all values of a key in the order sent, or an empty list.
    static std::vector<std::string> values(const devserver::Request& request,
                                           const std::string& key) {
        std::vector<std::string> found;
        for (const auto& [name, value] : request.query)
            if (name == key)
                found.push_back(value);
        return found;
    }

    devserver::ForumUser member;
    std::shared_ptr<QKloginViewController> login;
};

TEST_F(ForumLoginTest, TheFormShowsTheForumSite) {
    EXPECT_EQ(login->titleBar().bar.title->text(), "登陆");
    EXPECT_EQ(login->userField()->tag(), 100);
    EXPECT_EQ(login->passwordField()->tag(), 101);
    EXPECT_TRUE(login->passwordField()->isSecureTextEntry());
    // The setting ends in "/forum/" and the label shows it without the last slash.
    EXPECT_EQ(login->siteLabel()->text(), server->baseUrl() + "/forum");
}

TEST_F(ForumLoginTest, ASuccessfulLoginStoresTheForumUserAndNoPassword) {
    // Created before the typing, so it covers the whole attempt.
    testing_support::ConsoleRecorder console;
    type(login->userField(), member.username);
    type(login->passwordField(), member.password);  // still being typed when the button is hit
    tapLogin();
    auto sent = attempts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // The body is an empty object; the account and the entered values travel in the query.
    EXPECT_EQ(sent[0].body, "{}");
    EXPECT_EQ(sent[0].queryValue("method"), "login");
    // Order matters here: the fixed account first, the entered name second.
    EXPECT_EQ(values(sent[0], "username"),
              (std::vector<std::string>{options().forumAccountUsername, member.username}));
    EXPECT_EQ(values(sent[0], "userpassword"),
              (std::vector<std::string>{options().forumAccountPassword, member.password}));
    std::vector<std::string> keys;
    for (const auto& [name, value] : sent[0].query)
        keys.push_back(name);
    // Comparing the whole list checks the order of the parameters and also that no further one is
    // sent.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"sig", "app_key", "method", "username", "userpassword",
                                        "username", "userpassword", "deviceid"}));
    const std::string device = sent[0].queryValue("deviceid");
    // Groups of 8, 4, 4, 4 and 12 upper-case hex digits. `regex_match` needs the whole string to
    // fit, so extra characters would fail.
    EXPECT_TRUE(std::regex_match(device, std::regex("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}")))
        << device;
    EXPECT_EQ(device, login->deviceId());

    EXPECT_EQ(alerts(), std::vector<std::string>{"登陆成功"});
    auto defaults = UserDefaults::standardUserDefaults();
    EXPECT_EQ(defaults->stringForKey("author"), member.username);
    EXPECT_EQ(defaults->stringForKey("authorid"), member.uid);
    EXPECT_EQ(nav->topViewController(), login);
    // Neither password is on the console or among the defaults.
    EXPECT_TRUE(console.contains("Login.ashx"));
    // These absence checks mean something only because the line above proves that the recorder did
    // catch the request.
    EXPECT_FALSE(console.contains(member.password));
    EXPECT_FALSE(console.contains(options().forumAccountPassword));
    // The whole dictionary is turned into text, so the password would be found under whatever key
    // it was stored.
    const std::string stored = Value(defaults->dictionaryRepresentation()).description();
    EXPECT_EQ(stored.find(member.password), std::string::npos);

    // Each attempt carries a new device id.
    tapLogin();
    // `sent` is a copy of the log and must be read again to see the second attempt.
    sent = attempts();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[1].queryValue("deviceid"), device);
}

// Sent unescaped, "&x=1" would become a parameter of its own and "+" could be read as a space. The
// values must come back unchanged and no parameter `x` may appear.
TEST_F(ForumLoginTest, ValuesReachTheServerAsTyped) {
    type(login->userField(), "王 五&x=1");
    type(login->passwordField(), "p+w%d");
    tapLogin();
    auto sent = attempts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(values(sent[0], "username").back(), "王 五&x=1");
    EXPECT_EQ(values(sent[0], "userpassword").back(), "p+w%d");
    EXPECT_FALSE(sent[0].hasQuery("x"));
    // No forum user has these values. A refusal raises two alerts in this order, while an answer
    // with error 0 but no usable user raises just the second, as the next test shows.
    EXPECT_EQ(alerts(), (std::vector<std::string>{"用户名或密码错误", "登录失败，请重新登陆"}));
}

TEST_F(ForumLoginTest, AnswersWithoutTheUserAreNoLogin) {
    auto defaults = UserDefaults::standardUserDefaults();
    // Values from an earlier login, so that both overwriting and clearing them would be noticed.
    defaults->setString("earlier", "author");
    defaults->setString("7", "authorid");
    std::string answer;
    // `answer` is captured by reference: the route is set once, and each round changes what it
    // serves by assigning the string.
    server->route("POST", kLogin, [&answer](const devserver::Request&, devserver::Response& r) {
        r.setJson(answer);
    });
    // In turn: no uid, no username, an array where the user object belongs, and a null username
    // beside a valid uid.
    const char* answers[] = {
        R"({"error":0,"errormsg":"","datas":{"username":"zhang"}})",
        R"({"error":0,"errormsg":"","datas":{"uid":"12"}})",
        R"({"error":0,"errormsg":"","datas":[]})",
        R"({"error":0,"errormsg":"","datas":{"username":null,"uid":"12"}})",
    };
    // Typed once for all rounds; the fields keep their text after a failed login.
    type(login->userField(), "zhang");
    type(login->passwordField(), "secret");
    for (const char* body : answers) {
        SCOPED_TRACE(body);
        // Without this the messages of earlier rounds would still be in the list.
        AlertView::resetAlerts();
        answer = body;
        tapLogin();
        EXPECT_EQ(alerts(), std::vector<std::string>{"登录失败，请重新登陆"});
        EXPECT_EQ(defaults->stringForKey("author"), "earlier");
        EXPECT_EQ(defaults->stringForKey("authorid"), "7");
    }
}

TEST_F(ForumLoginTest, AnEmptyFieldAlertsAndSendsNothing) {
    tapLogin(false);
    EXPECT_EQ(alerts(), std::vector<std::string>{"请输入完成登陆信息"});
    // A user name typed and then erased.
    type(login->userField(), "a");
    // Removes the only character, so the field has been edited but is empty again.
    app().deleteBackward();
    type(login->passwordField(), "secret");
    tapLogin(false);
    // One message per tap: the first was dismissed by `type()` but stays in the record.
    EXPECT_EQ(alerts(), (std::vector<std::string>{"请输入完成登陆信息", "请输入完成登陆信息"}));
    EXPECT_TRUE(attempts().empty());
}

}  // namespace
