#pragma once
// The script runner: drives the launched application from a script, headless or in the window
// (ScriptStage.h: where the waits run and the frames are drawn), one command a
// line (a line whose first non-blank is '#' is a comment, blank lines are skipped):
//
//   tap X Y                    a touch down and up at screen point (X, Y), status bar included
//   drag X1 Y1 X2 Y2 SECONDS   a touch moving in a straight line over SECONDS; writes "motion:
//                              N, slowest X ms, median Y ms" of the frames drawn while it moved
//   type TEXT                  TEXT as typed text to the first responder
//   key return|backspace       a key to the first responder
//   wait SECONDS               runs the application for that long in real time
//   wait-idle [SECONDS]        runs until no request, animation or one-shot timer is pending,
//                              or SECONDS (default 10) pass
//   tap-tag TAG                taps the centre of the first visible view with that tag (front
//                              window first, depth first; the centre of the part that shows)
//   tap-text TEXT              ... of the first visible view showing that text
//   alert-tap INDEX            clicks button INDEX of the alert shown in front
//   dump FILE                  writes the view tree as JSON (ViewTreeDump.h)
//   shot FILE                  writes a PNG of the screen at scale 2 as the renderer draws it
//                              (in the window, without the native widgets: web pages, movies)
//   frame-shows TEXT           draws frames until one shows a visible view whose text (or
//                              finished web page's title) contains TEXT (10 s at most) and
//                              writes "shown after N ms (touch T1 s, frame T2 s)": from the
//                              lift of the last tap or drag to the end of that frame's drawing,
//                              times on the steady clock
//   frames SECONDS             draws a frame every 1/60 s for SECONDS and writes "frames: N,
//                              slowest X ms, median Y ms" (each frame's work as the stage
//                              counts it)
//   memory                     writes "memory: Pss N kB, private M kB, dirty D kB" (this
//                              process's proportional set size; its pages no other process
//                              shares; of those, the ones it wrote: a file's pages count as
//                              private only while no other process maps them)
//   cpu SECONDS                runs the application for SECONDS like wait and writes "cpu: N ms
//                              over SECONDS s (main thread M ms)" (the user and system time of
//                              the process meanwhile, and of the thread that runs the app; in
//                              the window the web engine's own threads count for the process)
//
// TEXT is the rest of the line after the one blank that follows the command, taken as written
// (other blanks, leading or trailing, and '#' are part of it); only the "\r" of a CRLF line end
// is left out. FILE is trimmed. A comment stands on a line of its own.
//
// The whole script is read and checked before anything runs: an unknown command or a bad
// argument stops it with "LINE: message" and nothing runs. A command that fails while running
// (no view with that tag, no alert, a file that cannot be written) stops the script the same
// way, and so does a stage that cannot go on (the window closed). While a drag moves, the
// screen is drawn at 60 Hz as a window draws it (headless too, into a picture of the stage's
// own). Headless, nothing is drawn between commands, so the commands that hit test (tap, drag,
// tap-tag, tap-text) and dump first lay out the windows as a frame would. Touches and keys go to
// the application directly, in the window as well. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Result.h"
#include "platform/host/HeadlessScriptStage.h"
#include "platform/ui/Geometry.h"

namespace platform {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<double> numbers;  // tap, drag, wait, wait-idle, tap-tag, alert-tap
    std::string text;             // type, key, tap-text, dump, shot
};

// Parses a whole script; the failure names the first bad line ("3: unknown command \"jump\"").
Result<std::vector<ScriptCommand>> parseScript(std::string_view script);

class ScriptRunner final {
  public:
    // Headless.
    ScriptRunner() : stage_(headless_) {}
    // On `stage`, which outlives the runner.
    explicit ScriptRunner(ScriptStage& stage) : stage_(stage) {}
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs the commands in order; the failure names the line that stopped the script.
    Status run(const std::vector<ScriptCommand>& commands);
    // Reads, parses and runs the script file.
    Status runFile(const std::string& path);

    // One command.
    Status execute(const ScriptCommand& command);

  private:
    double tapAt(Point point);
    double drag(Point from, Point to, double seconds);

    HeadlessScriptStage headless_;
    ScriptStage& stage_;
    double lastTouchUp_ = 0;
};

}  // namespace platform
