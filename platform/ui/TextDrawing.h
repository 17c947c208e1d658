#pragma once
// Drawing a text in a rectangle as labels and the string drawing of the phone platform do:
// font, colour, alignment, line-break mode, number of lines, a shadow, and shrinking a single
// line's font to fit the width. Lines are laid out by TextLayout, so the drawn text matches
// what `sizeWithFont` measured.

#include <memory>
#include <string_view>

#include "platform/foundation/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextLayout.h"

typedef struct _cairo cairo_t;

namespace platform {

enum class VerticalTextPosition { Top, Center };

// The defaults are a label's: one line, truncated at the tail, centred vertically.
struct TextStyle {
    Font font;
    Color color = Color::black();
    TextAlignment alignment = TextAlignment::Left;
    LineBreakMode lineBreakMode = LineBreakMode::TruncateTail;
    int numberOfLines = 1;  // 0: as many as fit the rectangle
    VerticalTextPosition verticalPosition = VerticalTextPosition::Center;
    Color shadowColor = Color::clear();  // no shadow while clear
    Size shadowOffset{0, -1};            // points; y grows downwards
    // With one line: the font shrinks until the text fits the width, not below the minimum.
    bool adjustsFontSizeToFitWidth = false;
    double minimumFontSize = 0;
};

// Draws `text` in `rect` (lines that fit its height, at least one) and answers the size of the
// drawn text in whole points. Top position draws from the rectangle's top (drawInRect), Center
// centres the lines vertically (labels).
Size drawText(cairo_t* cr, std::string_view text, Rect rect, const TextStyle& style);

// The layout of `text` kept among those drawn lately (labels and text views share them): laid
// out now only when no text of the same font, constraint and mode was drawn lately.
std::shared_ptr<const TextLayout> keptLayout(std::string_view text, const Font& font,
                                             Size constraint, LineBreakMode mode,
                                             int numberOfLines);

// Lays `text` out as drawText does in a rectangle of `size` and draws it once out of sight at
// `scale` (device pixels per point, see drawOutOfSight), so that drawing it later finds its
// layout kept and its glyphs made: the frames that first show the text do none of that work.
void prepareText(std::string_view text, Size size, const TextStyle& style, double scale);

// The size a one-line text's font shrinks to so the text fits `width`: the font's own size when
// it fits already, never below `minimumFontSize` (nor below 1 point), in steps of half a point.
double fittingFontSize(std::string_view text, const Font& font, double width,
                       double minimumFontSize);

// The font a style draws `text` with in a rectangle of `width` (the shrunk font when the style
// shrinks to fit).
Font fontForDrawing(std::string_view text, const TextStyle& style, double width);

}  // namespace platform
