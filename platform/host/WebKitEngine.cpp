/*
 * Connects web views to a WebKit module loaded while the program runs, and lets them do without
 * it. Installing registers one factory for the widget and one for the backend; both ask engine(),
 * which tries the module on its first call and gives the same answer from then on. The PDF views
 * are installed along with them, or alone for a run without WebKit.
 */
#include "platform/host/WebKitEngine.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/foundation/Console.h"
#include "platform/media/PdfView.h"
#include "platform/ui/NativeContentView.h"
#include "platform/web/WebView.h"

namespace platform {

namespace {

constexpr const char* kNativeKind = "web";
constexpr const char* kModuleName = "district-webkit.so";
constexpr const char* kEntryName = "districtWebKitInstall";

std::string modulePath() {
    if (const char* path = std::getenv("DISTRICT_WEBKIT_MODULE"); path && *path)
        return path;
    // readlink() writes no terminating zero, so the string is cut to the length it returned. A
    // program at /opt/app/district then gives /opt/app/district-webkit.so.
    std::string exe(4096, '\0');
    ssize_t length = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    // A bare file name leaves the search to the dynamic loader.
    if (length <= 0)
        return kModuleName;
    exe.resize(static_cast<size_t>(length));
    size_t slash = exe.rfind('/');
    return (slash == std::string::npos ? std::string() : exe.substr(0, slash + 1)) + kModuleName;
}

// The module's factories, loaded on the first call; null when it cannot be loaded (told once).
// The module stays loaded for the life of the process: WebKit cannot be unloaded.
const WebKitEngine* engine() {
    static std::optional<WebKitEngine> loaded;
    static bool tried = false;
    if (tried)
        return loaded ? &*loaded : nullptr;
    // Set before the attempt, so a failure is final: later calls get null without trying or
    // reporting again.
    tried = true;
    std::string path = modulePath();
    // RTLD_NOW resolves the module's functions here, so a missing one shows as a failed load and
    // not in the middle of a later call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        console("web views: the WebKit engine does not load (" + std::string(why ? why : path) +
                "); pages are shown as placeholders");
        return nullptr;
    }
    auto install = reinterpret_cast<void (*)(WebKitEngine*)>(dlsym(module, kEntryName));
    if (!install) {
        console("web views: " + path +
                " is no WebKit engine module; pages are shown as "
                "placeholders");
        return nullptr;
    }
    // Filled aside first, so `loaded` holds an engine only once both factories are there.
    WebKitEngine made;
    install(&made);
    if (!made.makeBackend || !made.makeWidget) {
        console(
            "web views: the WebKit engine module gave no factories; pages are shown as "
            "placeholders");
        return nullptr;
    }
    loaded = std::move(made);
    return &*loaded;
}

}  // namespace

void installWebKitWebViews() {
    registerNativeWidgetFactory(kNativeKind, [](NativeContentView& view) -> GtkWidget* {
        const WebKitEngine* webkit = engine();
        return webkit ? webkit->makeWidget(view) : nullptr;
    });
    WebView::setBackendFactory([](WebViewBackendClient& client) -> std::unique_ptr<WebViewBackend> {
        // Headless (no native widgets) the engine is not even loaded.
        if (!NativeContentView::isNativeContentAvailable(kNativeKind))
            return nullptr;
        const WebKitEngine* webkit = engine();
        return webkit ? webkit->makeBackend(client) : nullptr;  // null: the headless engine
    });
    installDocumentViews();
}

void installDocumentViews() {
    WebView::setDocumentViewFactory(
        [](const Bytes& pdf) -> std::shared_ptr<View> { return PdfView::viewWithData(pdf); });
}

}  // namespace platform
