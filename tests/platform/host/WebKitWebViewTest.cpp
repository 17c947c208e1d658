// The WebKit engine behind a web view, in the GTK window under a display (./test gives ctest a
// virtual one), loaded from the build's district-webkit.so as the program loads it: a page
// loads and reports its end, and a refused redirect goes nowhere.

#include <cairo-pdf.h>
#include <cairo.h>
#include <glib.h>
#include <webkit/webkit.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/GtkHostWindow.h"
#include "platform/host/NativeWidgets.h"
#include "platform/host/WebKitEngine.h"
#include "platform/media/PdfView.h"
#include "platform/ui/NativeContentView.h"
#include "platform/web/WebView.h"
#include "tests/platform/host/HostTestScreen.h"
#include "tests/support/DevServerFixture.h"

using namespace platform;

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Writes all callbacks into one list in the order they come, so a test can compare the whole
// course of a load, including that nothing was reported twice. A test may set a fragment of an
// address to refuse.
class RecordingDelegate final : public WebViewDelegate {
  public:
    std::vector<std::string> events;
    std::vector<WebViewError> errors;
    std::string refuseContaining;

    bool webViewShouldStartLoadWithRequest(WebView&, const WebNavigation& navigation) override {
        // The check for empty is needed because find() matches an empty string in every address,
        // which would refuse all loads.
        if (!refuseContaining.empty() &&
            navigation.request.url.find(refuseContaining) != std::string::npos) {
            events.push_back("refuse " + navigation.request.url);
            return false;
        }
        // Loads in subframes are allowed but not recorded, so they can't disturb the expected
        // lists.
        if (navigation.mainFrame)
            events.push_back("should " + navigation.request.url);
        return true;
    }
    void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(WebView&) override { events.push_back("finish"); }
    void webViewDidFailLoadWithError(WebView&, const WebViewError& error) override {
        events.push_back("fail");
        errors.push_back(error);
    }
    // Looks at the last event only. A "refuse" is not an end: the wait goes on until the web view
    // reports how the load came out.
    bool ended() const {
        return !events.empty() && (events.back() == "finish" || events.back() == "fail");
    }
};

// Cairo hands over the document in pieces, so each call adds to the string behind the closure. Any
// status but success would put the surface into an error state.
cairo_status_t appendText(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A two-page PDF document.
std::string twoPagePdf() {
    std::string out;
    // The surface keeps the address of the string and writes to it until it is finished, so the
    // string has to outlive it. The size is in points.
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendText, &out, 300, 400);
    cairo_t* cr = cairo_create(surface);
    for (int page = 0; page < 2; ++page) {
        // The page number serves as the colour: page 0 is (0, 0, 1), blue, and page 1 is (1, 0,
        // 0), red.
        cairo_set_source_rgb(cr, page, 0, 1 - page);
        cairo_paint(cr);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing writes the rest of the document through appendText; without it the string would be
    // returned incomplete.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return out;
}

// The WebKit page the engine made for `view`, or null.
WebKitWebView* pageOf(WebView& view) {
    // Only direct subviews are searched. Content without a native widget, or with one of another
    // type, is passed over. The pointer returned is borrowed and holds no reference to the page.
    for (const auto& subview : view.subviews()) {
        if (auto* content = dynamic_cast<NativeContentView*>(subview.get())) {
            GtkWidget* widget = nativeWidgetFor(*content);
            if (widget && WEBKIT_IS_WEB_VIEW(widget))
                return WEBKIT_WEB_VIEW(widget);
        }
    }
    return nullptr;
}

}  // namespace

