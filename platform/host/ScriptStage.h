#pragma once
// Where a script's time passes and its frames are drawn (ScriptRunner.h): headless, the run
// loop's own waiting and a frame drawn by the script every 1/60 s while a command draws or a
// touch moves (HeadlessScriptStage.h); in
// the window, GLib's main loop with the window's own frames (WindowScriptStage.h). Times are
// on the run loop's clock. Main thread only.

#include <functional>
#include <optional>
#include <string>

namespace platform {

class ScriptStage {
  public:
    virtual ~ScriptStage() = default;

    // Runs the application in real time for `seconds`.
    virtual void runFor(double seconds) = 0;
    // Runs until `done` answers true (polled every few milliseconds) or `timeoutSeconds` pass.
    virtual void runUntil(const std::function<bool()>& done, double timeoutSeconds) = 0;
    // Draws frames at 60 Hz for `seconds`, calling `drawn(start, end)` after each (the frame's
    // work from its start to the end of its drawing); stops early when `drawn` answers true.
    virtual void drawFrames(double seconds,
                            const std::function<bool(double start, double end)>& drawn) = 0;
    // Runs `motion` (a touch moving, which waits through runFor) with the screen drawn as a
    // display draws it while a finger moves: a frame every 1/60 s when something changed,
    // `drawn(start, end)` called after each as for drawFrames.
    virtual void showMotion(const std::function<void()>& motion,
                            const std::function<void(double start, double end)>& drawn) = 0;
    // Why the script cannot go on (the window was closed), or nothing.
    virtual std::optional<std::string> stopped() const { return std::nullopt; }
};

}  // namespace platform
