#pragma once
// The app's settings: addresses, fixed query values, microblog keys and the fixed forum
// account, read from one JSON object file at start-up (`--settings FILE`, else
// <config>/settings.json). Every key is required except `ca_file` and `company_blog_title` (the
// fixed company name that titles the company blog screen, "企业微博" unless set); a missing or
// malformed key fails the load with a message that names the key. Keys are named exactly as in
// the file.

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Result.h"

namespace platform {

struct Settings {
    std::string district_base_url;
    std::string district_sig;      // 10 decimal digits
    std::string district_app_key;  // 10 decimal digits
    std::string dev_server_default;
    std::string weather_base_url;
    std::string weather_city_code;
    std::string video_base_url;
    std::string forum_site_url;
    std::string forum_login_base_url;
    std::string forum_account_username;
    std::string forum_account_password;
    std::string tencent_app_key;
    std::string tencent_app_secret;
    std::string tencent_redirect_url;
    std::string tencent_api_base_url;  // the login page and "/api/..." lie under it
    std::string tencent_fixed_account_name;
    std::string sina_app_key;
    std::string sina_redirect_url;
    std::string sina_api_base_url;
    std::string sina_old_api_base_url;
    std::string data_source_site_name;
    std::string data_source_host;
    std::optional<std::string> ca_file;  // an extra CA bundle trusted for TLS
    std::string company_blog_title = "企业微博";

    // The values the console must never print (keys, secret, password, sig, app_key).
    std::vector<std::string> secretValues() const;
    // Registers secretValues() with the console's masking.
    void maskSecretsInConsole() const;
};

// Reads and validates the settings file. Warns (console) when the file can be read by group or
// others; unknown keys are warned about and ignored.
Result<Settings> loadSettings(const std::string& path);
// Validates settings given as JSON text; `origin` names the source in messages.
Result<Settings> parseSettings(std::string_view json, std::string_view origin = "settings");

// `--settings FILE` when given, else <config folder>/settings.json of the current app folders.
std::string settingsPath(const std::optional<std::string>& fromCommandLine);

}  // namespace platform
