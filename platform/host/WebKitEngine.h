#pragma once
// The WebKit engine as a loadable module. The program does not link WebKitGTK: binding its tree
// of libraries would cost every start (headless included) about 100 ms. The module
// "district-webkit.so" (built from platform/host/webkit/, installed beside the program) is
// loaded with dlopen() when the window's first web view is made, and hands over its two
// factories through districtWebKitInstall(), the one symbol it exports. Its undefined symbols
// (the platform's views, run loop and HTTP client) bind to the program's own, which exports
// those and no others (cmake/ModuleExports.cmake).
//
// DISTRICT_WEBKIT_MODULE names another file to load (tests run from their own folders).

#include "platform/host/NativeWidgets.h"
#include "platform/web/WebViewBackend.h"

namespace platform {

struct WebKitEngine {
    WebViewBackendFactory makeBackend;
    NativeWidgetFactory makeWidget;  // a WebKitWebView
};

// Installs web views that use WebKit (loaded on the first web view made while the GTK window
// runs) and the PDF page views. Call once the window exists. When the module is missing or does
// not load, the console says so once and web views keep the headless engine.
void installWebKitWebViews();
// Installs only the PDF page views (headless runs keep the headless engine).
void installDocumentViews();

}  // namespace platform

// The module's one entry: fills `engine` with its factories. Main thread only.
extern "C" void districtWebKitInstall(platform::WebKitEngine* engine);
