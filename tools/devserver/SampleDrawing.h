#pragma once
// Text drawing for the sample site's pictures and newspaper pages. Connection threads draw, and
// Pango's font maps are not shared across threads, so all drawing goes through one font map
// under one lock.
//
//     auto lock = devserver::drawingLock();
//     devserver::drawText(cr, "标题", {.x = 10, .y = 10, .width = 200, .size = 14});

#include <cairo.h>

#include <mutex>
#include <string_view>

namespace devserver {

struct TextStyle {
    double x = 0, y = 0, width = 100, size = 12;
    bool bold = false;
    bool serif = false;
    bool oneLine = false;  // ellipsized instead of wrapped
    double red = 0.15, green = 0.15, blue = 0.15;
};

// Held while drawing any picture or page.
std::unique_lock<std::mutex> drawingLock();

// Draws `text` with `style`; answers the height used. Call with drawingLock() held.
double drawText(cairo_t* cr, std::string_view text, const TextStyle& style);

}  // namespace devserver
