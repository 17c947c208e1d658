#pragma once
// The GTK 4 window that shows the phone screen.
//
// Layout: a GtkOverlay whose main child is the native widget stage (NativeWidgetStage: web
// pages, movies) and whose overlay is a transparent GtkDrawingArea that ignores pointer
// targeting; the renderer paints the screen into it at the monitor's scale, leaving holes
// where native widgets show through. The window's content is the screen profile's size in
// points (one point is one GTK logical pixel) and does not resize.
//
// Repaint only when something changed: after every pass of the run loop (GlibRunLoop.h) and
// every input event the window looks at the screen's redraw flag and queues a draw only when
// it is raised; while animations run, the frame clock's ticks drive the animator. An idle
// application wakes nothing.
//
// Input: the left mouse button is one finger (press, motion while pressed, release; the
// events' own times, so gestures see the real velocity); the wheel scrolls the view under the
// pointer, ctrl + wheel pinches around it; keys and the input method (preedit and commit) go
// to the first responder, Escape included as an ordinary key that nothing handles. Presses
// over a view showing a native widget go to the widget.
//
// Main thread only; one window per process.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Result.h"

namespace platform {

class GtkHostWindow final {
  public:
    // gtk_init_check, drawing without GL unless GDK_DEBUG is set; false without a display.
    static bool initializeToolkit();

    // Makes the window (not yet shown) and installs the native widget stage; the run loop's
    // work runs inside the GLib main loop from now on.
    GtkHostWindow();
    ~GtkHostWindow();
    GtkHostWindow(const GtkHostWindow&) = delete;
    GtkHostWindow& operator=(const GtkHostWindow&) = delete;

    void present();
    // Runs the GLib main loop until the window is closed, quit() is called or the process gets
    // SIGINT or SIGTERM.
    void run();
    void quit();

    // Runs the GLib main loop until the window has drawn a frame (or `timeoutSeconds` pass);
    // answers whether it has.
    bool waitForFirstFrame(double timeoutSeconds);
    // Frames drawn so far.
    int framesDrawn() const;
    // Called after each frame the window draws with the frame's start (the frame clock's tick)
    // and the end of the screen's drawing, on the run loop's clock; empty for none.
    void setFrameObserver(std::function<void(double start, double end)> observer);
    // Whether the window was closed (or the process got SIGINT or SIGTERM).
    bool isClosed() const;
    // A PNG of what the window shows (its drawing and its native widgets) at its own scale.
    Status writeSnapshot(const std::string& path);

    struct State;

  private:
    std::unique_ptr<State> state_;
};

}  // namespace platform
