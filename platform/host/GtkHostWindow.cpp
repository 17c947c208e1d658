/*
 * Shows the application's screen in one GTK window and turns mouse, wheel, keyboard and input
 * method events into touches, scrolls, pinches and text. Input callbacks hand their event to
 * Application, after which afterInput services the run loop bridge and asks for a frame. The tick
 * callback renders into a canvas kept in State, and onDraw copies that canvas to the window.
 * Callbacks hold State by raw pointer, so the destructor detaches them before State goes.
 * initializeToolkit must succeed before a window is constructed, since the constructor creates
 * widgets at once.
 */
#include "platform/host/GtkHostWindow.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <signal.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/foundation/RunLoop.h"
#include "platform/host/EventClock.h"
#include "platform/host/GlibRunLoop.h"
#include "platform/host/NativeWidgetStage.h"
#include "platform/host/StartupClock.h"
#include "platform/host/ViewTreeDump.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/NativeContentView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {

// Points a wheel notch scrolls.
constexpr double kWheelStepPoints = 40;
// Zoom per wheel notch with ctrl held, and the pause that ends such a pinch.
constexpr double kPinchStep = 1.1;
constexpr guint kPinchEndMilliseconds = 250;

}  // namespace

// The callbacks' shared data, kept on the heap so its address stays fixed. The window, overlay and
// area pointers are set to null when GTK destroys those widgets, so a null test tells whether they
// are alive. The input method context is a reference of its own, released by the destructor.
struct GtkHostWindow::State {
    GtkWidget* window = nullptr;
    GtkWidget* overlay = nullptr;
    GtkWidget* area = nullptr;
    GtkIMContext* im = nullptr;
    std::unique_ptr<NativeWidgetStage> stage;
    std::unique_ptr<GlibRunLoop> bridge;
    GMainLoop* mainLoop = nullptr;

    std::optional<Canvas> canvas;
    // The scale the canvas was last rendered at, which can differ from the widget's current scale
    // until the next render.
    double canvasScale = 0;
    // The id of the installed tick callback, or 0 for none; requestFrame relies on it to keep at
    // most one.
    guint tick = 0;
    int frames = 0;
    // Set by a close request, a signal or the window's destruction, and not reset; from then on no
    // frames are requested and run returns at once.
    bool closed = false;
    std::function<void(double, double)> frameObserver;

    // The mouse as one finger.
    bool touching = false;
    // Drag events report offsets, so the starting point is kept to turn them back into positions.
    Point touchStart;
    EventClock clock;

    // The last known pointer position, kept because scroll events do not pass one to their
    // callback.
    Point pointer;
    bool pinching = false;
    double pinchScale = 1;
    Point pinchCenter;
    guint pinchEnd = 0;
    guint signalSources[2] = {0, 0};

    // Mouse, wheel and pinch share one clock, so their times stay in order with each other. A null
    // controller, as from the pinch timer, gives 0 milliseconds and so the present.
    double eventTime(GtkEventController* controller) {
        guint32 ms = controller ? gtk_event_controller_get_current_event_time(controller) : 0;
        return clock.toLoopTime(ms, RunLoop::main().now());
    }

    double scale() const { return std::max(1, gtk_widget_get_scale_factor(area)); }

    void render(double start) {
        double s = scale();
        Rect screen = Screen::main().bounds();
        // The canvas is measured in device pixels: a screen 375 points wide at scale 2 needs 750.
        // Rounding up keeps a fractional edge from being cut off.
        int w = static_cast<int>(std::ceil(screen.width() * s));
        int h = static_cast<int>(std::ceil(screen.height() * s));
        // The canvas is kept from frame to frame and made anew only when its pixel size changes,
        // for instance with the scale.
        if (!canvas || canvas->width() != w || canvas->height() != h)
            canvas.emplace(w, h);
        canvasScale = s;
        Renderer::renderScreen(*canvas, s);
        // Placements are read right after rendering, so the native widgets are moved to match the
        // picture just drawn.
        stage->place(Renderer::nativeContentPlacements());
        gtk_widget_queue_draw(area);
        if (frameObserver)
            frameObserver(start, RunLoop::main().now());
    }