// Each test gets a development server, a real GTK window with the test screen and one web view in
// it. Tests set up their routes first, then start a load and run the main loop with pumpUntil
// until the delegate has seen its end.
class WebKitWebViewTest : public testing_support::DevServerFixture {
  protected:
    void SetUp() override {
        // Skipping leaves SetUp here, but gtest still calls TearDown, which therefore has to cope
        // with members that were never set.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display (./test runs this under xvfb-run)";
        host_test::resetAll();
        DevServerFixture::SetUp();
#if defined(__SANITIZE_ADDRESS__)
        // WebKit keeps memory on the main thread for the process's life that the leak checker
        // cannot trace to it (its stacks run through generated code). The engine's own
        // allocations here are not checked; the web view's are, in its headless tests.
        __lsan_disable();
        // Remembered so that TearDown calls __lsan_enable only after a matching disable; the
        // sanitizer treats an unmatched call as an error.
        leakCheckOff = true;
#endif
        ASSERT_TRUE(GtkHostWindow::initializeToolkit());
        window = std::make_unique<GtkHostWindow>();
        // The module's path is put in place before the engine is installed and the first web view
        // is made. Without a build folder in the environment, the variable stays as it was.
        if (const char* build = std::getenv("DISTRICT_BUILD_DIR"))
            setenv("DISTRICT_WEBKIT_MODULE", (std::string(build) + "/district-webkit.so").c_str(),
                   1);
        // Has to come before the web view below is made, since a view gets its engine from the
        // factory in place at that time.
        installWebKitWebViews();
        screen = std::make_shared<host_test::TestScreenDelegate>();
        ASSERT_TRUE(Application::shared().launch(screen));
        window->present();
        ASSERT_TRUE(window->waitForFirstFrame(10));
        view = std::make_shared<WebView>(Rect{0, 20, 320, 300});
        delegate = std::make_shared<RecordingDelegate>();
        view->setDelegate(delegate);
        screen->window->addSubview(view);
    }
    void TearDown() override {
        // The web view goes first, while the window it is shown in still exists; then the screen
        // and the window follow. The pointer is null when SetUp stopped early.
        if (view)
            view->removeFromSuperview();
        view.reset();
        screen.reset();
        window.reset();
        // The factories are static and would outlast this test, so they are emptied for the web
        // views of later ones.
        WebView::setBackendFactory({});
        WebView::setDocumentViewFactory({});
#if defined(__SANITIZE_ADDRESS__)
        if (leakCheckOff)
            __lsan_enable();
#endif
        DevServerFixture::TearDown();
        host_test::resetAll();
    }
    bool leakCheckOff = false;

    // Runs the GLib main loop (and with it the run loop) until `done` or the time-out.
    static bool pumpUntil(const std::function<bool()>& done, double seconds) {
        // GLib's monotonic clock counts microseconds, so 0.5 s becomes 500000.
        gint64 end = g_get_monotonic_time() + static_cast<gint64>(seconds * 1e6);
        // The loop below blocks until some source is ready. This timer wakes it every 5 ms, so the
        // condition and the deadline are looked at even when nothing else happens.
        guint poll = g_timeout_add(
            5, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
        while (!done() && g_get_monotonic_time() < end)
            g_main_context_iteration(nullptr, TRUE);
        // The callback always asks to continue, so the timer would run on after the wait if it
        // were not removed.
        g_source_remove(poll);
        // Asked once more, so a condition met just as the time ran out still counts. With a
        // condition that is always false, the function simply runs the loop for the given time.
        return done();
    }

    std::unique_ptr<GtkHostWindow> window;
    std::shared_ptr<host_test::TestScreenDelegate> screen;
    std::shared_ptr<WebView> view;
    std::shared_ptr<RecordingDelegate> delegate;
};

TEST_F(WebKitWebViewTest, APageLoadsAndReportsItsEnd) {
    server().route("GET", "/page", [](const devserver::Request&, devserver::Response& r) {
        r.setContent("<html><head><title>Smoke</title></head><body>区内要闻</body></html>",
                     "text/html; charset=utf-8");
    });
    // The part after '#' is not sent to the server, which answers for /page, yet the web view has
    // to report the address with it.
    view->loadRequest(UrlRequest::requestWithUrl(url("/page#part")));
    ASSERT_TRUE(pumpUntil([&] { return delegate->ended(); }, 30)) << "no end of the load";

    std::vector<std::string> expected{"should " + url("/page#part"), "start", "finish"};
    EXPECT_EQ(delegate->events, expected);
    // The title may arrive after the end of the load, so it gets a wait of its own.
    EXPECT_TRUE(pumpUntil([&] { return view->pageTitle() == "Smoke"; }, 5)) << view->pageTitle();
    EXPECT_EQ(view->request().url, url("/page#part"));
    EXPECT_NE(pageOf(*view), nullptr) << "the window's web views use WebKit";
}

TEST_F(WebKitWebViewTest, AnErrorStatusFailsTheLoad) {
    server().route("GET", "/broken", [](const devserver::Request&, devserver::Response& r) {
        // The answer has a body that could be shown, but a status of 500 has to end in "fail" with
        // the status in the error, and without a "finish".
        r.status = 500;
        r.setContent("<title>Server error</title>", "text/html");
    });
    view->loadRequest(UrlRequest::requestWithUrl(url("/broken")));
    ASSERT_TRUE(pumpUntil([&] { return delegate->ended(); }, 30));
    // Keeps the loop running after the end, so that a late extra event would turn up in the list
    // compared below.
    pumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"should " + url("/broken"), "start", "fail"}));
    ASSERT_EQ(delegate->errors.size(), 1u);
    EXPECT_EQ(delegate->errors[0].code, WebViewErrorCode::HttpStatus);
    EXPECT_EQ(delegate->errors[0].statusCode, 500);
}

