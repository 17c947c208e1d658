#pragma once
// Lines of a text in a font within a size: the one measuring rule of the program, also used to
// draw, so what is measured is what is drawn.
//
// Lines break at word boundaries (a word longer than the width breaks between characters;
// Chinese text breaks between characters, keeping closing punctuation off a line's start), or
// between any characters in character-wrap mode; a line break in the text starts a new line.
// Lines are capped by `numberOfLines` (0: no cap) and by how many whole lines fit the height
// (at least one). When lines are cut off, the last shown line holds the rest of the text: as it
// wraps (word and character wrap), cut at the width (clip), or shortened with "…" at its end,
// start or middle (truncation).
//
// Sizes are in whole points, rounded up: the width is at most the constraint's width, the height
// is the number of lines times the font's line height. An empty text measures 0 x 0. A
// constraint dimension that is 0, negative or infinite does not limit.
//
// Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

typedef struct _cairo cairo_t;

namespace platform {

enum class LineBreakMode {
    WordWrap,
    CharacterWrap,
    Clip,
    TruncateHead,
    TruncateTail,
    TruncateMiddle
};
enum class TextAlignment { Left, Center, Right };

class TextLayout final {
  public:
    TextLayout(std::string_view text, const Font& font, Size constraint = {},
               LineBreakMode mode = LineBreakMode::WordWrap, int numberOfLines = 0);
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;

    Size size() const;  // whole points
    // Unrounded width of the widest line and height of the lines.
    Size exactSize() const;
    int lineCount() const;
    // Text was left out: lines beyond the cap, or a last line clipped or shortened.
    bool isTruncated() const;
    // The text of each shown line, "…" included where shortened (what tests compare).
    std::vector<std::string> lineTexts() const;
    const Font& font() const;

    // Draws the lines with the current Cairo source, the first line's top at `origin.y`; each
    // line is aligned within [origin.x, origin.x + width] (a clipped line starts at origin.x).
    void draw(cairo_t* cr, Point origin, double width, TextAlignment alignment) const;

    // Where a caret before byte `index` of the text stands in a layout whose lines all show
    // whole: the line it is on (0 first) and its x from origin.x, with the lines aligned in
    // `width` as draw() aligns them. After a final line break it stands on a line of its own;
    // in an empty text, on line 0 where a line would be aligned.
    struct CaretPosition {
        int line = 0;
        double x = 0;
    };
    CaretPosition caretPosition(std::size_t index, double width, TextAlignment alignment) const;
    // The byte offset of the caret position nearest to `point` (from the first line's top left
    // corner), for the same layouts.
    std::size_t indexAtPoint(Point point, double width, TextAlignment alignment) const;

  private:
    struct Lines;
    double lineOffset(std::size_t line, double width, TextAlignment alignment) const;
    std::unique_ptr<Lines> lines_;
};

// The size of `text` in `font` laid out within `constraint` (sizeWithFont:constrainedToSize:
// lineBreakMode: semantics, with an optional cap on the lines).
Size sizeWithFont(std::string_view text, const Font& font, Size constraint = {},
                  LineBreakMode mode = LineBreakMode::WordWrap, int numberOfLines = 0);

}  // namespace platform
