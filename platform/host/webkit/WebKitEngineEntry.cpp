// The entry of the module district-webkit.so (see platform/host/WebKitEngine.h).

#include <webkit/webkit.h>

#include "platform/host/WebKitEngine.h"
#include "platform/host/webkit/WebKitWebViewBackend.h"

extern "C" __attribute__((visibility("default"))) void districtWebKitInstall(
    platform::WebKitEngine* engine) {
    engine->makeBackend =
        [](platform::WebViewBackendClient& client) -> std::unique_ptr<platform::WebViewBackend> {
        return std::make_unique<platform::WebKitWebViewBackend>(client);
    };
    // The first call starts WebKit.
    engine->makeWidget = [](platform::NativeContentView&) -> GtkWidget* {
        return webkit_web_view_new();
    };
}
