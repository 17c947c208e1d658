#pragma once
// Drawing an edited text: its lines (laid out by TextLayout, as labels draw), the input
// method's composition underlined, and the caret, a bar of the line's height.

#include <cstddef>

#include "platform/foundation/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextLayout.h"

typedef struct _cairo cairo_t;

namespace platform {

struct EditableTextLook {
    Color textColor = Color::black();
    Color caretColor{0.26, 0.42, 0.95, 1};
    static constexpr double kCaretWidth = 2;
    static constexpr double kUnderlineWidth = 1;
};

// What to draw besides the lines: byte offsets in the laid-out text.
struct EditableTextMarks {
    bool caretShown = false;
    std::size_t caret = 0;
    bool composing = false;
    std::size_t markedBegin = 0;
    std::size_t markedEnd = 0;
};

// The caret's rectangle for byte `index`, the first line's top left at `origin`.
Rect caretRect(const TextLayout& layout, std::size_t index, Point origin, double width,
               TextAlignment alignment);

// Draws the layout's lines from `origin` aligned in `width`, then the marks.
void drawEditableText(cairo_t* cr, const TextLayout& layout, Point origin, double width,
                      TextAlignment alignment, const EditableTextLook& look,
                      const EditableTextMarks& marks);

}  // namespace platform
