/*
 * Breaks a text into lines with Pango and keeps them for measuring, drawing and caret lookup. The
 * constructor repairs the text, lays it out at the limiting width and takes the lines that fit the
 * cap. When the rest has to share the last shown line, that line is built as a layout of its own,
 * by a search for the longest shortened text that fits. The other methods read these kept lines
 * and step from one to the next by the font's line height, so measuring, drawing and hit testing
 * agree.
 */
#include "platform/ui/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/TextBackend.h"

namespace platform {

namespace {

constexpr double kUnlimited = 1e7;

// Zero, negative, infinite and NaN dimensions fail this test and so mean "no limit".
bool limits(double dimension) {
    return dimension > 0 && dimension < kUnlimited;
}

double roundUp(double v) {
    // The small allowance keeps rounding noise from adding a point: 20.0000001 gives 20, while
    // 20.1 gives 21. For 0 the ceiling is -0.0, and max returns its first argument, a plain 0.
    return std::max(0.0, std::ceil(v - 1e-6));
}

// Replaces invalid bytes with U+FFFD, since Pango needs valid UTF-8. The replacement takes three
// bytes, so the byte offsets of the caret methods count in the repaired text. GLib allocates the
// result, hence g_free.
std::string validUtf8(std::string_view text) {
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(valid);
    g_free(valid);
    return out;
}

// The caller owns the returned reference. Pango copies the font description, which is why it is
// freed at once. A width of 0 or less becomes -1, Pango's value for no wrapping; others are scaled
// to Pango units, 1024 to a point.
PangoLayout* newLayout(const std::string& text, const Font& font, double width,
                       PangoWrapMode wrap) {
    PangoLayout* layout = pango_layout_new(text::sharedContext());
    PangoFontDescription* description = text::newDescription(font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    pango_layout_set_width(layout, width > 0 ? static_cast<int>(width * PANGO_SCALE) : -1);
    pango_layout_set_wrap(layout, wrap);
    return layout;
}

bool isBreakingSpace(char c) {
    return c == ' ' || c == '\t';
}

struct LayoutUnref {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutRef = std::unique_ptr<PangoLayout, LayoutUnref>;

// A text on one line (the layout the last line of a cut text is drawn from).
LayoutRef oneLine(const std::string& text, const Font& font) {
    return LayoutRef(newLayout(text, font, 0, PANGO_WRAP_WORD));
}

// The logical width, which counts spaces at the end of the text as well.
double widthOf(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

// Byte offsets of `text` (the text of `layout`) where it may be cut without splitting a
// character cluster, 0 and the length included.
std::vector<std::size_t> cutPositions(PangoLayout* layout, const std::string& text) {
    int count = 0;
    // Pango gives one entry per character plus one for the end of the text, so `p` steps a
    // character per entry and stays on the terminator at the last. For "e" followed by a two-byte
    // combining accent the result is 0 and 3, without 1.
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &count);
    std::vector<std::size_t> positions;
    const char* begin = text.c_str();
    const char* p = begin;
    for (int i = 0; i < count; ++i) {
        if (attrs[i].is_cursor_position || i == 0 || i + 1 == count) {
            positions.push_back(static_cast<std::size_t>(p - begin));
        }
        if (*p)
            p = g_utf8_next_char(p);
    }
    if (positions.empty() || positions.back() != text.size())
        positions.push_back(text.size());
    return positions;
}

// Moves a cut back over spaces so that none stands before the ellipsis: in "ab  cd" a cut at 4
// becomes 2.
std::size_t trimmedEnd(const std::string& text, std::size_t end) {
    while (end > 0 && isBreakingSpace(text[end - 1]))
        --end;
    return end;
}

// The counterpart for the text after an ellipsis: in "ab  cd" a start at 2 becomes 4.
std::size_t trimmedStart(const std::string& text, std::size_t start) {
    while (start < text.size() && isBreakingSpace(text[start]))
        ++start;
    return start;
}

// The largest count in [low, high] for which `fits` holds (fits(low) is taken as true).
template <class Fits>
std::size_t largestFitting(std::size_t low, std::size_t high, Fits fits) {
    while (low < high) {
        // Rounded up so that `low = mid` makes progress: with low 0 and high 1, rounding down
        // would test 0 again and the loop would not end.
        std::size_t mid = (low + high + 1) / 2;
        if (fits(mid)) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

// The x of byte `index` on the only line of `layout` (its width at the end of the text).
double xAt(PangoLayout* layout, std::size_t index, std::size_t length) {
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    // The end of the text has no character to ask about, so its x is the line's right edge. The
    // result is measured from the line's logical left edge.
    int x = logical.x + logical.width;
    if (index < length)
        pango_layout_line_index_to_x(line, static_cast<int>(index), FALSE, &x);
    return static_cast<double>(x - logical.x) / PANGO_SCALE;
}

// The width of "…" on its own in `font`, kept for the fonts cut with lately.
double ellipsisWidth(const Font& font) {
    static std::vector<std::pair<Font, double>> widths;
    for (const auto& [kept, width] : widths) {
        if (kept == font)
            return width;
    }
    // At 16 fonts the entry added first makes room. A hit does not move its entry, so the order is
    // that of insertion, not of last use.
    if (widths.size() == 16)
        widths.erase(widths.begin());
    widths.emplace_back(font, widthOf(oneLine("\u2026", font).get()));
    return widths.back().second;
}

// A null layout leaves it to the constructor to lay out `text` before adding the line.
struct LastLine {
    std::string text;
    LayoutRef layout;  // of `text` on one line; null when not made yet
};

// The longest of the shortened texts `text(n)`, n in [0, most], that fits `width` (the
// shortest, n = 0, is taken to fit), with its layout. Each candidate's width is first estimated
// from the x positions of one layout of the whole text (`estimate(n)`), then the chosen one and
// the next longer are laid out to confirm it; only when a confirmation fails are the candidates
// searched by halves, between the estimate and the end that the confirmation points to. Widths
// grow with n, so the answer is the one a search by halves alone gives.
template <class Text, class Estimate>
LastLine longestFitting(std::size_t most, Text text, Estimate estimate, const Font& font,
                        double width) {
    LastLine best;
    std::size_t bestN = 0;
    // Lays out candidate n and tests its real width. The longest one that fitted so far is kept
    // with its layout, so the winner need not be laid out again.
    auto fits = [&](std::size_t n) {
        std::string candidate = text(n);
        LayoutRef layout = oneLine(candidate, font);
        if (widthOf(layout.get()) > width)
            return false;
        if (!best.layout || n > bestN) {
            best = {std::move(candidate), std::move(layout)};
            bestN = n;
        }
        return true;
    };
    // Example with most = 10 and a guess of 6: candidate 6 is laid out, then 7. If 6 fits and 7
    // does not, two layouts settle it. If 6 fails, 0 to 5 are searched; if 7 fits, 7 to 10 are.
    std::size_t guess =
        largestFitting(0, most, [&](std::size_t n) { return estimate(n) <= width; });
    std::size_t n = guess;
    if (guess > 0 && !fits(guess)) {
        n = largestFitting(0, guess - 1, fits);
    } else if (guess < most && fits(guess + 1)) {
        n = largestFitting(guess + 1, most, fits);
    }
    // Reached when no tested candidate fitted. The shortest is then laid out here without a width
    // test, so the result can still be wider than `width`.
    if (!best.layout || bestN != n) {
        best.text = text(n);
        best.layout = oneLine(best.text, font);
    }
    return best;
}

// The last line that has to hold everything from `rest` on: its first paragraph for clipping,
// or the text shortened with an ellipsis to fit `width`.
LastLine lastLineText(const std::string& rest, const Font& font, double width, LineBreakMode mode) {
    const std::string ellipsis = "\u2026";
    std::size_t paragraphEnd = rest.find_first_of("\r\n");
    // With no line break paragraphEnd is npos, and substr takes the whole rest.
    if (mode == LineBreakMode::Clip)
        return {rest.substr(0, paragraphEnd), nullptr};
    bool tail = mode == LineBreakMode::TruncateTail;
    std::string whole = rest;
    if (tail) {
        whole = rest.substr(0, paragraphEnd);
    } else {
        // Keeping the start or end of the text brings later paragraphs onto the same line, so
        // their breaks become spaces.
        std::replace_if(
            whole.begin(), whole.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    }
    // Text after the first paragraph is left out even if that paragraph fits, so the ellipsis is
    // still due: "ab\ncd" in one wide line becomes "ab…".
    bool more = tail && paragraphEnd != std::string::npos;
    // Without a width limit there is nothing to search for: the text stays whole, with an ellipsis
    // when paragraphs follow.
    if (width <= 0)
        return {more ? whole.substr(0, trimmedEnd(whole, whole.size())) + ellipsis : whole,
                nullptr};
    LayoutRef all = oneLine(whole, font);
    double wholeWidth = widthOf(all.get());
    if (!more && wholeWidth <= width)
        return {whole, std::move(all)};

    auto cuts = cutPositions(all.get(), whole);
    // cutPositions returns at least offset 0, so this cannot wrap around. An empty first paragraph
    // gives 0 clusters, and the line is then the ellipsis alone.
    std::size_t clusters = cuts.size() - 1;
    // Paragraph separators other than line breaks give the whole text more lines than one:
    // no estimates then, every candidate is laid out.
    bool oneLineOfAll = pango_layout_get_line_count(all.get()) == 1;
    const double ellipsisWide = ellipsisWidth(font);
    auto x = [&](std::size_t index) { return xAt(all.get(), index, whole.size()); };
    auto estimated = [&](auto estimate) {
        // An estimate of 0 fits, so the guess becomes the longest candidate; when its layout is
        // too wide the search by halves goes on with real widths. `estimate` is captured by copy
        // because it is a parameter that ends when this call returns.
        return [&, estimate](std::size_t n) { return oneLineOfAll ? estimate(n) : 0.0; };
    };
    if (tail) {
        // Keeps the first n clusters: for "Hello world" and n = 6 the cut falls after the space,
        // which is trimmed, giving "Hello…". The estimate must trim the same way, or it would
        // measure another text.
        auto text = [&](std::size_t n) {
            return whole.substr(0, trimmedEnd(whole, cuts[n])) + ellipsis;
        };
        return longestFitting(clusters, text, estimated([&](std::size_t n) {
                                  return x(trimmedEnd(whole, cuts[n])) + ellipsisWide;
                              }),
                              font, width);
    }
    if (mode == LineBreakMode::TruncateHead) {
        // Keeps the last n clusters, counting the cut back from the end of `cuts`.
        auto text = [&](std::size_t n) {
            return ellipsis + whole.substr(trimmedStart(whole, cuts[clusters - n]));
        };
        return longestFitting(clusters, text, estimated([&](std::size_t n) {
                                  return ellipsisWide + wholeWidth -
                                         x(trimmedStart(whole, cuts[clusters - n]));
                              }),
                              font, width);
    }
    auto text = [&](std::size_t n) {
        // The front gets the odd cluster: n = 5 keeps 3 at the start and 2 at the end. Adding one
        // to n lengthens one side by a cluster, so widths grow with n as the search needs.
        std::size_t head = (n + 1) / 2, tailCount = n / 2;
        return whole.substr(0, trimmedEnd(whole, cuts[head])) + ellipsis +
               whole.substr(trimmedStart(whole, cuts[clusters - tailCount]));
    };
    return longestFitting(clusters, text, estimated([&](std::size_t n) {
                              std::size_t head = (n + 1) / 2, tailCount = n / 2;
                              return x(trimmedEnd(whole, cuts[head])) + ellipsisWide + wholeWidth -
                                     x(trimmedStart(whole, cuts[clusters - tailCount]));
                          }),
                          font, width);
}
}  // namespace

// Lines wrapped together share one layout, and a shortened last line has its own. Every entry
// holds a reference, given back in the destructor, so a plain copy of this struct would release
// the layouts twice.
struct TextLayout::Lines {
    struct Line {
        PangoLayout* layout = nullptr;  // one reference per line
        int index = 0;
        double width = 0;  // points, without the spaces a wrap leaves at the end
        bool clipped = false;
    };

    Font font;
    // 0 stands for no limit.
    double limitWidth = 0;
    std::vector<Line> lines;
    bool truncated = false;
    // The repaired text in full, also when lines were cut off; caret offsets are clamped to it.
    std::string text;

    ~Lines() {
        for (Line& line : lines)
            g_object_unref(line.layout);
    }

    // `wrapsOn` says that the paragraph goes on in the next line. The spaces at such a break are
    // left out of the width so that centred and right-aligned lines line up by their visible text.
    // When "hello world" wraps after byte 6, the trimmed end is 5 and the width is the x of that
    // byte.
    void add(PangoLayout* layout, int index, bool wrapsOn) {
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout, index);
        PangoRectangle logical;
        pango_layout_line_get_extents(line, nullptr, &logical);
        double width = static_cast<double>(logical.width) / PANGO_SCALE;
        if (wrapsOn) {
            const char* all = pango_layout_get_text(layout);
            int end = line->start_index + line->length;
            int trimmed = end;
            while (trimmed > line->start_index && isBreakingSpace(all[trimmed - 1]))
                --trimmed;
            if (trimmed != end) {
                int x = 0;
                pango_layout_line_index_to_x(line, trimmed, FALSE, &x);
                width = static_cast<double>(x - logical.x) / PANGO_SCALE;
            }
        }
        g_object_ref(layout);
        lines.push_back({layout, index, width, false});
    }
};

TextLayout::TextLayout(std::string_view rawText, const Font& font, Size constraint,
                       LineBreakMode mode, int numberOfLines)
    : lines_(std::make_unique<Lines>()) {
    Lines& L = *lines_;
    L.font = font;
    L.text = validUtf8(rawText);
    // No lines are kept for an empty text, which gives the size 0 x 0; the methods below rely on
    // lines existing only when the text is not empty.
    if (L.text.empty())
        return;
    L.limitWidth = limits(constraint.width) ? constraint.width : 0;

    int maxLines = numberOfLines > 0 ? numberOfLines : std::numeric_limits<int>::max();
    if (limits(constraint.height)) {
        // A height of 50 with lines of 20 gives 2 lines, and a height of 10 gives 0, raised to 1
        // below. The allowance keeps a height of exactly n lines from being rounded down to n - 1.
        int fitting = static_cast<int>(std::floor(constraint.height / font.lineHeight() + 1e-6));
        maxLines = std::min(maxLines, std::max(fitting, 1));
    }

    PangoWrapMode wrap =
        mode == LineBreakMode::CharacterWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR;
    PangoLayout* full = newLayout(L.text, font, L.limitWidth, wrap);
    int count = pango_layout_get_line_count(full);
    // A final line break ends the last line; it does not open another one.
    if (count > 1 && pango_layout_get_line_readonly(full, count - 1)->length == 0)
        --count;
    int shownWhole = count <= maxLines ? count : maxLines - 1;
    bool keepWrapping = count > maxLines &&
                        (mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharacterWrap);
    if (keepWrapping)
        shownWhole = maxLines;
    for (int i = 0; i < shownWhole; ++i) {
        // A next line that starts a paragraph means a line break ended this one, so its trailing
        // spaces are part of the text and count in its width.
        bool wrapsOn =
            i + 1 < count && !pango_layout_get_line_readonly(full, i + 1)->is_paragraph_start;
        L.add(full, i, wrapsOn);
    }
    if (count > maxLines) {
        L.truncated = true;
        if (!keepWrapping) {
            // The last shown line holds the rest of the text.
            int start = pango_layout_get_line_readonly(full, maxLines - 1)->start_index;
            LastLine last = lastLineText(L.text.substr(static_cast<std::size_t>(start)), font,
                                         L.limitWidth, mode);
            if (!last.layout)
                last.layout = oneLine(last.text, font);
            // The line takes its own reference, so the layout outlives `last`.
            L.add(last.layout.get(), 0, false);
            Lines::Line& line = L.lines.back();
            // Applies to a clipped rest, and also to an ellipsis that is by itself wider than the
            // limit.
            line.clipped = L.limitWidth > 0 && line.width > L.limitWidth;
        }
    } else if (mode == LineBreakMode::Clip && L.limitWidth > 0) {
        // The lines were wrapped to the limit, but a single character wider than it still sticks
        // out.
        for (auto& line : L.lines)
            line.clipped = line.width > L.limitWidth;
    }
    // Gives up the constructor's own reference; lines taken from this layout keep it alive.
    g_object_unref(full);
}

// Defined here, where Lines is a complete type, as unique_ptr needs to delete it. A moved-from
// layout has no Lines, so it may only be destroyed or assigned to.
TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

// The width is capped at the limit, so a clipped line of 120 in 100 counts as 100. The height is
// not: the one line shown at least may be taller than the constraint.
Size TextLayout::exactSize() const {
    double width = 0;
    for (const auto& line : lines_->lines)
        width = std::max(width, line.width);
    if (lines_->limitWidth > 0)
        width = std::min(width, lines_->limitWidth);
    return {width, lines_->lines.size() * lines_->font.lineHeight()};
}

Size TextLayout::size() const {
    Size exact = exactSize();
    return {roundUp(exact.width), roundUp(exact.height)};
}

int TextLayout::lineCount() const {
    return static_cast<int>(lines_->lines.size());
}

bool TextLayout::isTruncated() const {
    if (lines_->truncated)
        return true;
    for (const auto& line : lines_->lines) {
        if (line.clipped)
            return true;
    }
    return false;
}

const Font& TextLayout::font() const {
    return lines_->font;
}

// Line breaks are not part of a Pango line's length, but the spaces at a wrap are, though the
// line's width leaves them out.
std::vector<std::string> TextLayout::lineTexts() const {
    std::vector<std::string> texts;
    for (const auto& shown : lines_->lines) {
        PangoLayoutLine* line = pango_layout_get_line_readonly(shown.layout, shown.index);
        const char* all = pango_layout_get_text(shown.layout);
        texts.emplace_back(all + line->start_index, static_cast<std::size_t>(line->length));
    }
    return texts;
}

void TextLayout::draw(cairo_t* cr, Point origin, double width, TextAlignment alignment) const {
    const double lineHeight = lines_->font.lineHeight();
    const double ascender = lines_->font.ascender();
    if (width <= 0)
        width = exactSize().width;
    for (std::size_t i = 0; i < lines_->lines.size(); ++i) {
        const auto& shown = lines_->lines[i];
        PangoLayoutLine* line = pango_layout_get_line_readonly(shown.layout, shown.index);
        PangoRectangle logical;
        pango_layout_line_get_extents(line, nullptr, &logical);
        double top = origin.y + static_cast<double>(i) * lineHeight;
        double x = origin.x;
        // Also clips when drawn narrower than it was laid out. A clipped line ignores the
        // alignment and starts at the left, so its beginning stays visible.
        bool clip = shown.clipped || (width > 0 && shown.width > width);
        if (!clip && alignment == TextAlignment::Center)
            x += (width - shown.width) / 2;
        if (!clip && alignment == TextAlignment::Right)
            x += width - shown.width;
        cairo_save(cr);
        if (clip) {
            // Reaches one line height above and below the line, so the sides are cut but tall
            // accents and descenders are not. Clips intersect in Cairo, so without the save and
            // restore the next line would be confined to this one's clip.
            cairo_rectangle(cr, origin.x, top - lineHeight, width, 3 * lineHeight);
            cairo_clip(cr);
        }
        // Pango draws a layout line with its baseline at the current point, hence the ascender.
        cairo_move_to(cr, x - static_cast<double>(logical.x) / PANGO_SCALE, top + ascender);
        pango_cairo_show_layout_line(cr, line);
        cairo_restore(cr);
    }
}

double TextLayout::lineOffset(std::size_t line, double width, TextAlignment alignment) const {
    if (width <= 0)
        width = exactSize().width;
    // A line past the last counts as 0 wide: the caret after a final break stands at 50 when
    // centred in 100.
    double lineWidth = line < lines_->lines.size() ? lines_->lines[line].width : 0;
    if (alignment == TextAlignment::Center)
        return (width - lineWidth) / 2;
    if (alignment == TextAlignment::Right)
        return width - lineWidth;
    return 0;
}

TextLayout::CaretPosition TextLayout::caretPosition(std::size_t index, double width,
                                                    TextAlignment alignment) const {
    const auto& L = *lines_;
    index = std::min(index, L.text.size());
    bool afterFinalBreak = index == L.text.size() && !L.text.empty() &&
                           (L.text.back() == '\n' || L.text.back() == '\r');
    if (L.lines.empty() || afterFinalBreak) {
        std::size_t line = L.lines.size();
        return {static_cast<int>(line), lineOffset(line, width, alignment)};
    }
    std::size_t which = 0;
    for (std::size_t i = 0; i < L.lines.size(); ++i) {
        PangoLayoutLine* line = pango_layout_get_line_readonly(L.lines[i].layout, L.lines[i].index);
        if (static_cast<std::size_t>(line->start_index) <= index)
            which = i;
    }
    const auto& shown = L.lines[which];
    PangoLayoutLine* line = pango_layout_get_line_readonly(shown.layout, shown.index);
    int end = line->start_index + line->length;
    // An index inside a break lies past the line's end and is drawn there: in "ab\r\ncd" index 3
    // becomes 2.
    int at = std::clamp(static_cast<int>(index), line->start_index, end);
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    int x = 0;
    pango_layout_line_index_to_x(line, at, FALSE, &x);
    return {static_cast<int>(which),
            lineOffset(which, width, alignment) + static_cast<double>(x - logical.x) / PANGO_SCALE};
}

std::size_t TextLayout::indexAtPoint(Point point, double width, TextAlignment alignment) const {
    const auto& L = *lines_;
    if (L.lines.empty())
        return 0;
    double lineHeight = L.font.lineHeight();
    auto row = static_cast<long>(std::floor(point.y / lineHeight));
    // With 3 lines of 20, y = 65 is row 3: the end of the text if a final break opens a line
    // there, otherwise the last line at that x. Row 4 and below give the end; rows above the first
    // are clamped to 0.
    if (row >= static_cast<long>(L.lines.size())) {
        bool finalBreak = L.text.back() == '\n' || L.text.back() == '\r';
        if (finalBreak || row > static_cast<long>(L.lines.size()))
            return L.text.size();
    }
    std::size_t which =
        static_cast<std::size_t>(std::clamp(row, 0L, static_cast<long>(L.lines.size()) - 1));
    const auto& shown = L.lines[which];
    PangoLayoutLine* line = pango_layout_get_line_readonly(shown.layout, shown.index);
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    double x = point.x - lineOffset(which, width, alignment);
    int index = 0, trailing = 0;
    pango_layout_line_x_to_index(line, static_cast<int>(x * PANGO_SCALE) + logical.x, &index,
                                 &trailing);
    const char* all = pango_layout_get_text(shown.layout);
    const char* p = all + index;
    // Pango names the character hit and how many characters to step over when the point is on its
    // trailing side: the right half of "b" in "ab" gives index 1, trailing 1, so offset 2.
    for (int i = 0; i < trailing && *p; ++i)
        p = g_utf8_next_char(p);
    std::size_t at = static_cast<std::size_t>(p - all);
    // Past the end of a line that a line break ends: before the break.
    std::size_t end = static_cast<std::size_t>(line->start_index + line->length);
    return std::min(at, std::max(end, static_cast<std::size_t>(line->start_index)));
}

Size sizeWithFont(std::string_view text, const Font& font, Size constraint, LineBreakMode mode,
                  int numberOfLines) {
    return TextLayout(text, font, constraint, mode, numberOfLines).size();
}

}  // namespace platform
