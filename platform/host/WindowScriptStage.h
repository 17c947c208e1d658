#pragma once
// The window's stage of a script (ScriptStage.h): while the script waits, GLib's main loop runs
// (the run loop's work through the window's bridge, the toolkit's events, the web engine, the
// window's drawing), and the frames are the window's own, asked for every 1/60 s while a
// command draws them; each frame's work is the window's drawing of the screen (the work due
// runs between frames, as the window runs it). The script stops once the window is closed.

#include "platform/host/ScriptStage.h"

namespace platform {

class GtkHostWindow;

class WindowScriptStage final : public ScriptStage {
  public:
    // `window` outlives the stage.
    explicit WindowScriptStage(GtkHostWindow& window) : window_(window) {}

    void runFor(double seconds) override;
    void runUntil(const std::function<bool()>& done, double timeoutSeconds) override;
    void drawFrames(double seconds,
                    const std::function<bool(double start, double end)>& drawn) override;
    void showMotion(const std::function<void()>& motion,
                    const std::function<void(double start, double end)>& drawn) override;
    std::optional<std::string> stopped() const override;

  private:
    // Iterates GLib until `finished` answers true, `seconds` pass or the window closes; with
    // `pollMilliseconds` GLib also wakes that often, so `finished` may watch any state.
    void iterate(double seconds, const std::function<bool()>& finished, int pollMilliseconds);

    GtkHostWindow& window_;
};

}  // namespace platform
