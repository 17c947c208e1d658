/*
 * Paints an edited text in layers: the lines, then the underline of a composition, then the caret
 * on top. Positions for both marks come from TextLayout::caretPosition with the same width and
 * alignment as the lines, which keeps them on the glyphs they belong to.
 */
#include "platform/ui/EditableTextDrawing.h"

#include <cairo.h>

#include <algorithm>

namespace platform {

namespace {

void setSource(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

}  // namespace

Rect caretRect(const TextLayout& layout, std::size_t index, Point origin, double width,
               TextAlignment alignment) {
    auto at = layout.caretPosition(index, width, alignment);
    double lineHeight = layout.font().lineHeight();
    // Centred on the insertion point: with a width of 2, a caret at x = 50 spans 49 to 51.
    double x = origin.x + at.x - EditableTextLook::kCaretWidth / 2;
    return {x, origin.y + at.line * lineHeight, EditableTextLook::kCaretWidth, lineHeight};
}

void drawEditableText(cairo_t* cr, const TextLayout& layout, Point origin, double width,
                      TextAlignment alignment, const EditableTextLook& look,
                      const EditableTextMarks& marks) {
    cairo_save(cr);
    setSource(cr, look.textColor);
    layout.draw(cr, origin, width, alignment);
    const Font& font = layout.font();
    double lineHeight = font.lineHeight();
    // An empty or reversed range gets no underline.
    if (marks.composing && marks.markedEnd > marks.markedBegin) {
        auto from = layout.caretPosition(marks.markedBegin, width, alignment);
        auto to = layout.caretPosition(marks.markedEnd, width, alignment);
        double underline = font.ascender() + 2;
        cairo_set_line_width(cr, EditableTextLook::kUnderlineWidth);
        for (int line = from.line; line <= to.line; ++line) {
            // A composition that wraps is underlined to the end of each line it fills.
            double left = line == from.line ? from.x : 0;
            double right = line == to.line ? to.x : std::max(from.x, width);
            // The half unit puts a line of width 1 over one whole row, not across two, when the
            // rest of the sum is a whole number and the scale is 1.
            double y = origin.y + line * lineHeight + underline + 0.5;
            cairo_move_to(cr, origin.x + left, y);
            cairo_line_to(cr, origin.x + right, y);
        }
        cairo_stroke(cr);
    }
    if (marks.caretShown) {
        Rect bar = caretRect(layout, marks.caret, origin, width, alignment);
        setSource(cr, look.caretColor);
        cairo_rectangle(cr, bar.x(), bar.y(), bar.width(), bar.height());
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace platform