    // Ask the frame clock for a frame when something changed or animations run.
    void requestFrame() {
        if (closed || tick || !area)
            return;
        // With nothing to draw no tick callback is installed, so an idle window does not keep the
        // frame clock running.
        if (!Screen::main().needsRedraw() && !Animator::shared().isAnimating())
            return;
        tick = gtk_widget_add_tick_callback(area, onTick, this, nullptr);
    }

    static gboolean onTick(GtkWidget*, GdkFrameClock*, gpointer data) {
        auto* state = static_cast<State*>(data);
        const double start = RunLoop::main().now();
        Animator& animator = Animator::shared();
        // Sampled before tick(), which may finish the last animation; the final step is then still
        // rendered although isAnimating() has become false.
        bool animating = animator.isAnimating();
        if (animating)
            animator.tick();
        if (animating || Screen::main().needsRedraw())
            state->render(start);
        // Asked again after rendering, because the tick or the render may have left more to draw.
        // The callback removes itself only when both are quiet, and clears the id so requestFrame
        // can install a new one.
        if (!animator.isAnimating() && !Screen::main().needsRedraw()) {
            state->tick = 0;
            return G_SOURCE_REMOVE;
        }
        return G_SOURCE_CONTINUE;
    }

    static void onDraw(GtkDrawingArea*, cairo_t* cr, int, int, gpointer data) {
        auto* state = static_cast<State*>(data);
        // GTK may ask for a draw before the first tick has rendered anything.
        if (!state->canvas)
            state->render(RunLoop::main().now());
        cairo_save(cr);
        // Maps canvas pixels back to points: at scale 2 the factor is 0.5, so 750 pixels cover 375
        // points. It uses the scale of the rendering, since the widget's own may have changed
        // since.
        cairo_scale(cr, 1 / state->canvasScale, 1 / state->canvasScale);
        cairo_set_source_surface(cr, state->canvas->nativeSurface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        ++state->frames;
        if (state->frames == 1)
            reportFirstFrame();
    }

    // After input: run what the event posted, then repaint if needed.
    void afterInput() {
        // The bridge is created near the end of the constructor, so it can be null before that.
        if (bridge)
            bridge->service();
        // Asked for here as well, since service() returns at once when called from within a
        // running pass.
        requestFrame();
        updateCursorLocation();
    }

    bool isOverNativeWidget(Point point) const {
        auto hit = Application::shared().hitTest(point);
        auto* native = dynamic_cast<NativeContentView*>(hit.get());
        // A native content view without native content is treated like any other view, so it still
        // receives touches from here.
        return native && native->hasNativeContent();
    }

    // True for the stage itself and for any widget inside it; the keyboard and input method
    // callbacks then leave the text to that widget.
    bool focusIsInNativeWidget() const {
        GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(window));
        return focus &&
               (focus == stage->widget() || gtk_widget_is_ancestor(focus, stage->widget()));
    }

    // Tells the input method where the first responder is, so its candidate window can appear
    // nearby. Coordinates are relative to the overlay, the context's client widget, and are cut to
    // whole points.
    void updateCursorLocation() {
        auto responder = Application::shared().firstResponder();
        if (!responder || !im)
            return;
        Rect r = frameOnScreen(*responder);
        GdkRectangle area{static_cast<int>(r.x()), static_cast<int>(r.y()),
                          static_cast<int>(r.width()), static_cast<int>(r.height())};
        gtk_im_context_set_cursor_location(im, &area);
    }

