#include "platform/ui/TextDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double singleLineWidth(std::string_view text, const Font& font) {
    return TextLayout(text, font, {}, LineBreakMode::Clip, 1).exactSize().width;
}

}  // namespace

double fittingFontSize(std::string_view text, const Font& font, double width,
                       double minimumFontSize) {
    double size = font.pointSize();
    double minimum = std::min(std::max(minimumFontSize, 1.0), size);
    if (width <= 0)
        return size;
    double natural = singleLineWidth(text, font);
    if (natural <= width)
        return size;
    // Widths scale with the size (metrics are unhinted): start from the proportional guess.
    double candidate = std::floor(size * width / natural * 2) / 2;
    candidate = std::clamp(candidate, minimum, size);
    while (candidate > minimum && singleLineWidth(text, font.fontWithSize(candidate)) > width) {
        candidate = std::max(minimum, candidate - 0.5);
    }
    return candidate;
}

Font fontForDrawing(std::string_view text, const TextStyle& style, double width) {
    if (!style.adjustsFontSizeToFitWidth || style.numberOfLines != 1)
        return style.font;
    return style.font.fontWithSize(fittingFontSize(text, style.font, width, style.minimumFontSize));
}

Size drawText(cairo_t* cr, std::string_view text, Rect rect, const TextStyle& style) {
    Font font = fontForDrawing(text, style, rect.width());
    TextLayout layout(text, font, {rect.width(), rect.height()}, style.lineBreakMode,
                      style.numberOfLines);
    if (layout.lineCount() == 0)
        return {};
    Size exact = layout.exactSize();
    Point origin = rect.origin;
    if (style.verticalPosition == VerticalTextPosition::Center) {
        origin.y += (rect.height() - exact.height) / 2;
    }
    cairo_save(cr);
    if (!style.shadowColor.isClear()) {
        const Color& c = style.shadowColor;
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        layout.draw(cr, {origin.x + style.shadowOffset.width, origin.y + style.shadowOffset.height},
                    rect.width(), style.alignment);
    }
    const Color& c = style.color;
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    layout.draw(cr, origin, rect.width(), style.alignment);
    cairo_restore(cr);
    return layout.size();
}

}  // namespace platform
