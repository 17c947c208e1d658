/*
 * Checks how settings text becomes a Settings value, and what is said when it does not. Most tests
 * start from validSettings, change or drop one key, turn the dictionary into JSON and pass it to
 * parseSettings, so a failure can be traced to that one change. The rest use real files to cover
 * loadSettings, its permission warning and the default path. ConsoleRecorder captures the console
 * output for the tests that concern warnings and masking.
 */
#include "platform/foundation/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/TemporaryFolder.h"

using namespace platform;
using testing_support::TemporaryFolder;

namespace {

// Holds the required keys and leaves out the two optional ones, ca_file and company_blog_title.
// EachMissingKeyIsNamed walks these keys and expects an error for each, so an optional key added
// here would make that test fail.
Dictionary validSettings() {
    return Dictionary{
        {"district_base_url", "http://127.0.0.1:8123/district"},
        {"district_sig", "0123456789"},
        {"district_app_key", "9876543210"},
        {"dev_server_default", "http://192.168.1.20:8080/appms"},
        {"weather_base_url", "http://weather.test"},
        {"weather_city_code", "101010100"},
        {"video_base_url", "https://video.test/v"},
        {"forum_site_url", "http://forum.test/"},
        {"forum_login_base_url", "http://forum.test/login"},
        {"forum_account_username", "guest"},
        {"forum_account_password", "forum-pass"},
        {"tencent_app_key", "801234567"},
        {"tencent_app_secret", "0123456789abcdef0123456789abcdef"},
        {"tencent_redirect_url", "http://redirect.test/tencent"},
        {"tencent_api_base_url", "https://open.tencent.test/api"},
        {"tencent_fixed_account_name", "district"},
        {"sina_app_key", "1234567"},
        {"sina_redirect_url", "https://redirect.test/sina"},
        {"sina_api_base_url", "https://api.sina.test/2"},
        {"sina_old_api_base_url", "http://api.sina.test"},
        {"data_source_site_name", "人才网"},
        {"data_source_host", "talent.test"},
    };
}

// Dereferences the result unchecked, so the dictionary must hold nothing that JSON cannot express.
std::string json(const Dictionary& d) {
    return *writeJson(Value(d));
}

}  // namespace

TEST(Settings, AValidFileFillsEveryField) {
    Result<Settings> settings = parseSettings(json(validSettings()));
    ASSERT_TRUE(settings) << settings.error();
    EXPECT_EQ(settings->district_base_url, "http://127.0.0.1:8123/district");
    EXPECT_EQ(settings->district_sig, "0123456789");
    EXPECT_EQ(settings->weather_city_code, "101010100");
    EXPECT_EQ(settings->data_source_site_name, "人才网");
    EXPECT_EQ(settings->sina_old_api_base_url, "http://api.sina.test");
    // An absent ca_file stays unset, while an absent company_blog_title gets the default text
    // expected below.
    EXPECT_FALSE(settings->ca_file);
    EXPECT_EQ(settings->company_blog_title, "企业微博");
    Dictionary named = validSettings();
    named.set("company_blog_title", "云溪科技有限公司");
    EXPECT_EQ(parseSettings(json(named))->company_blog_title, "云溪科技有限公司");
}

TEST(Settings, EachMissingKeyIsNamed) {
    for (const std::string& key : validSettings().keys()) {
        // A new copy on each pass means exactly one key is missing, so the error can name no
        // other.
        Dictionary d = validSettings();
        d.remove(key);
        // The second argument is the name put in front of error messages; no file called s.json is
        // read.
        Result<Settings> settings = parseSettings(json(d), "s.json");
        ASSERT_FALSE(settings) << key;
        EXPECT_EQ(settings.error(), "s.json: missing key \"" + key + "\"");
    }
}

