// Loading the WebKit engine module on the first web view: headless it is never tried, and a
// module that does not load is told once on the console while web views keep the headless
// engine. (WebKitWebViewTest loads the real module.)

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/host/WebKitEngine.h"
#include "platform/ui/NativeContentView.h"
#include "platform/web/HeadlessWebViewBackend.h"
#include "platform/web/WebView.h"
#include "tests/support/ConsoleRecorder.h"

using namespace platform;
using testing_support::ConsoleRecorder;

namespace {

// Stands for the GTK window's native widgets: offers every kind a factory is registered for.
class WindowStandIn final : public NativeContentProvider {
  public:
    bool providesNativeContent(std::string_view kind) const override {
        return hasNativeWidgetFactory(kind);
    }
    std::shared_ptr<NativeContent> makeNativeContent(NativeContentView&) override {
        return nullptr;
    }
};

bool isHeadless(WebView& view) {
    return dynamic_cast<HeadlessWebViewBackend*>(&view.backend()) != nullptr;
}

long linesAbout(const ConsoleRecorder& console, const std::string& fragment) {
    auto lines = console.lines();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    });
}

TEST(WebKitEngineTest, AMissingModuleIsToldOnceAndWebViewsStayHeadless) {
    RunLoop::main().makeCurrentThreadMain();
    setenv("DISTRICT_WEBKIT_MODULE", "/nonexistent/district-webkit.so", 1);
    ConsoleRecorder console;
    installWebKitWebViews();

    // Headless (no native widgets) the module is not even looked for.
    auto headless = std::make_shared<WebView>(Rect{0, 0, 320, 400});
    EXPECT_TRUE(isHeadless(*headless));
    EXPECT_EQ(linesAbout(console, "WebKit"), 0) << console.text();

    NativeContentView::setNativeContentProvider(std::make_shared<WindowStandIn>());
    auto first = std::make_shared<WebView>(Rect{0, 0, 320, 400});
    auto second = std::make_shared<WebView>(Rect{0, 0, 320, 400});
    EXPECT_TRUE(isHeadless(*first));
    EXPECT_TRUE(isHeadless(*second));
    EXPECT_EQ(linesAbout(console, "the WebKit engine does not load"), 1) << console.text();
    EXPECT_TRUE(console.contains("/nonexistent/district-webkit.so")) << console.text();

    NativeContentView::setNativeContentProvider(nullptr);
    WebView::setBackendFactory({});
    WebView::setDocumentViewFactory({});
    unsetenv("DISTRICT_WEBKIT_MODULE");
}

}  // namespace
