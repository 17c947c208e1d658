/*
 * Lets a script wait and watch frames in the window by running GLib's main loop from inside the
 * script's command. The waits and drawFrames() go through iterate(), while showMotion() leaves the
 * looping to the motion it is given. Frames reach the script through the window's frame observer,
 * which is cleared before the callbacks it refers to go out of scope.
 */
#include "platform/host/WindowScriptStage.h"

#include <glib.h>

#include <algorithm>
#include <cmath>

#include "platform/host/GtkHostWindow.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {

constexpr int kPollMilliseconds = 5;

gboolean markDue(gpointer data) {
    *static_cast<bool*>(data) = true;
    return G_SOURCE_REMOVE;
}

// Does nothing itself: its firing ends a blocking iteration, so that `finished` is asked again.
gboolean keepPolling(gpointer) {
    return G_SOURCE_CONTINUE;
}

}  // namespace

void WindowScriptStage::iterate(double seconds, const std::function<bool()>& finished,
                                int pollMilliseconds) {
    bool due = false;
    // Rounded up so the wait is not cut short: 0.0121 s gives 13 ms. A negative time becomes 0,
    // and a day is the longest wait.
    auto ms = static_cast<guint>(std::clamp(std::ceil(seconds * 1000), 0.0, 24.0 * 3600 * 1000));
    guint deadline = g_timeout_add(ms, markDue, &due);
    guint poll = pollMilliseconds > 0 ? g_timeout_add(pollMilliseconds, keepPolling, nullptr) : 0;
    while (!due && !window_.isClosed() && !(finished && finished()))
        g_main_context_iteration(nullptr, TRUE);
    // A timer that fired has removed itself; one still waiting must go, since it points at the
    // local `due`.
    if (!due)
        g_source_remove(deadline);
    if (poll)
        g_source_remove(poll);
}

void WindowScriptStage::runFor(double seconds) {
    iterate(seconds, {}, 0);
}

void WindowScriptStage::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
    iterate(timeoutSeconds, done, kPollMilliseconds);
}

void WindowScriptStage::drawFrames(double seconds,
                                   const std::function<bool(double, double)>& drawn) {
    bool finished = false;
    window_.setFrameObserver([&](double start, double end) {
        if (finished)
            return;
        finished = drawn(start, end);
        // The next frame too, changed or not, as a display's refresh would draw it.
        if (!finished)
            Screen::main().setNeedsRedraw();
    });
    // Asks for the first frame; each observed frame then asks for the next.
    Screen::main().setNeedsRedraw();
    iterate(
        seconds, [&] { return finished; }, 0);
    window_.setFrameObserver({});
}

void WindowScriptStage::showMotion(const std::function<void()>& motion,
                                   const std::function<void(double, double)>& drawn) {
    // The window draws on its own frame clock; its frames are only watched.
    window_.setFrameObserver([&](double start, double end) {
        if (drawn)
            drawn(start, end);
    });
    // Clears the observer on every way out of motion(), since the observer refers to this call's
    // arguments.
    struct Watching {
        GtkHostWindow& window;
        ~Watching() { window.setFrameObserver({}); }
    } watching{window_};
    motion();
}

std::optional<std::string> WindowScriptStage::stopped() const {
    if (window_.isClosed())
        return "the window was closed";
    return std::nullopt;
}

}  // namespace platform
