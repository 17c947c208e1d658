/*
 * Holds the bar's state and paints it into a given drawing context. The setters store a value and
 * ask the main screen for a redraw; draw() then reads style, time and battery level at that
 * moment, so nothing drawn is kept here.
 */
#include "platform/ui/StatusBar.h"

#include <algorithm>
#include <ctime>

#include "platform/ui/DrawingContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextDrawing.h"

namespace platform {

void StatusBar::setHidden(bool hidden) {
    if (hidden_ == hidden)
        return;
    hidden_ = hidden;
    Screen::main().setNeedsRedraw();
}

void StatusBar::setStyle(StatusBarStyle style) {
    style_ = style;
    Screen::main().setNeedsRedraw();
}

Rect StatusBar::frame() const {
    if (hidden_)
        return {};
    return {0, 0, Screen::main().bounds().width(), height()};
}

std::string StatusBar::timeText() const {
    if (fixedTime_)
        return *fixedTime_;
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // "%H:%M" gives five characters and the terminator, so eight bytes hold it.
    char text[8];
    std::strftime(text, sizeof text, "%H:%M", &local);
    return text;
}

void StatusBar::setFixedTimeText(std::optional<std::string> text) {
    fixedTime_ = std::move(text);
    Screen::main().setNeedsRedraw();
}

void StatusBar::setBatteryLevel(double level) {
    // The clamp keeps the charge inside its outline: draw() fills 20 points at 1 and 10 at 0.5.
    batteryLevel_ = std::clamp(level, 0.0, 1.0);
    Screen::main().setNeedsRedraw();
}

Font StatusBar::timeFont() {
    return Font::boldSystemFontOfSize(12);
}

void StatusBar::draw(DrawingContext& context) const {
    if (hidden_)
        return;
    Rect bar = {0, 0, Screen::main().bounds().width(), height()};
    bool dark = style_ != StatusBarStyle::Default;
    Color ink = dark ? Color::whiteColor() : Color::black();
    context.save();
    context.clipToRect(bar);
    if (dark) {
        context.setFillColor(style_ == StatusBarStyle::BlackOpaque ? Color::black()
                                                                   : Color::white(0, 0.5));
        context.fillRect(bar);
    } else {
        context.drawLinearGradient({0, 0}, {0, bar.height()},
                                   {{0, Color::white(0.93)}, {1, Color::white(0.70)}});
    }

    // Signal strength: five rising bars at the left.
    context.setFillColor(ink);
    for (int i = 0; i < 5; ++i) {
        // The bars share the baseline y = 14: the first is 3 high from y = 11, the last 9 high
        // from y = 5.
        double h = 3 + 1.5 * i;
        context.fillRect({6 + 4.0 * i, 14 - h, 3, h});
    }

    // Battery at the right: outline, tip and the charge.
    Rect body{bar.maxX() - 31, 5, 24, 10};
    context.setStrokeColor(ink);
    context.setLineWidth(1);
    // Half a point of inset keeps the one-point stroke, which is centred on its path, inside the
    // body.
    context.strokeRect(body.insetBy(0.5, 0.5));
    context.fillRect({body.maxX(), 8, 2, 4});
    context.fillRect(
        {body.x() + 2, body.y() + 2, (body.width() - 4) * batteryLevel_, body.height() - 4});

    TextStyle style;
    style.font = timeFont();
    style.color = ink;
    style.alignment = TextAlignment::Center;
    drawText(context.native(), timeText(), bar, style);
    context.restore();
}

}  // namespace platform
