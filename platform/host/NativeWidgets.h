#pragma once
// Native widgets of the GTK window: the host side of NativeContentView.
//
// Code in platform/host registers, per kind of native content, a factory that makes the
// GtkWidget for one view. While the GTK window runs, a NativeContentView of a registered kind
// that calls attachNativeContent() gets its widget from the factory (so an engine such as
// WebKit or GStreamer starts only when its first view asks), and the window keeps the widget
// under its drawing, moved to the view's place and clip after every repaint, hidden while the
// view is not drawn (off screen, hidden, behind a clip), faded with the view's opacity, and
// destroyed when the view lets its content go or dies. Headless, no provider is installed:
// attachNativeContent() answers false and the view draws itself.
//
// Plugging in a web engine (the web view's WebKit backend, in platform/host):
//
//   registerNativeWidgetFactory("web", [](NativeContentView& view) -> GtkWidget* {
//       return webkit_web_view_new();  // first call starts WebKit
//   });
//   ...
//   // in the backend, when the web view first needs its engine:
//   if (view.attachNativeContent()) {
//       auto* page = WEBKIT_WEB_VIEW(nativeWidgetFor(view));
//       webkit_web_view_load_uri(page, url.c_str());
//   }
//
// The factory runs on the main thread inside attachNativeContent(); it answers a new widget
// (a floating reference is sunk; the window holds the only reference) or null when it cannot
// make one. Input: a mouse press over a view with a widget (and nothing drawn by the view tree
// above it there) goes to the widget, everything else to the view tree; keys go to the widget
// while it has the keyboard focus. Main thread only.

#include <functional>
#include <string>
#include <string_view>

typedef struct _GtkWidget GtkWidget;

namespace platform {

class NativeContentView;

using NativeWidgetFactory = std::function<GtkWidget*(NativeContentView& view)>;

// Replaces an earlier factory of the same kind.
void registerNativeWidgetFactory(std::string kind, NativeWidgetFactory factory);
bool hasNativeWidgetFactory(std::string_view kind);

// The widget made for `view`, or null (no native content, or headless).
GtkWidget* nativeWidgetFor(const NativeContentView& view);

}  // namespace platform
