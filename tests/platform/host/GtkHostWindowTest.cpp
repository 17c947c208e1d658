// The GTK window under a display (./test gives ctest a virtual one): the window shows what the
// headless renderer draws, repaints only after a change, and native widgets show through the
// holes the renderer leaves, under whatever the view tree draws in front of them.

#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/host/GtkHostWindow.h"
#include "platform/host/NativeWidgets.h"
#include "platform/ui/Image.h"
#include "platform/ui/NativeContentView.h"
#include "platform/ui/Renderer.h"
#include "tests/platform/host/HostTestScreen.h"
#include "tests/support/TemporaryFolder.h"

using namespace platform;
using host_test::HostTest;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb rgbOf(std::uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff)};
}

::testing::AssertionResult looksLike(std::uint32_t actual, Rgb expected) {
    Rgb a = rgbOf(actual);
    if (std::abs(a.r - expected.r) <= 12 && std::abs(a.g - expected.g) <= 12 &&
        std::abs(a.b - expected.b) <= 12)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rgb(" << a.r << ", " << a.g << ", " << a.b << ") instead of rgb(" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

class GtkHostWindowTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display (./test runs this under xvfb-run)";
        ASSERT_TRUE(GtkHostWindow::initializeToolkit());
        window = std::make_unique<GtkHostWindow>();
    }
    void TearDown() override {
        window.reset();
        HostTest::TearDown();
    }
    void showAndWait() {
        launch();
        window->present();
        ASSERT_TRUE(window->waitForFirstFrame(10));
        idle(0.2);
    }
    // Runs the GLib main loop for `seconds`.
    static void idle(double seconds) {
        gint64 end = g_get_monotonic_time() + static_cast<gint64>(seconds * 1e6);
        guint poll = g_timeout_add(
            5, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
        while (g_get_monotonic_time() < end)
            g_main_context_iteration(nullptr, TRUE);
        g_source_remove(poll);
    }
    ImagePtr snapshot() {
        std::string path = folder / "window.png";
        Status written = window->writeSnapshot(path);
        EXPECT_TRUE(written) << written.error();
        return Image::imageWithContentsOfFile(path);
    }

    std::unique_ptr<GtkHostWindow> window;
    testing_support::TemporaryFolder folder;
};

TEST_F(GtkHostWindowTest, WindowShowsWhatTheHeadlessRendererDraws) {
    showAndWait();
    ImagePtr shown = snapshot();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->size().width, 320);
    ASSERT_EQ(shown->size().height, 480);
    double scale = shown->scale() > 0 ? shown->pixelWidth() / 320.0 : 1;

    Canvas headless(shown->pixelWidth(), shown->pixelHeight());
    Renderer::renderScreen(headless, scale);
    // Loosely: most pixels agree within a small tolerance (text antialiasing may differ).
    long differing = 0, total = 0;
    for (int y = 0; y < shown->pixelHeight(); y += 2) {
        for (int x = 0; x < shown->pixelWidth(); x += 2) {
            Rgb a = rgbOf(shown->pixelAt(x, y)), b = rgbOf(headless.argb(x, y));
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30)
                ++differing;
            ++total;
        }
    }
    EXPECT_LT(differing, total / 100) << differing << " of " << total << " pixels differ";
    auto at = [&](double x, double y) {
        return shown->pixelAt(static_cast<int>(x * scale), static_cast<int>(y * scale));
    };
    EXPECT_TRUE(looksLike(at(25, 105), {0, 0, 255}));   // the button
    EXPECT_TRUE(looksLike(at(160, 300), {0, 255, 0}));  // the touch recorder
    EXPECT_TRUE(looksLike(at(300, 60), {255, 255, 255}));
}

TEST_F(GtkHostWindowTest, IdleWindowDrawsNothingUntilSomethingChanges) {
    showAndWait();
    int frames = window->framesDrawn();
    idle(0.3);
    EXPECT_EQ(window->framesDrawn(), frames);
    delegate->label->setText("Changed");
    idle(0.3);
    EXPECT_GT(window->framesDrawn(), frames);
    frames = window->framesDrawn();
    // A change made by a timer of the run loop reaches the screen too.
    auto label = delegate->label;
    Timer::scheduled(0.05, false, [label](Timer&) { label->setText("Timer"); });
    idle(0.3);
    EXPECT_GT(window->framesDrawn(), frames);
}