    // --- the mouse as a finger -----------------------------------------------------------
    static void onDragBegin(GtkGestureDrag* gesture, double x, double y, gpointer data) {
        auto* state = static_cast<State*>(data);
        Point point{x, y};
        // The gesture sees the press before the widgets below it do. Denying it lets the native
        // widget have the press, and touching stays false, so later drag callbacks for it are
        // ignored.
        if (state->isOverNativeWidget(point)) {
            gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_DENIED);
            return;
        }
        gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
        // Takes the focus back from a native widget; otherwise key presses would go on being left
        // to it after a touch elsewhere.
        if (state->focusIsInNativeWidget())
            gtk_widget_grab_focus(state->overlay);
        state->touching = true;
        state->touchStart = point;
        Application::shared().sendTouch(TouchPhase::Began, point,
                                        state->eventTime(GTK_EVENT_CONTROLLER(gesture)));
        state->afterInput();
    }

    static void onDragUpdate(GtkGestureDrag* gesture, double dx, double dy, gpointer data) {
        auto* state = static_cast<State*>(data);
        if (!state->touching)
            return;
        // A start at (100, 200) with offset (5, -20) gives the point (105, 180).
        Point point{state->touchStart.x + dx, state->touchStart.y + dy};
        Application::shared().sendTouch(TouchPhase::Moved, point,
                                        state->eventTime(GTK_EVENT_CONTROLLER(gesture)));
        state->afterInput();
    }

    static void onDragEnd(GtkGestureDrag* gesture, double dx, double dy, gpointer data) {
        auto* state = static_cast<State*>(data);
        // Whichever of drag-end and cancel comes first clears touching, so each Began is followed
        // by just one Ended or Cancelled.
        if (!state->touching)
            return;
        state->touching = false;
        Point point{state->touchStart.x + dx, state->touchStart.y + dy};
        Application::shared().sendTouch(TouchPhase::Ended, point,
                                        state->eventTime(GTK_EVENT_CONTROLLER(gesture)));
        state->afterInput();
    }

    static void onCancel(GtkGesture* gesture, GdkEventSequence*, gpointer data) {
        auto* state = static_cast<State*>(data);
        if (!state->touching)
            return;
        state->touching = false;
        double dx = 0, dy = 0;
        // The cancel signal brings no offset, so the gesture is asked for its last one.
        gtk_gesture_drag_get_offset(GTK_GESTURE_DRAG(gesture), &dx, &dy);
        Application::shared().sendTouch(TouchPhase::Cancelled,
                                        {state->touchStart.x + dx, state->touchStart.y + dy},
                                        state->eventTime(GTK_EVENT_CONTROLLER(gesture)));
        state->afterInput();
    }

    // --- pointer and wheel ---------------------------------------------------------------
    static void onMotion(GtkEventControllerMotion*, double x, double y, gpointer data) {
        static_cast<State*>(data)->pointer = {x, y};
    }

    static gboolean onScroll(GtkEventControllerScroll* controller, double dx, double dy,
                             gpointer data) {
        auto* state = static_cast<State*>(data);
        // Returning FALSE lets the event travel on to the native widget under the pointer.
        if (state->isOverNativeWidget(state->pointer))
            return FALSE;
        auto* events = GTK_EVENT_CONTROLLER(controller);
        double t = state->eventTime(events);
        GdkModifierType modifiers = gtk_event_controller_get_current_event_state(events);
        // With ctrl held the wheel zooms, and the event is reported as taken whatever the
        // application does with it.
        if (modifiers & GDK_CONTROL_MASK) {
            state->pinch(dy, t);
            return TRUE;
        }
        // Wheel units count notches, so dy of 1 scrolls 40 points; other devices report distances,
        // which are passed on unchanged.
        double step = gtk_event_controller_scroll_get_unit(controller) == GDK_SCROLL_UNIT_WHEEL
                          ? kWheelStepPoints
                          : 1;
        bool taken = Application::shared().sendScroll(state->pointer, dx * step, dy * step, t);
        state->afterInput();
        return taken;
    }

    // Builds a pinch out of separate wheel events. The first sends Began at scale 1, and the
    // centre stays where the pointer was then, even if it moves during the pinch. Each event, the
    // first included, sends Moved with the total scale so far.
    void pinch(double dy, double t) {
        Application& app = Application::shared();
        if (!pinching) {
            pinching = true;
            pinchScale = 1;
            pinchCenter = pointer;
            app.sendPinch(TouchPhase::Began, pinchCenter, pinchScale, t);
        }
        // Negative dy zooms in: two notches of -1 give 1.1 * 1.1 = 1.21, and one of +1 from scale
        // 1 gives about 0.91. The total is held between 0.05 and 20.
        pinchScale = std::clamp(pinchScale * std::pow(kPinchStep, -dy), 0.05, 20.0);
        app.sendPinch(TouchPhase::Moved, pinchCenter, pinchScale, t);
        // A wheel has no event for letting go, so every notch restarts the timer, and the pinch
        // ends 250 ms after the last one.
        if (pinchEnd)
            g_source_remove(pinchEnd);
        pinchEnd = g_timeout_add(kPinchEndMilliseconds, onPinchEnd, this);
        afterInput();
    }

    static gboolean onPinchEnd(gpointer data) {
        auto* state = static_cast<State*>(data);
        // Cleared because the return value ends this source; a stale id would later be passed to
        // g_source_remove.
        state->pinchEnd = 0;
        state->pinching = false;
        Application::shared().sendPinch(TouchPhase::Ended, state->pinchCenter, state->pinchScale,
                                        state->eventTime(nullptr));
        state->afterInput();
        return G_SOURCE_REMOVE;
    }

    // --- keyboard and input method -------------------------------------------------------
    static gboolean onKeyPressed(GtkEventControllerKey*, guint keyval, guint, GdkModifierType,
                                 gpointer data) {
        auto* state = static_cast<State*>(data);
        // FALSE lets the key go on to the native widget that has the focus.
        if (state->focusIsInNativeWidget())
            return FALSE;
        Application& app = Application::shared();
        bool taken = false;
        // Keypad keys have key values of their own, so they are listed beside the main ones. A key
        // outside these cases leaves taken false and GTK may use it further.
        switch (keyval) {
            case GDK_KEY_Return:
            case GDK_KEY_KP_Enter:
            case GDK_KEY_ISO_Enter:
                taken = app.insertReturn();
                break;
            case GDK_KEY_BackSpace:
                taken = app.deleteBackward();
                break;
            case GDK_KEY_Left:
            case GDK_KEY_KP_Left:
                taken = app.moveCursor(CursorMove::Left);
                break;
            case GDK_KEY_Right:
            case GDK_KEY_KP_Right:
                taken = app.moveCursor(CursorMove::Right);
                break;
            case GDK_KEY_Home:
            case GDK_KEY_KP_Home:
                taken = app.moveCursor(CursorMove::Home);
                break;
            case GDK_KEY_End:
            case GDK_KEY_KP_End:
                taken = app.moveCursor(CursorMove::End);
                break;
            default:
                // Escape and the rest: nothing special; printable text comes as commits.
                break;
        }
        state->afterInput();
        return taken;
    }

    static void onCommit(GtkIMContext*, const char* text, gpointer data) {
        auto* state = static_cast<State*>(data);
        if (state->focusIsInNativeWidget() || !text)
            return;
        Application::shared().insertText(text);
        state->afterInput();
    }

    static void onPreeditChanged(GtkIMContext* im, gpointer data) {
        auto* state = static_cast<State*>(data);
        if (state->focusIsInNativeWidget())
            return;
        char* text = nullptr;
        int cursor = 0;
        gtk_im_context_get_preedit_string(im, &text, nullptr, &cursor);
        std::string preedit = text ? text : "";
        // The end of the text is the fallback when the cursor is negative or the text is not valid
        // UTF-8.
        std::size_t cursorBytes = preedit.size();
        if (text && cursor >= 0 && g_utf8_validate(text, -1, nullptr)) {
            glong length = g_utf8_strlen(text, -1);
            // GTK counts the cursor in characters while setMarkedText is given bytes: after one
            // "é" the cursor is 1 and the offset 2. The minimum keeps the pointer from walking
            // past the terminating zero.
            cursorBytes = static_cast<std::size_t>(
                g_utf8_offset_to_pointer(text, std::min<glong>(cursor, length)) - text);
        }
        // The string belongs to the caller and is freed only now, because the offset above was
        // computed from its pointer.
        g_free(text);
        Application::shared().setMarkedText(preedit, cursorBytes);
        state->afterInput();
    }

    static void onPreeditEnd(GtkIMContext*, gpointer data) {
        auto* state = static_cast<State*>(data);
        if (state->focusIsInNativeWidget())
            return;
        // A composition given up without a commit leaves nothing behind.
        Application::shared().setMarkedText("", 0);
        state->afterInput();
    }

    static void onActiveChanged(GObject*, GParamSpec*, gpointer data) {
        auto* state = static_cast<State*>(data);
        // The context follows the window's active state, so composition is not offered while
        // another window has the keyboard.
        if (gtk_window_is_active(GTK_WINDOW(state->window)))
            gtk_im_context_focus_in(state->im);
        else
            gtk_im_context_focus_out(state->im);
    }

    // Moved to a monitor of another scale: the next frame is drawn at the new one.
    static void onScaleChanged(GObject*, GParamSpec*, gpointer) { Screen::main().setNeedsRedraw(); }

    static gboolean onCloseRequest(GtkWindow*, gpointer data) {
        auto* state = static_cast<State*>(data);
        state->closed = true;
        if (state->mainLoop)
            g_main_loop_quit(state->mainLoop);
        // FALSE lets GTK carry on and destroy the window, which then brings onContentDestroy and
        // onDestroy.
        return FALSE;
    }

    // SIGINT and SIGTERM end the run as closing the window does, so the application is told
    // it terminates.
    static gboolean onSignal(gpointer data) {
        auto* state = static_cast<State*>(data);
        state->closed = true;
        if (state->mainLoop)
            g_main_loop_quit(state->mainLoop);
        // GLib calls this from the main loop, not from the signal handler itself, so ordinary
        // calls are allowed here. Keeping the source leaves its id valid until the destructor
        // removes it.
        return G_SOURCE_CONTINUE;
    }

    // GtkWindow lets go of its content before it sends its own destroy, so the input method
    // lets go of the content here, while the widget is still alive; the window closed by the
    // window manager leaves nothing for the destructor to touch.
    static void onContentDestroy(GtkWidget*, gpointer data) {
        auto* state = static_cast<State*>(data);
        // The context holds on to its client widget, so it must be detached before the overlay is
        // gone.
        if (state->im)
            gtk_im_context_set_client_widget(state->im, nullptr);
        state->overlay = nullptr;
        state->area = nullptr;
        state->tick = 0;  // went with the drawing area
    }

    static void onDestroy(GtkWidget*, gpointer data) {
        auto* state = static_cast<State*>(data);
        state->closed = true;
        // With the pointer cleared, present does nothing, writeSnapshot fails with a message, and
        // the destructor does not destroy the window twice.
        state->window = nullptr;
        state->tick = 0;
        if (state->mainLoop)
            g_main_loop_quit(state->mainLoop);
    }
};

