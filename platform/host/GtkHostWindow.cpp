#include "platform/host/GtkHostWindow.h"

#include <gtk/gtk.h>

namespace platform {

struct GtkHostWindow::State {};

bool GtkHostWindow::initializeToolkit() {
    return gtk_init_check();
}

GtkHostWindow::GtkHostWindow() : state_(std::make_unique<State>()) {}
GtkHostWindow::~GtkHostWindow() = default;
void GtkHostWindow::present() {}
void GtkHostWindow::run() {}
void GtkHostWindow::quit() {}
bool GtkHostWindow::waitForFirstFrame(double) {
    return false;
}
int GtkHostWindow::framesDrawn() const {
    return 0;
}
Status GtkHostWindow::writeSnapshot(const std::string&) {
    return Failure{"the window is not built yet"};
}

}  // namespace platform
