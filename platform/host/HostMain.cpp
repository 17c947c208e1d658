#include "platform/host/HostMain.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/host/GtkHostWindow.h"
#include "platform/host/GtkImageFileChooser.h"
#include "platform/host/GtkLibrary.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/StartupClock.h"
#include "platform/host/WebKitEngine.h"
#include "platform/host/WindowScriptStage.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextPreparation.h"

namespace platform {

namespace {

constexpr double kFirstFrameLimitSeconds = 10;

LaunchOptions& launchOptions() {
    static LaunchOptions options;
    return options;
}

void printError(const std::string& message) {
    std::fprintf(stderr, "district: %s\n", message.c_str());
}

// Console lines go to the --log file and on to standard error, for as long as it lives.
class LogCapture final {
  public:
    LogCapture() = default;
    ~LogCapture() {
        if (active_)
            setConsoleSink(std::move(previous_));
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool open(const std::string& path) {
        std::optional<ConsoleSink> file = fileConsoleSink(path);
        if (!file)
            return false;
        previous_ = setConsoleSink([file = std::move(*file)](std::string_view line) {
            file(line);
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
        active_ = true;
        return true;
    }

  private:
    ConsoleSink previous_;
    bool active_ = false;
};

// Runs the script file on `stage`; the exit status of the run.
int runScript(const std::string& path, ScriptStage& stage) {
    ScriptRunner runner(stage);
    if (Status ran = runner.runFile(path); !ran) {
        console("script: " + ran.error());
        return 1;
    }
    return 0;
}

}  // namespace

const LaunchOptions& currentLaunchOptions() {
    return launchOptions();
}

int runHost(int argc, char** argv, ApplicationDelegateFactory makeDelegate) {
    Result<LaunchOptions> options = LaunchOptions::parse(argc, argv);
    if (!options) {
        printError(options.error());
        std::fprintf(stderr, "%s\n", LaunchOptions::usage());
        return 2;
    }
    return runHost(*options, std::move(makeDelegate));
}

int runHost(const LaunchOptions& options, ApplicationDelegateFactory makeDelegate) {
    launchOptions() = options;
    RunLoop::main().makeCurrentThreadMain();

    LogCapture log;
    if (options.logPath && !log.open(*options.logPath)) {
        printError("cannot open the log file " + *options.logPath);
        return 1;
    }

    AppFolders folders = AppFolders::fromEnvironment(options.folderOverrides());
    if (Status made = folders.createAll(); !made) {
        printError(made.error());
        return 1;
    }
    AppFolders::setCurrent(folders);
    Screen::main().setProfile(options.screen.height == 568 ? ScreenProfile::Phone40
                                                           : ScreenProfile::Phone35);
    // The toolkit is loaded first: the text engine's thread, started meanwhile, would wait for
    // the loading to end as soon as it starts a thread of its own.
    if (!options.headless)
        loadGtkLibrary();
    // Fonts and the first frame's text get ready while the toolkit starts and the app launches
    // (its first text waits for them).
    TextPreparation text;

    std::unique_ptr<GtkHostWindow> window;
    if (!options.headless) {
        if (!GtkHostWindow::initializeToolkit()) {
            printError("cannot open a display (use --headless to run without one)");
            return 1;
        }
        // Before the toolkit's first window sets up its fonts, so native widgets resolve the
        // same families.
        text.waitForFontConfiguration();
        window = std::make_unique<GtkHostWindow>();
        // Factories only: the WebKit module is loaded with the first web view made.
        installWebKitWebViews();
        installImageFileChooser();
    } else {
        installDocumentViews();
    }

    Application& app = Application::shared();
    std::shared_ptr<ApplicationDelegate> delegate = makeDelegate ? makeDelegate() : nullptr;
    if (!app.launch(std::move(delegate))) {
        printError("the application did not finish launching");
        app.terminate();
        return 1;
    }

    int status = 0;
    if (window) {
        window->present();
        if (options.scriptPath) {
            // The script starts on the window's first frame and ends the run when it is done.
            if (!window->waitForFirstFrame(kFirstFrameLimitSeconds) && !window->isClosed())
                console("script: the window drew no frame within 10 s");
            WindowScriptStage stage(*window);
            status = runScript(*options.scriptPath, stage);
        } else {
            window->run();
        }
    } else {
        if (std::getenv("DISTRICT_REPORT_FIRST_FRAME")) {
            // Headless, the first frame is the first render of the launched screen.
            RunLoop::main().runOnce();
            Renderer::renderScreen();
            reportFirstFrame();
        }
        if (options.scriptPath) {
            HeadlessScriptStage stage;
            status = runScript(*options.scriptPath, stage);
        }
    }
    app.terminate();
    window.reset();
    return status;
}

}  // namespace platform