// Must run before anything else touches GTK, as the variables are read during its initialization.
// The result is false when GTK cannot start, for example without a display.
bool GtkHostWindow::initializeToolkit() {
    // GTK draws the window without GL unless GDK_DEBUG says otherwise: the screen is a Cairo
    // picture anyway, setting up GL costs most of the start-up time under a virtual display,
    // and the web engine then hands its pages over without GL as well.
    if (!getenv("GDK_DEBUG")) {
        setenv("GDK_DEBUG", "gl-disable", 1);
        // The last argument 0 keeps a renderer the user has already chosen.
        setenv("GSK_RENDERER", "cairo", 0);  // rather than trying GL first
    }
    return gtk_init_check();
}

GtkHostWindow::GtkHostWindow() : state_(std::make_unique<State>()) {
    State* s = state_.get();
    Rect screen = Screen::main().bounds();
    int width = static_cast<int>(screen.width()), height = static_cast<int>(screen.height());

    s->mainLoop = g_main_loop_new(nullptr, FALSE);
    s->window = gtk_window_new();
    gtk_window_set_title(GTK_WINDOW(s->window), "district");
    // The size is taken once from the screen's bounds, so the user is not allowed to change it.
    gtk_window_set_resizable(GTK_WINDOW(s->window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(s->window), width, height);

    s->stage = std::make_unique<NativeWidgetStage>();
    s->overlay = gtk_overlay_new();
    gtk_widget_set_size_request(s->overlay, width, height);
    gtk_widget_set_focusable(s->overlay, TRUE);
    // The stage is the overlay's base child and the drawing area is added above it, so native
    // widgets lie beneath the drawn picture.
    gtk_overlay_set_child(GTK_OVERLAY(s->overlay), s->stage->widget());

    s->area = gtk_drawing_area_new();
    // The drawing area covers everything, so it must not be a target, or native widgets below
    // would get no pointer events.
    gtk_widget_set_can_target(s->area, FALSE);
    gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(s->area), width);
    gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(s->area), height);
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(s->area), State::onDraw, s, nullptr);
    gtk_overlay_add_overlay(GTK_OVERLAY(s->overlay), s->area);
    g_signal_connect(s->area, "notify::scale-factor", G_CALLBACK(State::onScaleChanged), s);
    gtk_window_set_child(GTK_WINDOW(s->window), s->overlay);
    g_signal_connect(s->overlay, "destroy", G_CALLBACK(State::onContentDestroy), s);

    GtkGesture* drag = gtk_gesture_drag_new();
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(drag), GDK_BUTTON_PRIMARY);
    // In the capture phase the overlay sees a press before its children, which lets onDragBegin
    // choose who gets it. The scroll controller uses the phase for the same reason.
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(drag), GTK_PHASE_CAPTURE);
    g_signal_connect(drag, "drag-begin", G_CALLBACK(State::onDragBegin), s);
    g_signal_connect(drag, "drag-update", G_CALLBACK(State::onDragUpdate), s);
    g_signal_connect(drag, "drag-end", G_CALLBACK(State::onDragEnd), s);
    g_signal_connect(drag, "cancel", G_CALLBACK(State::onCancel), s);
    gtk_widget_add_controller(s->overlay, GTK_EVENT_CONTROLLER(drag));

    GtkEventController* motion = gtk_event_controller_motion_new();
    gtk_event_controller_set_propagation_phase(motion, GTK_PHASE_CAPTURE);
    // Entering also reports a position, so a scroll made before the first motion already has the
    // right point.
    g_signal_connect(motion, "enter", G_CALLBACK(State::onMotion), s);
    g_signal_connect(motion, "motion", G_CALLBACK(State::onMotion), s);
    gtk_widget_add_controller(s->overlay, motion);

    GtkEventController* scroll =
        gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_BOTH_AXES);
    gtk_event_controller_set_propagation_phase(scroll, GTK_PHASE_CAPTURE);
    g_signal_connect(scroll, "scroll", G_CALLBACK(State::onScroll), s);
    gtk_widget_add_controller(s->overlay, scroll);

    s->im = gtk_im_multicontext_new();
    gtk_im_context_set_client_widget(s->im, s->overlay);
    g_signal_connect(s->im, "commit", G_CALLBACK(State::onCommit), s);
    g_signal_connect(s->im, "preedit-changed", G_CALLBACK(State::onPreeditChanged), s);
    g_signal_connect(s->im, "preedit-end", G_CALLBACK(State::onPreeditEnd), s);
    GtkEventController* keys = gtk_event_controller_key_new();
    // The input method gets key events first; those it uses arrive as commit or preedit signals
    // and not as key-pressed.
    gtk_event_controller_key_set_im_context(GTK_EVENT_CONTROLLER_KEY(keys), s->im);
    g_signal_connect(keys, "key-pressed", G_CALLBACK(State::onKeyPressed), s);
    // Attached to the window, so keys arrive whichever child has the focus; that is why the
    // callbacks test for a native widget.
    gtk_widget_add_controller(s->window, keys);

    g_signal_connect(s->window, "notify::is-active", G_CALLBACK(State::onActiveChanged), s);
    g_signal_connect(s->window, "close-request", G_CALLBACK(State::onCloseRequest), s);
    g_signal_connect(s->window, "destroy", G_CALLBACK(State::onDestroy), s);

    s->signalSources[0] = g_unix_signal_add(SIGINT, State::onSignal, s);
    s->signalSources[1] = g_unix_signal_add(SIGTERM, State::onSignal, s);
    // Created once the widgets exist, since its callback after each pass calls requestFrame, which
    // uses the drawing area.
    s->bridge = std::make_unique<GlibRunLoop>([s] { s->requestFrame(); });
    // Changes made outside the run loop's work (native widgets' callbacks, GTK's own) ask for
    // a frame too.
    Screen::main().setRedrawHandler([s] { s->requestFrame(); });
}

