/*
 * Answers a request for a picture with the path of a file the user picks in GTK's native chooser.
 * Installation only hands `choose` to the image picker; each later request builds a new dialog,
 * shows it and returns at once, without waiting for the user. The answer arrives from the GLib
 * main loop through the dialog's response signal, where `onResponse` turns it into an optional
 * path and calls the requester's callback. No state is shared between requests: the dialog and a
 * heap copy of the callback live from `choose` until `onResponse`, which releases both.
 */
#include "platform/host/GtkImageFileChooser.h"

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/media/ImagePicker.h"

// GtkFileChooserNative is the chooser of the GTK 4 releases this builds with (its successor
// GtkFileDialog came later).
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

namespace platform {

namespace {

using Done = std::function<void(std::optional<std::string>)>;

// Finds the window on each request, so no pointer to it is stored that could outlive it. The first
// toplevel is taken because the host makes one window per process; code that opens further
// toplevels must not count on this choice. The result is a borrowed pointer, or null when there is
// no window, and the chooser then opens without a parent.
GtkWindow* hostWindow() {
    // GTK owns this list, so it is not released here.
    GListModel* toplevels = gtk_window_get_toplevels();
    // The empty case has to leave early: asking for item 0 of an empty list gives null, which must
    // not reach the unref below.
    if (!toplevels || g_list_model_get_n_items(toplevels) == 0)
        return nullptr;
    // The list model hands out a new reference with each item, unlike the borrowed list itself, so
    // this one has to be given back.
    auto* window = static_cast<GtkWindow*>(g_list_model_get_item(toplevels, 0));
    g_object_unref(window);  // the list keeps it
    return window;
}

// Runs once per dialog, when the user accepts or dismisses it, and ends the lifetime of everything
// `choose` allocated. The requester is called in every case: picking /tmp/a.png gives it that
// path, while cancelling gives it an empty optional, so a request is never left waiting after the
// dialog closes.
void onResponse(GtkNativeDialog* dialog, int response, gpointer data) {
    // Takes back the callback that `choose` passed as a raw pointer. The signal connection has no
    // destroy function, so this owner is what frees it, after the call at the end.
    std::unique_ptr<Done> done(static_cast<Done*>(data));
    std::optional<std::string> path;
    // Any other response, such as cancel or closing the dialog, leaves the path empty.
    if (response == GTK_RESPONSE_ACCEPT) {
        // The file comes with a reference of its own, released below whether or not it has a path.
        if (GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog))) {
            // Null for a file that has no local path, such as one on some remote locations; the
            // requester then gets the same empty answer as for a cancel.
            if (char* local = g_file_get_path(file)) {
                // Copied because GLib's buffer is freed on the next line.
                path = std::string(local);
                g_free(local);
            }
            g_object_unref(file);
        }
    }
    // Drops the reference `choose` was given when it made the dialog. The path is already copied
    // out, so the callback runs with nothing depending on the dialog and may itself ask for
    // another picture.
    g_object_unref(dialog);
    (*done)(path);
}

// Builds and shows one chooser without blocking. The reference from the constructor is
// deliberately not dropped here: a native dialog is not a widget and GTK does not keep it alive,
// so releasing it before the response would take the dialog away from the user.
void choose(Done done) {
    // The two null labels leave the accept and cancel buttons with GTK's default texts.
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        "选择照片", hostWindow(), GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    // Modality works against the parent given above: the host window takes no input while the
    // chooser is open.
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, "图片");
    // Accepts the formats GdkPixbuf can load on this machine, so the set of files shown depends on
    // its installed loaders.
    gtk_file_filter_add_pixbuf_formats(filter);
    // Adding only offers the filter; the call after it makes it the one in effect. As no other
    // filter is added, the user gets no choice that shows all files.
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), filter);
    gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(dialog), filter);
    // The chooser holds its own reference by now, so the one from creation can go.
    g_object_unref(filter);
    // Connected before the dialog is shown, so no response can be missed. The callback moves to
    // the heap because this function returns long before the user answers; from here on
    // `onResponse` owns it.
    g_signal_connect(dialog, "response", G_CALLBACK(onResponse), new Done(std::move(done)));
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace

// Registers a plain function and touches no GTK object, so the cost of a chooser is paid only when
// a picker asks for one. `runHost` calls this only in a windowed run, after the host window is
// made; a headless run leaves the picker without this chooser.
void installImageFileChooser() {
    ImagePicker::setImageFileChooser(choose);
}

}  // namespace platform

// Closes the region opened above the namespace. Calls to the deprecated chooser functions have to
// stay between the two, or they bring back compiler warnings.
G_GNUC_END_IGNORE_DEPRECATIONS
