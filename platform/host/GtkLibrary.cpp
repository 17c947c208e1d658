// GTK 4, bound on the first call into it (the window host's start) rather than at the
// program's start, so a headless run never loads it: the functions of GTK, GDK and GSK (all in
// the one library) the host calls, the type functions its cast macros call among them, each
// forwarded to the library's own.

#include "platform/host/GtkLibrary.h"

#include <gtk/gtk.h>

#include "platform/foundation/LazyLibrary.h"

namespace {
// Global: GTK's builder finds the types of the widgets its own .ui files name by their
// functions' names through the program, which a linked GTK would serve.
constinit platform::LazyLibrary gtk("libgtk-4.so.1", platform::LazyLibrary::Scope::Global);
}  // namespace

// Optional for correctness, since a forwarder below binds the library on its first call anyway; it
// exists to fix the moment. `runHost` calls it in a windowed run before it creates
// `TextPreparation`, whose thread could otherwise stall on the dynamic loader, and before
// `gtk_init_check`. A GTK function newly called by the host needs a forwarder below, and so does
// the type function behind a cast macro: `GTK_NATIVE_DIALOG(dialog)`, for example, relies on
// `gtk_native_dialog_get_type`.
void platform::loadGtkLibrary() {
    // Uses the same library object as every forwarder below, so they share one binding of GTK.
    // That object is `constinit`: it is ready before any dynamic initialiser runs, whichever
    // source file the initialiser is in.
    gtk.load();
}

// Hidden: a program that also links GTK (a test with the web engine, whose libraries call GTK
// themselves) then exports none of these, and those libraries keep calling GTK's own.
#pragma GCC visibility push(hidden)

DISTRICT_LAZY_FUNCTION(gtk, void, gdk_paintable_snapshot,
                       (GdkPaintable * a0, GdkSnapshot* a1, double a2, double a3), (a0, a1, a2, a3))