TEST_F(WebKitWebViewTest, AWidePageIsScaledToFitTheView) {
    server().route("GET", "/wide", [](const devserver::Request&, devserver::Response& r) {
        r.setContent(
            "<html><body style='margin:0'><div style='width:960px;height:50px'>"
            "</div></body></html>",
            "text/html");
    });
    view->setScalesPageToFit(true);
    view->loadRequest(UrlRequest::requestWithUrl(url("/wide")));
    ASSERT_TRUE(pumpUntil([&] { return delegate->ended(); }, 30));
    WebKitWebView* page = pageOf(*view);
    ASSERT_NE(page, nullptr);
    // The zoom may change only after the load has ended. A level below 0.9 shows that it has left
    // the normal 1.
    ASSERT_TRUE(pumpUntil([&] { return webkit_web_view_get_zoom_level(page) < 0.9; }, 5));
    // The page is 960 wide and the view 320, so a third, about 0.333, makes it fit.
    EXPECT_NEAR(webkit_web_view_get_zoom_level(page), 320.0 / 960, 0.02);
}

TEST_F(WebKitWebViewTest, ARefusedRedirectStopsTheLoad) {
    std::string callback = url("/callback#access_token=2.00abc&uid=42");
    server().route("GET", "/authorize",
                   [callback](const devserver::Request&, devserver::Response& r) {
                       r.status = 302;
                       r.setHeader("Location", callback);
                   });
    // The target really exists on the server, so following the redirect would work and leave an
    // entry in the request log.
    server().route("GET", "/callback", [](const devserver::Request&, devserver::Response& r) {
        r.setContent("<title>never</title>", "text/html");
    });
    delegate->refuseContaining = "access_token=";
    view->loadRequest(UrlRequest::requestWithUrl(url("/authorize")));
    ASSERT_TRUE(pumpUntil([&] { return delegate->ended(); }, 30)) << "no end of the load";
    pumpUntil([] { return false; }, 0.5);  // nothing more arrives

    std::vector<std::string> expected{"should " + url("/authorize"), "start", "refuse " + callback,
                                      "fail"};
    // The redirect is put to the delegate with its fragment, and the refusal is followed by one
    // "fail" with no second "start".
    EXPECT_EQ(delegate->events, expected);
    ASSERT_EQ(delegate->errors.size(), 1u);
    EXPECT_EQ(delegate->errors[0].code, WebViewErrorCode::FrameLoadInterrupted);
    // The log holds the path without the fragment, so comparing with "/callback" is enough.
    for (const auto& entry : requestLog().entries())
        EXPECT_NE(entry.path, "/callback") << "the refused address is never fetched";
}

TEST_F(WebKitWebViewTest, AServedPdfShowsAsPagesInsteadOfInTheEngine) {
    std::string pdf = twoPagePdf();
    server().route("GET", "/paper.pdf", [pdf](const devserver::Request&, devserver::Response& r) {
        r.setContent(pdf, "application/pdf");
    });
    view->loadRequest(UrlRequest::requestWithUrl(url("/paper.pdf")));
    ASSERT_TRUE(pumpUntil([&] { return delegate->ended(); }, 30)) << "no end of the load";
    pumpUntil([] { return false; }, 0.3);
    std::vector<std::string> expected{"should " + url("/paper.pdf"), "start", "finish"};
    // The delegate sees the same course as for an HTML page, with no sign that the document is
    // shown by other means.
    EXPECT_EQ(delegate->events, expected);
    // The cast gives null both when there is no document view and when it is of another type.
    auto pages = std::dynamic_pointer_cast<PdfView>(view->documentView());
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->pageCount(), 2);
    EXPECT_FALSE(view->isLoading());
}