// Everything that could call back into State is stopped first: the redraw handler, the signal
// sources, the bridge and the pinch timer. Only then are the widgets taken down, in an order that
// also works when GTK has already destroyed the window.
GtkHostWindow::~GtkHostWindow() {
    State* s = state_.get();
    Screen::main().setRedrawHandler({});
    for (guint source : s->signalSources) {
        if (source)
            g_source_remove(source);
    }
    s->bridge.reset();
    if (s->pinchEnd)
        g_source_remove(s->pinchEnd);
    if (s->im) {
        g_signal_handlers_disconnect_by_data(s->im, s);
        if (s->overlay)  // still alive: the window was not closed
            gtk_im_context_set_client_widget(s->im, nullptr);
        // Releases the reference that creating the context gave; the key controller may hold
        // another.
        g_object_unref(s->im);
        s->im = nullptr;
    }
    // After this, destroying the window below no longer runs onContentDestroy, so area and tick
    // keep their values for the removal that follows.
    if (s->overlay)
        g_signal_handlers_disconnect_by_data(s->overlay, s);
    if (s->window) {
        g_signal_handlers_disconnect_by_data(s->window, s);
        // The callback carries State as its data, so it is removed while the drawing area is still
        // alive.
        if (s->tick && s->area)
            gtk_widget_remove_tick_callback(s->area, s->tick);
        gtk_window_destroy(GTK_WINDOW(s->window));
        s->window = nullptr;
    }
    s->stage.reset();
    // Let GTK finish tearing the window down.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_main_loop_unref(s->mainLoop);
}

