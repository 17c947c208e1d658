#include "platform/host/ScriptRunner.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/foundation/Console.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/host/ViewTreeDump.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

constexpr double kTapSeconds = 0.05;
constexpr double kDragStepSeconds = 1.0 / 60;
constexpr double kDefaultIdleLimitSeconds = 10;
constexpr double kShowLimitSeconds = 10;

double now() {
    return RunLoop::main().now();
}

// Runs the work that is ready now (a bounded number of passes, so work that keeps posting
// more cannot hold the script forever).
void settle() {
    for (int pass = 0; pass < 1000 && RunLoop::main().runOnce(); ++pass) {
    }
}

// Lays out every window as a frame would before drawing: headless, nothing draws between
// commands, so views changed since (a table's rows after a slide or a reload) would otherwise
// not be there for hit testing or the dump.
void layOut() {
    for (auto& window : Application::shared().windows())
        window->layoutIfNeeded();
}

bool isIdle() {
    RunLoop& loop = RunLoop::main();
    return HttpClient::shared().runningRequestCount() == 0 && !Animator::shared().isAnimating() &&
           !loop.hasPendingOneShots() && !loop.hasPostedWork();
}

// The part of the view on the screen (screen points): its frame within the screen and within
// every ancestor that clips; empty when none of it shows.
Rect visibleRect(const View& view) {
    Rect visible = frameOnScreen(view).intersection(Screen::main().bounds());
    for (const View* v = view.superviewPointer(); v && !visible.isEmpty();
         v = v->superviewPointer()) {
        if (v->clipsToBounds())
            visible = visible.intersection(frameOnScreen(*v));
    }
    return visible;
}

// The first visible view (front window first, depth first in subview order) that `matches`:
// neither it nor an ancestor hidden or fully transparent, and some of it on the screen.
template <class Match>
std::shared_ptr<View> findView(const std::shared_ptr<View>& view, const Match& matches) {
    if (view->isHidden() || view->alpha() <= 0)
        return nullptr;
    if (matches(*view) && !visibleRect(*view).isEmpty())
        return view;
    for (const auto& sub : view->subviews()) {
        if (auto found = findView(sub, matches))
            return found;
    }
    return nullptr;
}

template <class Match>
std::shared_ptr<View> findOnScreen(const Match& matches) {
    auto windows = Application::shared().windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (auto found = findView(std::static_pointer_cast<View>(*it), matches))
            return found;
    }
    return nullptr;
}

// The centre of the part that shows, so a view half scrolled away is still hit.
Point centreOf(const View& view) {
    Rect visible = visibleRect(view);
    return {visible.midX(), visible.midY()};
}

// A view's text, or a web view's title once its page has finished.
bool showsTextPart(const View& view, const std::string& part) {
    Dictionary info;
    view.describe(info);
    for (const char* key : {"text", "title"}) {
        const Value* shown = info.find(key);
        if (shown && shown->isText() && shown->text().find(part) != std::string::npos)
            return true;
    }
    return false;
}

std::string milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds * 1000);
    return text;
}

// "N, slowest X ms, median Y ms" of frames that took `times` seconds.
std::string frameSummary(std::vector<double> times) {
    const std::size_t count = times.size();
    if (times.empty())
        times.push_back(0);
    std::sort(times.begin(), times.end());
    return std::to_string(count) + ", slowest " + milliseconds(times.back()) + " ms, median " +
           milliseconds(times[times.size() / 2]) + " ms";
}

// Kilobytes of a field of the process's memory summary (/proc/self/smaps_rollup); negative
// when the kernel does not tell.
long memoryKilobytes(const std::string& rollup, const std::string& field) {
    std::size_t at = rollup.find("\n" + field + ":");
    if (at == std::string::npos)
        return -1;
    return std::strtol(rollup.c_str() + at + field.size() + 2, nullptr, 10);
}

// User and system time of the process, or (RUSAGE_THREAD) of the calling thread alone.
double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

// Both answer the time the finger lifted.
double ScriptRunner::tapAt(Point point) {
    layOut();
    Application& app = Application::shared();
    app.sendTouch(TouchPhase::Began, point, now());
    stage_.runFor(kTapSeconds);
    const double lifted = now();
    app.sendTouch(TouchPhase::Ended, point, lifted);
    settle();
    return lifted;
}

double ScriptRunner::drag(Point from, Point to, double seconds) {
    layOut();
    Application& app = Application::shared();
    double lifted = 0;
    std::vector<double> times;
    // With the screen drawn meanwhile, so what the motion changes (a list's new rows) is laid
    // out and drawn as it comes, not all in the frame after the lift.
    stage_.showMotion(
        [&] {
            double start = now();
            app.sendTouch(TouchPhase::Began, from, start);
            int steps = std::max(1, static_cast<int>(std::ceil(seconds / kDragStepSeconds)));
            for (int i = 1; i <= steps; ++i) {
                // In real time, so timers (touch delays, long presses) see the drag as a user's.
                double target = start + seconds * i / steps;
                if (double left = target - now(); left > 0)
                    stage_.runFor(left);
                double f = static_cast<double>(i) / steps;
                Point p{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
                app.sendTouch(TouchPhase::Moved, p, now());
            }
            lifted = now();
            app.sendTouch(TouchPhase::Ended, to, lifted);
        },
        [&times](double start, double end) { times.push_back(end - start); });
    console("motion: " + frameSummary(times));
    settle();
    return lifted;
}

Status ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    settle();
    for (const auto& command : commands) {
        if (std::optional<std::string> why = stage_.stopped())
            return Failure{std::to_string(command.line) + ": " + *why};
        if (Status status = execute(command); !status)
            return status;
        // A command the stage cut short stops the script with it.
        if (std::optional<std::string> why = stage_.stopped())
            return Failure{std::to_string(command.line) + ": " + *why};
    }
    return Status::success();
}

