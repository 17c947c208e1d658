#pragma once
// The application's command-line options:
//
//   --settings FILE       settings file (default: <config>/settings.json)
//   --data-dir DIR        Documents, temp and caches under DIR
//   --config-dir DIR      user defaults, settings and tokens in DIR
//   --screen WxH          320x480 (default) or 320x568
//   --headless            no window: the script runner drives the app
//   --script FILE         a script of taps, drags, waits and dumps to run
//   --log FILE            console lines also go to FILE
//
// "--option=value" is accepted as well as "--option value". Anything else is an error that
// names the offending argument.

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Result.h"

namespace platform {

struct LaunchOptions {
    struct ScreenSize {
        int width = 320;
        int height = 480;
        bool operator==(const ScreenSize&) const = default;
    };

    std::optional<std::string> settingsPath;
    std::optional<std::string> dataDir;
    std::optional<std::string> configDir;
    ScreenSize screen;
    bool headless = false;
    std::optional<std::string> scriptPath;
    std::optional<std::string> logPath;

    AppFolderOverrides folderOverrides() const { return {dataDir, configDir}; }

    // `arguments` excludes the program name.
    static Result<LaunchOptions> parse(const std::vector<std::string>& arguments);
    static Result<LaunchOptions> parse(int argc, const char* const* argv);

    // One line per option, for an error message.
    static const char* usage();
};

}  // namespace platform
