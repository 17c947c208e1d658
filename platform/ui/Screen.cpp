/*
 * Holds the one screen object, works out the area below the status bar, and manages the redraw
 * flag and its handler, which QuietChanges sets aside and puts back.
 */
#include "platform/ui/Screen.h"

#include "platform/ui/Application.h"
#include "platform/ui/StatusBar.h"

namespace platform {

Screen& Screen::main() {
    static auto* screen = new Screen();  // lives for the whole run
    return *screen;
}

Rect Screen::applicationFrame() const {
    Rect b = bounds();
    const StatusBar& bar = Application::shared().statusBar();
    if (bar.isHidden())
        return b;
    double h = bar.height();
    return {b.x(), b.y() + h, b.width(), b.height() - h};
}

void Screen::setProfile(ScreenProfile profile) {
    profile_ = profile;
    setNeedsRedraw();
}

bool Screen::takeNeedsRedraw() {
    bool was = needsRedraw_;
    needsRedraw_ = false;
    return was;
}

Screen::QuietChanges::QuietChanges()
    : needed_(main().needsRedraw_), handler_(std::move(main().redrawHandler_)) {
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    main().redrawHandler_ = nullptr;
}

Screen::QuietChanges::~QuietChanges() {
    Screen& screen = main();
    // Undoes whatever happened meanwhile: a raised flag is forgotten, and a handler set in between
    // gives way to the saved one.
    screen.needsRedraw_ = needed_;
    screen.redrawHandler_ = std::move(handler_);
}

}  // namespace platform
