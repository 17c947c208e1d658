// The process entry: runs the application with its delegate on the desktop host.

#include <memory>

#include "app/AppDelegate.h"
#include "platform/foundation/Settings.h"
#include "platform/host/HostMain.h"

int main(int argc, char** argv) {
    return platform::runHost(argc, argv, [] {
        return std::make_shared<app::AppDelegate>(
            platform::settingsPath(platform::currentLaunchOptions().settingsPath));
    });
}
