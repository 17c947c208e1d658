/*
 * Draws text with an optional shadow and shrink-to-fit, and keeps recent layouts so that repeated
 * drawing need not shape the text again. drawText first settles the font, then takes the layout
 * for that font and rectangle size from the shared DrawnLayouts, then paints shadow and text.
 * prepareText runs the same path out of sight, which fills the same store before the text is first
 * shown.
 */
#include "platform/ui/TextDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/ui/OutOfSightDrawing.h"

namespace platform {

namespace {

// Bypasses the kept layouts, so the trial sizes of a shrinking font do not push out layouts in
// use.
double singleLineWidth(std::string_view text, const Font& font) {
    return TextLayout(text, font, {}, LineBreakMode::Clip, 1).exactSize().width;
}

// Frames draw the same texts again and again (a list's rows while it scrolls, every title bar):
// the layouts of the texts drawn lately are kept, so a frame shapes only the texts that are new
// to it. A layout lives on while someone holds it (a text view keeps the one it shows). Main
// thread only, as the layouts are.
class DrawnLayouts final {
  public:
    std::shared_ptr<const TextLayout> layout(std::string_view text, const Font& font, Size size,
                                             LineBreakMode mode, int numberOfLines) {
        Key key{std::string(text), font, size.width, size.height, mode, numberOfLines};
        if (auto found = index_.find(key); found != index_.end()) {
            // Moves the entry to the front as the latest used. splice keeps list iterators valid,
            // so the index needs no change.
            order_.splice(order_.begin(), order_, found->second);
            return found->second->second;
        }
        order_.emplace_front(key,
                             std::make_shared<TextLayout>(text, font, size, mode, numberOfLines));
        index_.emplace(std::move(key), order_.begin());
        // The new entry is already in, so the 513th pushes out the least recently used one at the
        // back. The index entry goes before the list node because its key is read from that node.
        if (order_.size() > kCapacity) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
        return order_.front().second;
    }

  private:
    static constexpr std::size_t kCapacity = 512;

    struct Key {
        std::string text;
        Font font;
        double width = 0;
        double height = 0;
        LineBreakMode mode = LineBreakMode::WordWrap;
        int numberOfLines = 0;
        bool operator==(const Key&) const = default;
    };
    // Of the font only the size is hashed. Fonts that differ otherwise may collide, and the full
    // key comparison tells them apart.
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::size_t h = std::hash<std::string>{}(k.text);
            for (double d : {k.width, k.height, k.font.pointSize()})
                h = h * 31 + std::hash<double>{}(d);
            return h * 31 + static_cast<std::size_t>(k.numberOfLines) * 7 +
                   static_cast<std::size_t>(k.mode);
        }
    };
    using Order = std::list<std::pair<Key, std::shared_ptr<const TextLayout>>>;
    Order order_;
    std::unordered_map<Key, Order::iterator, KeyHash> index_;
};

DrawnLayouts& drawnLayouts() {
    static DrawnLayouts layouts;
    return layouts;
}

}  // namespace

std::shared_ptr<const TextLayout> keptLayout(std::string_view text, const Font& font,
                                             Size constraint, LineBreakMode mode,
                                             int numberOfLines) {
    return drawnLayouts().layout(text, font, constraint, mode, numberOfLines);
}

double fittingFontSize(std::string_view text, const Font& font, double width,
                       double minimumFontSize) {
    double size = font.pointSize();
    // Raised to at least 1, then capped at the font's own size: a 12-point font with a minimum of
    // 20 stays at 12.
    double minimum = std::min(std::max(minimumFontSize, 1.0), size);
    if (width <= 0)
        return size;
    double natural = singleLineWidth(text, font);
    if (natural <= width)
        return size;
    // Widths scale with the size (metrics are unhinted): start from the proportional guess.
    double candidate = std::floor(size * width / natural * 2) / 2;
    // For size 17, width 100 and natural width 130 the guess is 13.08, rounded down to 13. The
    // loop then steps down by 0.5 until the text fits, and stops at the minimum even if the text
    // is still too wide.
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
    const std::shared_ptr<const TextLayout> kept = drawnLayouts().layout(
        text, font, {rect.width(), rect.height()}, style.lineBreakMode, style.numberOfLines);
    const TextLayout& layout = *kept;
    if (layout.lineCount() == 0)
        return {};
    Size exact = layout.exactSize();
    Point origin = rect.origin;
    // Centres by the exact height, not the whole-point size returned: 20.5 in a 44-point rectangle
    // starts 11.75 down. Taller text gets a negative shift and hangs over both edges equally.
    if (style.verticalPosition == VerticalTextPosition::Center) {
        origin.y += (rect.height() - exact.height) / 2;
    }
    cairo_save(cr);
    // The shadow is drawn first so that the text covers it.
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

void prepareText(std::string_view text, Size size, const TextStyle& style, double scale) {
    if (text.empty())
        return;
    // The position is not part of the layout's key, so drawing at the origin serves a later
    // rectangle anywhere, provided its width and height are equal.
    drawOutOfSight(size, scale, [&](cairo_t* cr) { drawText(cr, text, {{0, 0}, size}, style); });
}

}  // namespace platform
