#pragma once
// Runs the built application (the `district` program of the build folder DISTRICT_BUILD_DIR
// names, else build/dev) headless with a script, every service pointed at one test server,
// and reads the view-tree dumps the script writes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Value.h"

namespace testing_support {

inline std::string districtBuildFolder() {
    const char* buildDir = std::getenv("DISTRICT_BUILD_DIR");
    return buildDir ? buildDir : "build/dev";
}

// The settings of a run: every service at `base`.
inline platform::Dictionary headlessSettings(const std::string& base) {
    return platform::Dictionary{
        {"district_base_url", base},
        {"district_sig", "4817203956"},
        {"district_app_key", "7302615849"},
        {"dev_server_default", base},
        {"weather_base_url", base},
        {"weather_city_code", "101990101"},
        {"video_base_url", base},
        {"forum_site_url", base + "/forum/"},
        {"forum_login_base_url", base},
        {"forum_account_username", "gxq_mobile"},
        {"forum_account_password", "password"},
        {"tencent_app_key", "801357924"},
        {"tencent_app_secret", "5f2b8c1e9a7d4036b1e8c2f9a0d7e4b3"},
        {"tencent_redirect_url", base + "/tencent/callback"},
        {"tencent_api_base_url", base},
        {"tencent_fixed_account_name", "account"},
        {"sina_app_key", "2603917458"},
        {"sina_redirect_url", base + "/sina/callback"},
        {"sina_api_base_url", base},
        {"sina_old_api_base_url", base + "/old"},
        {"data_source_site_name", "site"},
        {"data_source_host", "site.example"},
    };
}

// Runs the program with `script` on the 320 x 568 screen, its settings, data, config, script
// and log ("log.txt") in `folder`; answers its exit status, -1 when it did not exit.
inline int runHeadless(const std::string& folder, const platform::Dictionary& settings,
                       const std::string& script) {
    const std::string program = districtBuildFolder() + "/district";
    EXPECT_TRUE(std::filesystem::exists(program)) << program << " is not built";
    const std::string settingsPath = folder + "/settings.json";
    EXPECT_TRUE(platform::writeFileAtomically(
        settingsPath, platform::writeJson(platform::Value(settings)).value_or("")));
    std::filesystem::permissions(
        settingsPath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string scriptPath = folder + "/script.txt";
    EXPECT_TRUE(platform::writeFileAtomically(scriptPath, script));
    const std::string command = program + " --headless --screen 320x568 --settings " +
                                settingsPath + " --data-dir " + folder + "/data" +
                                " --config-dir " + folder + "/config --script " + scriptPath +
                                " --log " + folder + "/log.txt" + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline void collectViews(const platform::Value& node, std::vector<platform::Value>& into) {
    into.push_back(node);
    for (const platform::Value& child : node["children"].list())
        collectViews(child, into);
}

// Every view of a view-tree dump, window by window, depth first.
inline std::vector<platform::Value> allViews(const platform::Value& dump) {
    std::vector<platform::Value> views;
    for (const platform::Value& window : dump["windows"].list())
        collectViews(window, views);
    return views;
}

// Whether a visible view of `views` shows exactly `text`.
inline bool showsText(const std::vector<platform::Value>& views, const std::string& text) {
    for (const platform::Value& view : views)
        if (view["text"].isText() && view["text"].text() == text && !view["hidden"].boolValue())
            return true;
    return false;
}

}  // namespace testing_support