TEST_F(GtkHostWindowTest, FrameClockDrawsEveryFrameOfAnAnimationThenStops) {
    showAndWait();
    int before = window->framesDrawn();
    auto label = delegate->label;
    View::animate(0.5, [label] { label->setAlpha(0.2); });
    idle(0.7);
    int during = window->framesDrawn() - before;
    // About 30 frames at 60 Hz; a loaded machine draws fewer, an idle one none at all.
    EXPECT_GE(during, 8);
    EXPECT_FALSE(Animator::shared().isAnimating());
    int after = window->framesDrawn();
    idle(0.3);
    EXPECT_EQ(window->framesDrawn(), after);
}

TEST_F(GtkHostWindowTest, NativeWidgetShowsThroughUnderTheViewsInFront) {
    registerNativeWidgetFactory("test-red", [](NativeContentView&) -> GtkWidget* {
        GtkWidget* area = gtk_drawing_area_new();
        gtk_drawing_area_set_draw_func(
            GTK_DRAWING_AREA(area),
            [](GtkDrawingArea*, cairo_t* cr, int, int, gpointer) {
                cairo_set_source_rgb(cr, 1, 0, 0);
                cairo_paint(cr);
            },
            nullptr, nullptr);
        return area;
    });
    showAndWait();
    auto native = std::make_shared<NativeContentView>("test-red", Rect{0, 200, 320, 100});
    delegate->window->addSubview(native);
    ASSERT_TRUE(native->attachNativeContent());
    EXPECT_TRUE(nativeWidgetFor(*native));
    auto cover = std::make_shared<View>(Rect{10, 210, 40, 40});
    cover->setBackgroundColor(Color::whiteColor());
    delegate->window->addSubview(cover);
    idle(0.3);

    ImagePtr shown = snapshot();
    ASSERT_TRUE(shown);
    double scale = shown->pixelWidth() / 320.0;
    auto at = [&](double x, double y) {
        return shown->pixelAt(static_cast<int>(x * scale), static_cast<int>(y * scale));
    };
    EXPECT_TRUE(looksLike(at(200, 250), {255, 0, 0}));     // the native widget
    EXPECT_TRUE(looksLike(at(30, 230), {255, 255, 255}));  // the view in front of it
    EXPECT_TRUE(looksLike(at(160, 350), {0, 255, 0}));     // below it, the recorder again

    // Gone with its view.
    native->removeFromSuperview();
    native.reset();
    idle(0.3);
    shown = snapshot();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(looksLike(at(200, 250), {0, 255, 0}));
}

// Criticals and warnings GLib logs while it is installed, from every domain.
class LogRecorder {
  public:
    LogRecorder() {
        previous_ = g_log_set_default_handler(
            [](const char* domain, GLogLevelFlags level, const char* message, gpointer data) {
                if (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
                    static_cast<LogRecorder*>(data)->messages +=
                        std::string(domain ? domain : "") + ": " + message + "\n";
                }
            },
            this);
    }
    ~LogRecorder() { g_log_set_default_handler(previous_, nullptr); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::string messages;

  private:
    GLogFunc previous_;
};

TEST_F(GtkHostWindowTest, ClosingTheWindowEndsTheRunWithoutCriticals) {
    showAndWait();
    GListModel* toplevels = gtk_window_get_toplevels();
    ASSERT_EQ(g_list_model_get_n_items(toplevels), 1u);
    auto* shown = static_cast<GtkWindow*>(g_list_model_get_item(toplevels, 0));
    g_object_unref(shown);  // the list keeps it while it is open

    LogRecorder log;
    // As the window manager's close button does: close-request, then GTK destroys the window.
    gtk_window_close(shown);
    idle(0.1);
    EXPECT_EQ(g_list_model_get_n_items(toplevels), 0u);
    window->run();  // returns at once: the window is gone
    EXPECT_FALSE(window->writeSnapshot(folder / "closed.png"));
    window.reset();
    EXPECT_EQ(log.messages, "");
}

}  // namespace
