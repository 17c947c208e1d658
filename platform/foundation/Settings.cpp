/*
 * Loads the settings file into a Settings value, driven by one table that pairs each required key
 * with its field, its format and whether it is secret. loadSettings() reads the text and hands it
 * to parseSettings(), which passes the table's rows through readKey(), then treats the two
 * optional keys by hand and finally reports names it does not know. The first bad key ends the
 * load with a Failure, so a caller never gets a half-filled Settings. The same table answers which
 * values the console has to mask.
 */
#include "platform/foundation/Settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"

namespace platform {

namespace {

enum class Kind { Url, TenDigits, Text };
enum class Secret { Yes, No };

// One row of the table. The member pointer lets a single loop write, and secretValues() read, a
// different field per row.
struct Key {
    const char* name;
    std::string Settings::*field;
    Kind kind;
    Secret secret;
};

// A new required setting needs a row here as well as its field: without the row it is neither read
// nor masked, and its key is reported as unknown. Row order also decides which of several bad keys
// is named in the failure.
constexpr Key kKeys[] = {
    {"district_base_url", &Settings::district_base_url, Kind::Url, Secret::No},
    {"district_sig", &Settings::district_sig, Kind::TenDigits, Secret::Yes},
    {"district_app_key", &Settings::district_app_key, Kind::TenDigits, Secret::Yes},
    {"dev_server_default", &Settings::dev_server_default, Kind::Url, Secret::No},
    {"weather_base_url", &Settings::weather_base_url, Kind::Url, Secret::No},
    {"weather_city_code", &Settings::weather_city_code, Kind::Text, Secret::No},
    {"video_base_url", &Settings::video_base_url, Kind::Url, Secret::No},
    {"forum_site_url", &Settings::forum_site_url, Kind::Url, Secret::No},
    {"forum_login_base_url", &Settings::forum_login_base_url, Kind::Url, Secret::No},
    {"forum_account_username", &Settings::forum_account_username, Kind::Text, Secret::No},
    {"forum_account_password", &Settings::forum_account_password, Kind::Text, Secret::Yes},
    {"tencent_app_key", &Settings::tencent_app_key, Kind::Text, Secret::Yes},
    {"tencent_app_secret", &Settings::tencent_app_secret, Kind::Text, Secret::Yes},
    {"tencent_redirect_url", &Settings::tencent_redirect_url, Kind::Url, Secret::No},
    {"tencent_api_base_url", &Settings::tencent_api_base_url, Kind::Url, Secret::No},
    {"tencent_fixed_account_name", &Settings::tencent_fixed_account_name, Kind::Text, Secret::No},
    {"sina_app_key", &Settings::sina_app_key, Kind::Text, Secret::Yes},
    {"sina_redirect_url", &Settings::sina_redirect_url, Kind::Url, Secret::No},
    {"sina_api_base_url", &Settings::sina_api_base_url, Kind::Url, Secret::No},
    {"sina_old_api_base_url", &Settings::sina_old_api_base_url, Kind::Url, Secret::No},
    {"data_source_site_name", &Settings::data_source_site_name, Kind::Text, Secret::No},
    {"data_source_host", &Settings::data_source_host, Kind::Text, Secret::No},
};

// The optional keys stay out of kKeys because a missing row there fails the load; isKnownKey() has
// to name them separately.
constexpr const char* kCaFile = "ca_file";
constexpr const char* kCompanyBlogTitle = "company_blog_title";

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the cast.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

bool isDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An absolute http or https address with a host (and a port of 1-65535 if one is given).
bool isHttpUrl(std::string_view url) {
    // Refuses spaces, control characters and DEL anywhere in the address. Bytes from 0x80 up pass,
    // since the cast keeps them from comparing as negative.
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return false;
    }
    std::string_view rest;
    if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else {
        return false;
    }
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    bool hasPort = false;
    // A bracketed IPv6 host contains colons itself, so its port is looked for after the closing
    // bracket. "[::1]:8080" has the bracket at index 4, giving host "[::1]" and port "8080"; a
    // close at index 1 would be an empty "[]".
    if (authority.starts_with('[')) {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos || close == 1)
            return false;
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return false;
            hasPort = true;
            port = after.substr(1);
        }
    } else if (std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        // Splits at the first colon, so any further one lands in the port and fails the digit
        // test: "a:1:2" gives port "1:2".
        host = authority.substr(0, colon);
        hasPort = true;
        port = authority.substr(colon + 1);
    }
    if (host.empty())
        return false;
    if (hasPort) {
        // The limit of five digits must come before std::stoi, which throws on a number too big
        // for int; here it sees 99999 at most.
        if (!isDigits(port) || port.size() > 5)
            return false;
        int number = std::stoi(std::string(port));
        if (number < 1 || number > 65535)
            return false;
    }
    return true;
}

Failure keyFailure(std::string_view origin, const char* key, std::string_view problem) {
    return Failure{std::string(origin) + ": \"" + key + "\" " + std::string(problem)};
}