void GtkHostWindow::present() {
    if (!state_->window)
        return;
    gtk_window_present(GTK_WINDOW(state_->window));
    // Focus goes to the overlay, so typing reaches the application without a click first.
    gtk_widget_grab_focus(state_->overlay);
    Screen::main().setNeedsRedraw();
    state_->requestFrame();
}

void GtkHostWindow::run() {
    // g_main_loop_quit has no lasting effect on a loop not yet running, so without this test a
    // window closed earlier would leave run waiting.
    if (state_->closed)
        return;
    g_main_loop_run(state_->mainLoop);
}

void GtkHostWindow::quit() {
    // Leaves closed as it is, so run can be called again.
    g_main_loop_quit(state_->mainLoop);
}

bool GtkHostWindow::waitForFirstFrame(double timeoutSeconds) {
    // GLib's monotonic time is in microseconds: 0.5 seconds becomes 500000.
    gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(timeoutSeconds * 1e6);
    // A periodic wake-up, so the wait notices its deadline.
    guint poll = g_timeout_add(
        10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    // Each iteration blocks until some source is ready, and the 10 ms poll bounds that wait. A
    // window closed meanwhile ends the loop too, and the result is false if nothing was drawn.
    while (state_->frames == 0 && !state_->closed && g_get_monotonic_time() < deadline)
        g_main_context_iteration(nullptr, TRUE);
    g_source_remove(poll);
    return state_->frames > 0;
}

int GtkHostWindow::framesDrawn() const {
    return state_->frames;
}

void GtkHostWindow::setFrameObserver(std::function<void(double, double)> observer) {
    state_->frameObserver = std::move(observer);
}

bool GtkHostWindow::isClosed() const {
    return state_->closed;
}

// Renders the overlay through GTK and not from the canvas, so native widgets appear in the picture
// as well. The image has the overlay's size in points, whatever the monitor's scale.
Status GtkHostWindow::writeSnapshot(const std::string& path) {
    State* s = state_.get();
    if (!s->window)
        return Failure{"the window is closed"};
    int width = gtk_widget_get_width(s->overlay), height = gtk_widget_get_height(s->overlay);
    if (width <= 0 || height <= 0)
        return Failure{"the window is not shown yet"};
    GdkPaintable* paintable = gtk_widget_paintable_new(s->overlay);
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gdk_paintable_snapshot(paintable, GDK_SNAPSHOT(snapshot), width, height);
    // Frees the snapshot and returns its node, which is null when nothing was drawn.
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    g_object_unref(paintable);
    if (!node)
        return Failure{"the window drew nothing"};
    GskRenderer* renderer = gtk_native_get_renderer(GTK_NATIVE(s->window));
    graphene_rect_t viewport =
        GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
    GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &viewport);
    gsk_render_node_unref(node);
    // A missing texture skips the write and ends in the same failure as a file that cannot be
    // written.
    bool saved = texture && gdk_texture_save_to_png(texture, path.c_str());
    if (texture)
        g_object_unref(texture);
    if (!saved)
        return Failure{"cannot write " + path};
    return Status::success();
}

}  // namespace platform