// Each case spoils one value and expects the whole message, built from file name, key and problem.
// The type is checked before the content: the number 1234567890 has ten digits, yet it is refused
// as "must be a text", not for its digits. Nine digits, eleven digits, a letter, a leading space
// and full-width digits all give the digits message. For ca_file, an empty text and a path that
// names no file give different messages.
TEST(Settings, EachMalformedValueIsNamed) {
    const char* url = "must be an http or https address with a host";
    const char* digits = "must be exactly 10 decimal digits";
    struct Case {
        const char* key;
        // A Value rather than a text, so that numbers, null, lists and booleans can stand where a
        // text belongs.
        Value value;
        std::string problem;
    } cases[] = {
        {"district_base_url", "ftp://host/x", url},
        {"district_base_url", "127.0.0.1:8123", url},
        {"district_base_url", "http://", url},
        {"district_base_url", "http:///path", url},
        {"district_base_url", "http://:80/", url},
        {"district_base_url", "http://host:port/", url},
        {"district_base_url", "http://host:70000/", url},
        {"district_base_url", "http://ho st/", url},
        {"district_base_url", "http://user@/x", url},
        {"dev_server_default", "", url},
        {"weather_base_url", "weather.test", url},
        {"video_base_url", "javascript:alert(1)", url},
        {"forum_site_url", "file:///etc/passwd", url},
        {"forum_login_base_url", "https//x", url},
        {"tencent_redirect_url", " http://x", url},
        {"tencent_api_base_url", "http://[::1", url},
        {"sina_redirect_url", "mailto:a@b", url},
        {"sina_api_base_url", "//api.sina.test", url},
        {"sina_old_api_base_url", "http://x\n", url},
        {"district_sig", "123456789", digits},
        {"district_sig", "01234567890", digits},
        {"district_sig", "012345678a", digits},
        {"district_sig", " 123456789", digits},
        {"district_app_key", "１２３４５６７８９０", digits},  // full-width digits
        {"district_app_key", "-123456789", digits},
        {"district_sig", 1234567890, "must be a text"},
        {"weather_city_code", 101010100, "must be a text"},
        {"weather_city_code", "", "must not be empty"},
        {"forum_account_password", Value::null(), "must be a text"},
        {"tencent_app_secret", Value(List{}), "must be a text"},
        {"data_source_host", true, "must be a text"},
        {"ca_file", "", "must be the path of a CA bundle"},
        {"ca_file", 3, "must be the path of a CA bundle"},
        {"ca_file", "/no/such/ca.pem", "names no file: /no/such/ca.pem"},
        {"company_blog_title", "", "must be a non-empty text"},
        {"company_blog_title", 5, "must be a non-empty text"},
    };
    for (const Case& c : cases) {
        Dictionary d = validSettings();
        // Replaces the value of a required key, or adds the key when it is one of the two optional
        // ones.
        d.set(c.key, c.value);
        Result<Settings> settings = parseSettings(json(d), "s.json");
        ASSERT_FALSE(settings) << c.key << " = " << c.value.description();
        EXPECT_EQ(settings.error(), "s.json: \"" + std::string(c.key) + "\" " + c.problem);
    }
}

// The accepted side of the address rule: the scheme may be in capitals, the port may go up to
// 65535 (70000 is refused above), an IPv6 host stands in brackets, and a query may follow the host
// without any path.
TEST(Settings, AddressesWithPortsUserInfoAndIpv6AreAccepted) {
    for (const char* address : {"HTTPS://Host.Test", "http://h:1", "http://h:65535/p?q#f",
                                "http://user:pw@h/x", "http://[::1]:8080/x", "http://h?x=1"}) {
        Dictionary d = validSettings();
        d.set("district_base_url", address);
        EXPECT_TRUE(parseSettings(json(d))) << address;
    }
}

// Separates text that does not parse from text that parses to the wrong kind. An empty text
// belongs to the first group; null, a list and a quoted text are valid JSON and belong to the
// second.
TEST(Settings, NotJsonOrNotAnObject) {
    struct Case {
        const char* text;
        const char* prefix;
    } cases[] = {
        {"", "s.json: not JSON ("},
        {"{\"district_sig\": ", "s.json: not JSON ("},
        {"district_sig=1", "s.json: not JSON ("},
        {"[]", "s.json: must hold a JSON object"},
        {"\"text\"", "s.json: must hold a JSON object"},
        {"null", "s.json: must hold a JSON object"},
    };
    for (const Case& c : cases) {
        Result<Settings> settings = parseSettings(c.text, "s.json");
        ASSERT_FALSE(settings) << c.text;
        // rfind with position 0 can match nowhere but at the start, so this is a starts-with test.
        // The parser's own detail after the parenthesis is not pinned down.
        EXPECT_EQ(settings.error().rfind(c.prefix, 0), 0u) << settings.error();
    }
}