// Checks one row in the order presence, type, format, and writes the field last, so a failed key
// leaves its field as it was. The messages name the key and the rule but not the value, which may
// be a secret.
Status readKey(const Dictionary& object, const Key& key, Settings& settings,
               std::string_view origin) {
    if (!object.contains(key.name)) {
        return Failure{std::string(origin) + ": missing key \"" + key.name + "\""};
    }
    const Value& value = object[key.name];
    if (!value.isText())
        return keyFailure(origin, key.name, "must be a text");
    const std::string& text = value.text();
    switch (key.kind) {
        case Kind::Url:
            if (!isHttpUrl(text)) {
                return keyFailure(origin, key.name, "must be an http or https address with a host");
            }
            break;
        case Kind::TenDigits:
            // The value stays text, so leading zeros count and survive: "0012345678" is accepted
            // and stored with all ten digits.
            if (text.size() != 10 || !isDigits(text)) {
                return keyFailure(origin, key.name, "must be exactly 10 decimal digits");
            }
            break;
        case Kind::Text:
            if (text.empty())
                return keyFailure(origin, key.name, "must not be empty");
            break;
    }
    settings.*key.field = text;
    return Status::success();
}

bool isKnownKey(std::string_view name) {
    if (name == kCaFile || name == kCompanyBlogTitle)
        return true;
    return std::any_of(std::begin(kKeys), std::end(kKeys),
                       [&](const Key& key) { return name == key.name; });
}

}  // namespace

// Returns copies in table order. Empty fields, as in a default-constructed Settings, are skipped
// because an empty string is nothing to mask.
std::vector<std::string> Settings::secretValues() const {
    std::vector<std::string> values;
    for (const Key& key : kKeys) {
        if (key.secret == Secret::Yes && !(this->*key.field).empty()) {
            values.push_back(this->*key.field);
        }
    }
    return values;
}

void Settings::maskSecretsInConsole() const {
    // Moving is fine here: the strings are copies owned by the temporary vector, not the fields of
    // this object.
    for (std::string& value : secretValues())
        addConsoleSecret(std::move(value));
}

Result<Settings> parseSettings(std::string_view json, std::string_view origin) {
    JsonParseResult parsed = parseJson(json);
    if (!parsed.ok())
        return Failure{std::string(origin) + ": not JSON (" + parsed.error + ")"};
    if (!parsed.value.isDictionary()) {
        return Failure{std::string(origin) + ": must hold a JSON object"};
    }
    const Dictionary& object = parsed.value.dictionary();
    Settings settings;
    for (const Key& key : kKeys) {
        // Stops at the first failing row; the partly filled local Settings is dropped with the
        // return.
        if (Status status = readKey(object, key, settings, origin); !status) {
            return Failure{status.error()};
        }
    }
    // Absent is allowed, but a key that is present with a wrong type or an empty text fails the
    // load instead of counting as absent.
    if (object.contains(kCaFile)) {
        const Value& value = object[kCaFile];
        if (!value.isText() || value.text().empty()) {
            return keyFailure(origin, kCaFile, "must be the path of a CA bundle");
        }
        // Checks that the file exists at load time, so a mistyped path shows up at start-up; its
        // contents are not looked at here.
        if (!fileExists(value.text())) {
            return keyFailure(origin, kCaFile, "names no file: " + value.text());
        }
        settings.ca_file = value.text();
    }
    if (object.contains(kCompanyBlogTitle)) {
        const Value& value = object[kCompanyBlogTitle];
        if (!value.isText() || value.text().empty())
            return keyFailure(origin, kCompanyBlogTitle, "must be a non-empty text");
        settings.company_blog_title = value.text();
    }
    // Reached after every known key has passed, so a misspelt required key shows up as a missing
    // key first and this loop does not run.
    for (const std::string& name : object.keys()) {
        if (!isKnownKey(name)) {
            console(std::string(origin) + ": unknown key \"" + name + "\" ignored");
        }
    }
    return settings;
}

Result<Settings> loadSettings(const std::string& path) {
    Result<std::string> contents = readFile(path);
    if (!contents)
        return Failure{"settings: " + contents.error()};
    struct stat st;
    // The check only warns. Mode 0640 sets the group read bit and is reported, 0600 is not, and
    // when stat() itself fails the warning is skipped and the load goes on.
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        console("settings: " + path +
                " holds keys and a password but is readable by group or others "
                "(chmod 600 it)");
    }
    // The path becomes the origin, so each message from parsing starts with the file it is about.
    return parseSettings(*contents, path);
}

std::string settingsPath(const std::optional<std::string>& fromCommandLine) {
    // A path from the command line is returned unchecked; a missing file surfaces later, as the
    // read failure in loadSettings().
    if (fromCommandLine)
        return *fromCommandLine;
    return AppFolders::current().defaultSettingsPath();
}

}  // namespace platform
