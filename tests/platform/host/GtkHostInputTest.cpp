// Input through the GTK window, with events made by the X server's test extension: a click is
// a tap, a drag is one moving touch, the wheel scrolls the view under the pointer, keys type
// into the first responder. The program starts a virtual X server of its own, so windows of
// other tests running at the same time cannot take its pointer or keys.

#include <dlfcn.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/host/GtkHostWindow.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/host/HostTestScreen.h"

// Last: Xlib's macros (None, Bool, True) would clash with names in the headers above.
// clang-format off
#include <gdk/x11/gdkx.h>
// clang-format on

using namespace platform;
using host_test::HostTest;

extern char** environ;

namespace {

// One Xvfb for the whole program (GTK keeps its display to the end).
class PrivateDisplay final : public ::testing::Environment {
  public:
    void SetUp() override {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0",
                              "640x640x24", "-nolisten",  "tcp",      nullptr};
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            pid_ = 0;
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        // Xvfb writes the display number and a newline once it accepts clients.
        while (pid_ && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            setenv("DISPLAY", (":" + number).c_str(), 1);
        else
            stop();
    }
    void TearDown() override { stop(); }
    static bool started() { return pid_ != 0; }

  private:
    static void stop() {
        if (pid_ == 0)
            return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    static inline pid_t pid_ = 0;
};

const auto* const privateDisplay = ::testing::AddGlobalTestEnvironment(new PrivateDisplay);

// The few calls of libXtst and libX11 the test needs, looked up at run time (the test links
// neither library itself).
struct FakeInput {
    using Motion = int (*)(Display*, int, int, int, unsigned long);
    using Button = int (*)(Display*, unsigned, int, unsigned long);
    using Key = int (*)(Display*, unsigned, int, unsigned long);
    using Translate = int (*)(Display*, ::Window, ::Window, int, int, int*, int*, ::Window*);
    using KeysymToKeycode = unsigned char (*)(Display*, unsigned long);
    using Sync = int (*)(Display*, int);

    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    Motion motion = xtst ? reinterpret_cast<Motion>(dlsym(xtst, "XTestFakeMotionEvent")) : nullptr;
    Button button = xtst ? reinterpret_cast<Button>(dlsym(xtst, "XTestFakeButtonEvent")) : nullptr;
    Key key = xtst ? reinterpret_cast<Key>(dlsym(xtst, "XTestFakeKeyEvent")) : nullptr;
    Translate translate =
        x11 ? reinterpret_cast<Translate>(dlsym(x11, "XTranslateCoordinates")) : nullptr;
    KeysymToKeycode keycode =
        x11 ? reinterpret_cast<KeysymToKeycode>(dlsym(x11, "XKeysymToKeycode")) : nullptr;
    Sync sync = x11 ? reinterpret_cast<Sync>(dlsym(x11, "XSync")) : nullptr;