DISTRICT_LAZY_FUNCTION(gtk, GType, gdk_snapshot_get_type, (), ())
DISTRICT_LAZY_FUNCTION(gtk, gboolean, gdk_texture_save_to_png, (GdkTexture * a0, const char* a1),
                       (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, void, gsk_render_node_unref, (GskRenderNode * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, GdkTexture*, gsk_renderer_render_texture,
                       (GskRenderer * a0, GskRenderNode* a1, const graphene_rect_t* a2),
                       (a0, a1, a2))
DISTRICT_LAZY_FUNCTION(gtk, GType, gtk_drawing_area_get_type, (), ())
DISTRICT_LAZY_FUNCTION(gtk, GtkWidget*, gtk_drawing_area_new, (), ())
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_drawing_area_set_content_height,
                       (GtkDrawingArea * a0, int a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_drawing_area_set_content_width, (GtkDrawingArea * a0, int a1),
                       (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_drawing_area_set_draw_func,
                       (GtkDrawingArea * a0, GtkDrawingAreaDrawFunc a1, gpointer a2,
                        GDestroyNotify a3),
                       (a0, a1, a2, a3))
DISTRICT_LAZY_FUNCTION(gtk, GdkModifierType, gtk_event_controller_get_current_event_state,
                       (GtkEventController * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, guint32, gtk_event_controller_get_current_event_time,
                       (GtkEventController * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, GType, gtk_event_controller_get_type, (), ())
DISTRICT_LAZY_FUNCTION(gtk, GType, gtk_event_controller_key_get_type, (), ())
DISTRICT_LAZY_FUNCTION(gtk, GtkEventController*, gtk_event_controller_key_new, (), ())
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_event_controller_key_set_im_context,
                       (GtkEventControllerKey * a0, GtkIMContext* a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, GtkEventController*, gtk_event_controller_motion_new, (), ())
DISTRICT_LAZY_FUNCTION(gtk, GdkScrollUnit, gtk_event_controller_scroll_get_unit,
                       (GtkEventControllerScroll * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, GtkEventController*, gtk_event_controller_scroll_new,
                       (GtkEventControllerScrollFlags a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_event_controller_set_propagation_phase,
                       (GtkEventController * a0, GtkPropagationPhase a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_file_chooser_add_filter,
                       (GtkFileChooser * a0, GtkFileFilter* a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, GFile*, gtk_file_chooser_get_file, (GtkFileChooser * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, GType, gtk_file_chooser_get_type, (), ())
DISTRICT_LAZY_FUNCTION(gtk, GtkFileChooserNative*, gtk_file_chooser_native_new,
                       (const char* a0, GtkWindow* a1, GtkFileChooserAction a2, const char* a3,
                        const char* a4),
                       (a0, a1, a2, a3, a4))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_file_chooser_set_filter,
                       (GtkFileChooser * a0, GtkFileFilter* a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_file_filter_add_pixbuf_formats, (GtkFileFilter * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, GtkFileFilter*, gtk_file_filter_new, (), ())
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_file_filter_set_name, (GtkFileFilter * a0, const char* a1),
                       (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, GType, gtk_fixed_get_type, (), ())
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_fixed_move,
                       (GtkFixed * a0, GtkWidget* a1, double a2, double a3), (a0, a1, a2, a3))
DISTRICT_LAZY_FUNCTION(gtk, GtkWidget*, gtk_fixed_new, (), ())
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_fixed_put,
                       (GtkFixed * a0, GtkWidget* a1, double a2, double a3), (a0, a1, a2, a3))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_fixed_remove, (GtkFixed * a0, GtkWidget* a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, gboolean, gtk_gesture_drag_get_offset,
                       (GtkGestureDrag * a0, double* a1, double* a2), (a0, a1, a2))
DISTRICT_LAZY_FUNCTION(gtk, GType, gtk_gesture_drag_get_type, (), ())
DISTRICT_LAZY_FUNCTION(gtk, GtkGesture*, gtk_gesture_drag_new, (), ())
DISTRICT_LAZY_FUNCTION(gtk, GType, gtk_gesture_get_type, (), ())
DISTRICT_LAZY_FUNCTION(gtk, gboolean, gtk_gesture_set_state,
                       (GtkGesture * a0, GtkEventSequenceState a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, GType, gtk_gesture_single_get_type, (), ())
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_gesture_single_set_button, (GtkGestureSingle * a0, guint a1),
                       (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_im_context_focus_in, (GtkIMContext * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_im_context_focus_out, (GtkIMContext * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_im_context_get_preedit_string,
                       (GtkIMContext * a0, char** a1, PangoAttrList** a2, int* a3),
                       (a0, a1, a2, a3))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_im_context_set_client_widget,
                       (GtkIMContext * a0, GtkWidget* a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_im_context_set_cursor_location,
                       (GtkIMContext * a0, const GdkRectangle* a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, GtkIMContext*, gtk_im_multicontext_new, (), ())
DISTRICT_LAZY_FUNCTION(gtk, gboolean, gtk_init_check, (), ())
DISTRICT_LAZY_FUNCTION(gtk, GType, gtk_native_dialog_get_type, (), ())
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_native_dialog_set_modal, (GtkNativeDialog * a0, gboolean a1),
                       (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_native_dialog_show, (GtkNativeDialog * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, GskRenderer*, gtk_native_get_renderer, (GtkNative * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, GType, gtk_native_get_type, (), ())
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_overlay_add_overlay, (GtkOverlay * a0, GtkWidget* a1),
                       (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, GType, gtk_overlay_get_type, (), ())
DISTRICT_LAZY_FUNCTION(gtk, GtkWidget*, gtk_overlay_new, (), ())
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_overlay_set_child, (GtkOverlay * a0, GtkWidget* a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, GtkWidget*, gtk_root_get_focus, (GtkRoot * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, GType, gtk_root_get_type, (), ())
DISTRICT_LAZY_FUNCTION(gtk, GskRenderNode*, gtk_snapshot_free_to_node, (GtkSnapshot * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, GtkSnapshot*, gtk_snapshot_new, (), ())
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_widget_add_controller,
                       (GtkWidget * a0, GtkEventController* a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, guint, gtk_widget_add_tick_callback,
                       (GtkWidget * a0, GtkTickCallback a1, gpointer a2, GDestroyNotify a3),
                       (a0, a1, a2, a3))
DISTRICT_LAZY_FUNCTION(gtk, int, gtk_widget_get_height, (GtkWidget * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, int, gtk_widget_get_scale_factor, (GtkWidget * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, int, gtk_widget_get_width, (GtkWidget * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, gboolean, gtk_widget_grab_focus, (GtkWidget * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, gboolean, gtk_widget_is_ancestor, (GtkWidget * a0, GtkWidget* a1),
                       (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, GdkPaintable*, gtk_widget_paintable_new, (GtkWidget * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_widget_queue_draw, (GtkWidget * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_widget_remove_tick_callback, (GtkWidget * a0, guint a1),
                       (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_widget_set_can_target, (GtkWidget * a0, gboolean a1),
                       (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_widget_set_focusable, (GtkWidget * a0, gboolean a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_widget_set_opacity, (GtkWidget * a0, double a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_widget_set_overflow, (GtkWidget * a0, GtkOverflow a1),
                       (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_widget_set_size_request, (GtkWidget * a0, int a1, int a2),
                       (a0, a1, a2))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_widget_set_visible, (GtkWidget * a0, gboolean a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_window_destroy, (GtkWindow * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, GListModel*, gtk_window_get_toplevels, (), ())
DISTRICT_LAZY_FUNCTION(gtk, GType, gtk_window_get_type, (), ())
DISTRICT_LAZY_FUNCTION(gtk, gboolean, gtk_window_is_active, (GtkWindow * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, GtkWidget*, gtk_window_new, (), ())
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_window_present, (GtkWindow * a0), (a0))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_window_set_child, (GtkWindow * a0, GtkWidget* a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_window_set_default_size, (GtkWindow * a0, int a1, int a2),
                       (a0, a1, a2))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_window_set_resizable, (GtkWindow * a0, gboolean a1), (a0, a1))
DISTRICT_LAZY_FUNCTION(gtk, void, gtk_window_set_title, (GtkWindow * a0, const char* a1), (a0, a1))

#pragma GCC visibility pop