Status ScriptRunner::runFile(const std::string& path) {
    Result<std::string> text = readFile(path);
    if (!text)
        return Failure{"cannot read the script " + path + ": " + text.error()};
    Result<std::vector<ScriptCommand>> commands = parseScript(*text);
    if (!commands)
        return Failure{commands.error()};
    return run(*commands);
}

Status ScriptRunner::execute(const ScriptCommand& command) {
    const std::string where = std::to_string(command.line) + ": ";
    const std::string& name = command.name;
    const auto& n = command.numbers;
    Application& app = Application::shared();

    if (name == "tap") {
        lastTouchUp_ = tapAt({n[0], n[1]});
    } else if (name == "drag") {
        lastTouchUp_ = drag({n[0], n[1]}, {n[2], n[3]}, n[4]);
    } else if (name == "type") {
        if (!app.insertText(command.text))
            return Failure{where + "no text field takes typing (no first responder)"};
        settle();
    } else if (name == "key") {
        bool taken = command.text == "return" ? app.insertReturn() : app.deleteBackward();
        if (!taken)
            return Failure{where + "no text field takes the " + command.text + " key"};
        settle();
    } else if (name == "wait") {
        stage_.runFor(n[0]);
        settle();
    } else if (name == "wait-idle") {
        double limit = n.empty() ? kDefaultIdleLimitSeconds : n[0];
        stage_.runUntil(isIdle, limit);
    } else if (name == "tap-tag") {
        int tag = static_cast<int>(n[0]);
        layOut();
        auto view = findOnScreen([tag](const View& v) { return v.tag() == tag; });
        if (!view)
            return Failure{where + "no visible view has the tag " + std::to_string(tag)};
        lastTouchUp_ = tapAt(centreOf(*view));
    } else if (name == "tap-text") {
        const std::string& text = command.text;
        layOut();
        auto view = findOnScreen([&text](const View& v) {
            Dictionary info;
            v.describe(info);
            const Value* shown = info.find("text");
            return shown && shown->isText() && shown->text() == text;
        });
        if (!view)
            return Failure{where + "no visible view shows the text \"" + text + "\""};
        lastTouchUp_ = tapAt(centreOf(*view));
    } else if (name == "alert-tap") {
        auto alert = AlertView::visibleAlert();
        if (!alert)
            return Failure{where + "no alert is on screen"};
        int index = static_cast<int>(n[0]);
        if (!alert->tapButtonAtIndex(index)) {
            return Failure{where + "the alert has no button " + std::to_string(index) +
                           " to tap (it has " + std::to_string(alert->numberOfButtons()) + ")"};
        }
        settle();
    } else if (name == "dump") {
        layOut();
        if (Status written = writeScreenDump(command.text); !written)
            return Failure{where + "cannot write " + command.text + ": " + written.error()};
    } else if (name == "shot") {
        Canvas canvas = Renderer::renderScreen();
        if (Status written = canvas.writePng(command.text); !written)
            return Failure{where + "cannot write " + command.text + ": " + written.error()};
    } else if (name == "frame-shows") {
        const std::string& part = command.text;
        bool shown = false;
        stage_.drawFrames(kShowLimitSeconds, [&](double, double end) {
            if (!findOnScreen([&part](const View& v) { return showsTextPart(v, part); }))
                return false;
            char times[64];
            std::snprintf(times, sizeof times, " (touch %.6f s, frame %.6f s)", lastTouchUp_, end);
            console("shown after " + milliseconds(end - lastTouchUp_) + " ms" + times);
            shown = true;
            return true;
        });
        if (!shown)
            return Failure{where + "no frame showed \"" + part + "\" within 10 s"};
    } else if (name == "frames") {
        std::vector<double> times;
        stage_.drawFrames(n[0], [&times](double start, double end) {
            times.push_back(end - start);
            return false;
        });
        console("frames: " + frameSummary(times));
    } else if (name == "memory") {
        settle();
        std::string rollup = readFile("/proc/self/smaps_rollup").valueOr("");
        long shared = memoryKilobytes(rollup, "Pss");
        long clean = memoryKilobytes(rollup, "Private_Clean");
        long dirty = memoryKilobytes(rollup, "Private_Dirty");
        if (shared < 0 || clean < 0 || dirty < 0)
            return Failure{where + "the process's proportional set size cannot be read"};
        console("memory: Pss " + std::to_string(shared) + " kB, private " +
                std::to_string(clean + dirty) + " kB, dirty " + std::to_string(dirty) + " kB");
    } else if (name == "cpu") {
        const double before = cpuSeconds(RUSAGE_SELF), mainBefore = cpuSeconds(RUSAGE_THREAD);
        stage_.runFor(n[0]);
        char text[96];
        std::snprintf(text, sizeof text, "cpu: %.0f ms over %g s (main thread %.0f ms)",
                      (cpuSeconds(RUSAGE_SELF) - before) * 1000, n[0],
                      (cpuSeconds(RUSAGE_THREAD) - mainBefore) * 1000);
        console(text);
    } else {
        return Failure{where + "unknown command \"" + name + "\""};
    }
    return Status::success();
}

}  // namespace platform
