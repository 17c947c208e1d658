/*
 * Works out where the application keeps its data and finds its resources. fromEnvironment fills a
 * whole AppFolders from overrides, environment variables and defaults without creating anything;
 * createAll makes the writable folders afterwards. One process-wide instance sits behind a mutex,
 * filled by setCurrent or by the first call of current().
 */
#include "platform/foundation/AppFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/foundation/Files.h"

namespace platform {

namespace {

// An unset variable and one set to nothing both read as empty, so callers treat them alike.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string homeDirectory() {
    std::string home = environment("HOME");
    if (!home.empty())
        return home;
    // getpwuid_r stores the entry's strings in this buffer and pw_dir points into it, so the
    // buffer must live until the return has copied the path.
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        return found->pw_dir;
    }
    return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path, else HOME + fallback.
std::string xdgFolder(const char* variable, std::string_view homeRelativeDefault) {
    std::string value = environment(variable);
    if (!value.empty() && value.front() == '/')
        return value;
    return joinPath(homeDirectory(), homeRelativeDefault);
}

std::string executableFolder() {
    std::string buffer(4096, '\0');
    // readlink writes no terminating zero; the returned length is what trims the buffer to the
    // real path.
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return {};
    buffer.resize(static_cast<std::size_t>(n));
    return parentPath(buffer);
}

std::mutex currentMutex;
std::optional<AppFolders> currentFolders;

}  // namespace

AppFolders AppFolders::fromEnvironment(const AppFolderOverrides& overrides) {
    AppFolders folders;
    // The two overrides are independent: with only dataDir given, the config folder still comes
    // from the XDG rules.
    if (overrides.dataDir) {
        folders.documents_ = joinPath(*overrides.dataDir, "Documents");
        folders.caches_ = joinPath(*overrides.dataDir, "Caches");
    } else {
        folders.documents_ =
            joinPath(joinPath(xdgFolder("XDG_DATA_HOME", ".local/share"), appName), "Documents");
        folders.caches_ = joinPath(xdgFolder("XDG_CACHE_HOME", ".cache"), appName);
    }
    // Derived from documents_, so it has to be set after either branch above and moves along with
    // it.
    folders.temporary_ = joinPath(folders.documents_, "temp");
    folders.config_ = overrides.configDir
                          ? *overrides.configDir
                          : joinPath(xdgFolder("XDG_CONFIG_HOME", ".config"), appName);
    folders.resources_ = findResourcesDirectory();
    return folders;
}

AppFolders AppFolders::underRoot(const std::string& root) {
    AppFolders folders = fromEnvironment({root, joinPath(root, "Config")});
    return folders;
}

AppFolders AppFolders::current() {
    std::lock_guard lock(currentMutex);
    // The first answer is kept, so later changes to the environment have no effect. Callers get a
    // copy, which a later setCurrent does not alter.
    if (!currentFolders)
        currentFolders = fromEnvironment();
    return *currentFolders;
}

void AppFolders::setCurrent(AppFolders folders) {
    std::lock_guard lock(currentMutex);
    currentFolders = std::move(folders);
}

std::string AppFolders::defaultSettingsPath() const {
    return joinPath(config_, "settings.json");
}

std::string AppFolders::pathForResource(std::string_view name) const {
    return joinPath(resources_, name);
}

Status AppFolders::createAll() const {
    // Stops at the first folder that fails and returns its status; folders made before it stay.
    // The resources folder is left out, as it is only looked up.
    for (const std::string* folder : {&documents_, &temporary_, &caches_, &config_}) {
        if (Status status = createDirectories(*folder); !status)
            return status;
    }
    return Status::success();
}

std::string AppFolders::findResourcesDirectory() {
    // An explicit folder is taken without checking that it exists, whereas the candidates from the
    // source tree and the executable must be present.
    if (std::string explicitFolder = environment("DISTRICT_RESOURCES"); !explicitFolder.empty()) {
        return explicitFolder;
    }
    if (std::string source = environment("DISTRICT_SOURCE_DIR"); !source.empty()) {
        std::string folder = joinPath(source, "resources");
        if (directoryExists(folder))
            return folder;
    }
    std::string folder = executableFolder();
    if (!folder.empty()) {
        if (std::string beside = joinPath(folder, "resources"); directoryExists(beside)) {
            return beside;
        }
        // Build folders sit inside the source tree (build/<name>/...): walk up to it.
        for (std::string up = folder; up != "/" && up != ".";) {
            up = parentPath(up);
            std::string candidate = joinPath(up, "resources");
            if (fileExists(joinPath(up, "CMakeLists.txt")) && directoryExists(candidate)) {
                return candidate;
            }
        }
    }
    return "resources";
}

}  // namespace platform