TEST(Settings, CaFileIsTakenWhenItExists) {
    TemporaryFolder folder;
    // The file holds no more than a header line and is still accepted, so parsing does not require
    // a complete certificate.
    ASSERT_TRUE(writeFileAtomically(folder / "ca.pem", "-----BEGIN CERTIFICATE-----\n"));
    Dictionary d = validSettings();
    d.set("ca_file", folder / "ca.pem");
    Result<Settings> settings = parseSettings(json(d));
    ASSERT_TRUE(settings) << settings.error();
    EXPECT_EQ(settings->ca_file, folder / "ca.pem");
}

TEST(Settings, SecretValuesAreTheKeysSecretPasswordSigAndAppKey) {
    Settings settings = *parseSettings(json(validSettings()));
    std::vector<std::string> secrets = settings.secretValues();
    // Sorted so that the test does not depend on the order in which secretValues lists them.
    std::sort(secrets.begin(), secrets.end());
    std::vector<std::string> expected = {"0123456789", "0123456789abcdef0123456789abcdef",
                                         "1234567",    "801234567",
                                         "9876543210", "forum-pass"};
    EXPECT_EQ(secrets, expected);

    testing_support::ConsoleRecorder recorder;
    // Registers the secrets with the console, so it has to come before the line that is to be
    // masked.
    settings.maskSecretsInConsole();
    platform::console("login?user=guest&pass=forum-pass&secret=0123456789abcdef0123456789abcdef");
    EXPECT_EQ(recorder.text().find("forum-pass"), std::string::npos) << recorder.text();
    // The secret is this run of sixteen characters twice over, so the search also catches a secret
    // that was masked only in part.
    EXPECT_EQ(recorder.text().find("0123456789abcdef"), std::string::npos) << recorder.text();
    // The account name is not a secret and must stay readable.
    EXPECT_NE(recorder.text().find("guest"), std::string::npos);
    // The registered secrets belong to the console, not to the settings object, and would
    // otherwise go on masking the output of later tests.
    removeAllConsoleSecrets();
}

TEST(Settings, LoadReadsTheFileAndWarnsWhenOthersCanReadIt) {
    TemporaryFolder folder;
    const std::string path = folder / "settings.json";
    // Mode 0600 gives access to the owner alone, the state in which loading must print nothing.
    ASSERT_TRUE(writeFileAtomically(path, json(validSettings()), 0600));
    {
        testing_support::ConsoleRecorder console;
        EXPECT_TRUE(loadSettings(path));
        EXPECT_EQ(console.text(), "");
    }
    // 0644 adds read permission for group and others. Loading still succeeds; the difference is a
    // warning, which names the path but must not quote the contents.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    testing_support::ConsoleRecorder console;
    EXPECT_TRUE(loadSettings(path));
    std::string warning = console.text();
    EXPECT_NE(warning.find("readable by group or others"), std::string::npos) << warning;
    EXPECT_NE(warning.find(path), std::string::npos) << warning;
    EXPECT_EQ(warning.find("forum-pass"), std::string::npos) << "no secret in the warning";
}

TEST(Settings, LoadFailuresNameTheFile) {
    TemporaryFolder folder;
    Result<Settings> missing = loadSettings(folder / "none.json");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find(folder / "none.json"), std::string::npos) << missing.error();

    Dictionary d = validSettings();
    d.remove("sina_app_key");
    ASSERT_TRUE(writeFileAtomically(folder / "s.json", json(d), 0600));
    Result<Settings> incomplete = loadSettings(folder / "s.json");
    ASSERT_FALSE(incomplete);
    // The same message as from parseSettings, with the full path as the name in front.
    EXPECT_EQ(incomplete.error(), folder / "s.json" + ": missing key \"sina_app_key\"");
}

TEST(Settings, UnknownKeysAreWarnedAboutAndIgnored) {
    Dictionary d = validSettings();
    // Written with a hyphen, so it is not the known key ca_file. Were it taken for that key,
    // parsing would fail on a path that names no file; instead it succeeds with a warning.
    d.set("ca-file", "/x.pem");
    testing_support::ConsoleRecorder console;
    EXPECT_TRUE(parseSettings(json(d), "s.json"));
    EXPECT_TRUE(console.contains("s.json: unknown key \"ca-file\" ignored")) << console.text();
}

TEST(Settings, PathFromTheCommandLineElseTheConfigFolder) {
    TemporaryFolder root;
    AppFolders::setCurrent(AppFolders::underRoot(root.path()));
    // A path from the command line is returned as given and takes precedence over the config
    // folder.
    EXPECT_EQ(settingsPath(std::string("/given.json")), "/given.json");
    EXPECT_EQ(settingsPath(std::nullopt), root / "Config/settings.json");
}
