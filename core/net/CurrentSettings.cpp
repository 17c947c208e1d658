/*
 * Keeps one process-wide settings object behind a mutex; it is replaced whole and copied whole, so
 * no reader sees a half-installed mix.
 */
#include "core/net/CurrentSettings.h"

#include <mutex>
#include <utility>

namespace core {
namespace {

std::mutex& settingsMutex() {
    static std::mutex mutex;
    return mutex;
}

platform::Settings& installedSettings() {
    static platform::Settings settings;
    return settings;
}

}  // namespace

void setCurrentSettings(platform::Settings settings) {
    std::lock_guard lock(settingsMutex());
    installedSettings() = std::move(settings);
}

platform::Settings currentSettings() {
    std::lock_guard lock(settingsMutex());
    // The copy is made before the lock is released.
    return installedSettings();
}

}  // namespace core
