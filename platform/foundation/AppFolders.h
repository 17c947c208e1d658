#pragma once
// The application's folders, after the XDG base-directory rules:
//
//   Documents  $XDG_DATA_HOME/district/Documents   (default ~/.local/share)
//   temp       <Documents>/temp                    (partial downloads)
//   caches     $XDG_CACHE_HOME/district            (default ~/.cache)
//   config     $XDG_CONFIG_HOME/district           (default ~/.config): defaults, settings, tokens
//   resources  $DISTRICT_RESOURCES, else the source tree's resources/ folder
//
// `--data-dir DIR` moves Documents (DIR/Documents), temp and caches (DIR/Caches) under DIR;
// `--config-dir DIR` makes DIR the config folder. Relative XDG values are ignored, as the rules
// ask. The process-wide folders are set once at start-up (setCurrent); until then current()
// answers the folders the environment gives.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Result.h"

namespace platform {

struct AppFolderOverrides {
    std::optional<std::string> dataDir;
    std::optional<std::string> configDir;
};

class AppFolders final {
  public:
    static constexpr std::string_view appName = "district";

    static AppFolders fromEnvironment(const AppFolderOverrides& overrides = {});
    // Everything below one folder: root/Documents, root/Documents/temp, root/Caches,
    // root/Config (tests use a temporary root).
    static AppFolders underRoot(const std::string& root);

    static AppFolders current();
    static void setCurrent(AppFolders folders);

    const std::string& documentsDirectory() const { return documents_; }
    const std::string& temporaryDirectory() const { return temporary_; }
    const std::string& cachesDirectory() const { return caches_; }
    const std::string& configDirectory() const { return config_; }
    const std::string& resourcesDirectory() const { return resources_; }

    // config/settings.json
    std::string defaultSettingsPath() const;
    // The resource file `name` ("back.png", "skin/ColorSetting.plist") inside the resources.
    std::string pathForResource(std::string_view name) const;

    // Creates Documents, temp, caches and config (with their parents) when missing.
    Status createAll() const;

    void setResourcesDirectory(std::string folder) { resources_ = std::move(folder); }

    // The resource folder lookup: $DISTRICT_RESOURCES; else $DISTRICT_SOURCE_DIR/resources;
    // else a resources/ folder beside the executable or beside the CMakeLists.txt of the
    // source tree found above the executable (build folders live inside the tree); else
    // "resources" in the working folder.
    static std::string findResourcesDirectory();

  private:
    AppFolders() = default;
    std::string documents_;
    std::string temporary_;
    std::string caches_;
    std::string config_;
    std::string resources_;
};

}  // namespace platform
