#pragma once
// The process entry of the application on the desktop:
//
//   int main(int argc, char** argv) {
//       return platform::runHost(argc, argv, [] { return std::make_shared<AppDelegate>(); });
//   }
//
// runHost parses the command line (LaunchOptions: --headless, --settings, --data-dir,
// --config-dir, --screen, --script, --log), sets the app folders (created when missing) and
// the screen profile, loads the font configuration before any toolkit touches fonts, sends
// the console's lines to the --log file as well as to standard error, installs the native
// engines (with a window: WebKit web views, the engine loaded as a module with the first web
// view, and the GTK file chooser, made lazily; headless:
// the headless web engine, PDF pages either way), then makes the delegate,
// launches the application with it and runs:
//   - with a display and without --headless: the GTK window until it is closed; with --script,
//     the script in the window from its first frame (WindowScriptStage.h), then exits with
//     the script's status;
//   - with --headless: the script of --script (ScriptRunner.h) and exits with its status;
//     --headless without --script runs nothing and exits 0 after the launch.
// The delegate is made only after that set-up, so it can read the app folders, the launch
// options (currentLaunchOptions) and the settings path. Settings themselves are the
// application's to load.
//
// Exit status: 0 on success; 2 for a bad command line (the message and usage on standard
// error); 1 when set-up fails, the delegate refuses the launch, or a script stops on an error.

#include <functional>
#include <memory>

#include "platform/foundation/LaunchOptions.h"
#include "platform/ui/Application.h"

namespace platform {

using ApplicationDelegateFactory = std::function<std::shared_ptr<ApplicationDelegate>()>;

int runHost(int argc, char** argv, ApplicationDelegateFactory makeDelegate);
// The same with options already parsed (tests).
int runHost(const LaunchOptions& options, ApplicationDelegateFactory makeDelegate);

// The options runHost was started with (defaults before it runs).
const LaunchOptions& currentLaunchOptions();

}  // namespace platform