    bool usable() const { return motion && button && key && translate && keycode && sync; }
};

class GtkHostInputTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        if (!PrivateDisplay::started())
            GTEST_SKIP() << "Xvfb did not start (scripts/setup installs it)";
        ASSERT_TRUE(fake.usable()) << "libXtst or libX11 is missing";
        ASSERT_TRUE(GtkHostWindow::initializeToolkit());
        GdkDisplay* display = gdk_display_get_default();
        if (!GDK_IS_X11_DISPLAY(display))
            GTEST_SKIP() << "not an X display";
        xdisplay = gdk_x11_display_get_xdisplay(display);
        window = std::make_unique<GtkHostWindow>();
        launch();
        window->present();
        ASSERT_TRUE(window->waitForFirstFrame(10));
        idle(0.3);
        // Where the window's content sits on the root window.
        GList* toplevels = gtk_window_list_toplevels();
        ASSERT_TRUE(toplevels);
        GtkWidget* toplevel = GTK_WIDGET(toplevels->data);
        g_list_free(toplevels);
        GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(toplevel));
        ::Window child = 0;
        fake.translate(xdisplay, gdk_x11_surface_get_xid(surface), DefaultRootWindow(xdisplay), 0,
                       0, &originX, &originY, &child);
        double dx = 0, dy = 0;
        gtk_native_get_surface_transform(GTK_NATIVE(toplevel), &dx, &dy);
        originX += static_cast<int>(dx);
        originY += static_cast<int>(dy);
    }
    void TearDown() override {
        window.reset();
        HostTest::TearDown();
    }
    static void idle(double seconds) {
        gint64 end = g_get_monotonic_time() + static_cast<gint64>(seconds * 1e6);
        guint poll = g_timeout_add(
            5, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
        while (g_get_monotonic_time() < end)
            g_main_context_iteration(nullptr, TRUE);
        g_source_remove(poll);
    }
    void moveTo(double x, double y) {
        fake.motion(xdisplay, -1, originX + static_cast<int>(x), originY + static_cast<int>(y), 0);
        fake.sync(xdisplay, 0);
        idle(0.03);
    }
    void button(unsigned number, bool down) {
        fake.button(xdisplay, number, down, 0);
        fake.sync(xdisplay, 0);
        idle(0.03);
    }
    void press(unsigned long keysym) {
        unsigned code = fake.keycode(xdisplay, keysym);
        fake.key(xdisplay, code, 1, 0);
        fake.key(xdisplay, code, 0, 0);
        fake.sync(xdisplay, 0);
        idle(0.05);
    }
    void hold(unsigned long keysym, bool down) {
        fake.key(xdisplay, fake.keycode(xdisplay, keysym), down ? 1 : 0, 0);
        fake.sync(xdisplay, 0);
        idle(0.02);
    }

    FakeInput fake;
    Display* xdisplay = nullptr;
    int originX = 0, originY = 0;
    std::unique_ptr<GtkHostWindow> window;
};

TEST_F(GtkHostInputTest, ClickIsATapAndDragIsOneMovingTouch) {
    moveTo(80, 122);
    button(1, true);
    button(1, false);
    idle(0.2);
    EXPECT_EQ(delegate->taps, 1);
    EXPECT_EQ(delegate->label->text(), "Pressed");

    moveTo(20, 250);
    button(1, true);
    for (int step = 1; step <= 5; ++step)
        moveTo(20 + step * 20, 250 + step * 10);
    button(1, false);
    idle(0.2);
    const auto& phases = delegate->recorder->phases;
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    EXPECT_NEAR(delegate->recorder->points.front().x, 20, 1.5);
    EXPECT_NEAR(delegate->recorder->points.back().x, 120, 1.5);
    EXPECT_NEAR(delegate->recorder->points.back().y, 300, 1.5);
}

TEST_F(GtkHostInputTest, WheelScrollsTheViewUnderThePointer) {
    auto scroll = std::make_shared<ScrollView>(Rect{0, 300, 320, 100});
    scroll->setContentSize({320, 1000});
    delegate->window->addSubview(scroll);
    idle(0.1);
    moveTo(160, 350);
    button(5, true);  // a notch down
    button(5, false);
    idle(0.5);
    EXPECT_GT(scroll->contentOffset().y, 0);
}

TEST_F(GtkHostInputTest, KeysTypeIntoTheFirstResponder) {
    press(XK_a);
    press(XK_b);
    press(XK_BackSpace);
    press(XK_Return);
    press(XK_Escape);  // nothing special
    idle(0.2);
    EXPECT_EQ(delegate->box->text(), "a");
    EXPECT_EQ(delegate->box->returns, 1);
}

TEST_F(GtkHostInputTest, InputMethodCompositionIsMarkedThenCommitted) {
    // The toolkit's own input method: ctrl+shift+u, then the code point in hex, composes.
    hold(XK_Control_L, true);
    hold(XK_Shift_L, true);
    press(XK_u);
    hold(XK_Shift_L, false);
    hold(XK_Control_L, false);
    for (unsigned long key : {XK_4, XK_f, XK_6, XK_0})
        press(key);
    idle(0.1);
    EXPECT_TRUE(delegate->box->hasMarkedText());
    EXPECT_NE(delegate->box->markedText().find("4f60"), std::string::npos)
        << delegate->box->markedText();
    EXPECT_EQ(delegate->box->text(), "");
    press(XK_space);
    idle(0.1);
    EXPECT_EQ(delegate->box->text(), "你");
    EXPECT_FALSE(delegate->box->hasMarkedText());
}

}  // namespace
