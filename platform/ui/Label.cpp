/*
 * Holds a text with its look, and measures and draws it through the shared text functions. Setters
 * store a value and call changed to ask for a redraw, some skipping this when the value is the
 * same. style gathers the fields into one TextStyle, which the drawing, the preparation and the
 * choice of the drawn font all use, so they agree.
 */
#include "platform/ui/Label.h"

#include <algorithm>

#include "platform/foundation/Value.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {

constexpr double kDisabledAlpha = 0.44;

}  // namespace

Label::Label() : Label(Rect{}) {}

Label::Label(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
    setBackgroundColor(Color::whiteColor());
    setContentMode(ContentMode::Redraw);
}

void Label::changed() {
    setNeedsDisplay();
}

void Label::setText(std::string_view text) {
    if (text == text_)
        return;
    text_ = std::string(text);
    changed();
}

void Label::setFont(const Font& font) {
    font_ = font;
    changed();
}

void Label::setTextColor(const Color& color) {
    textColor_ = color;
    changed();
}

void Label::setHighlightedTextColor(std::optional<Color> color) {
    highlightedTextColor_ = color;
    changed();
}

void Label::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    changed();
}

void Label::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    changed();
}

void Label::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    changed();
}

void Label::setNumberOfLines(int lines) {
    // Negative counts are stored as 0.
    numberOfLines_ = std::max(0, lines);
    changed();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    lineBreakMode_ = mode;
    changed();
}

void Label::setShadowColor(const Color& color) {
    shadowColor_ = color;
    changed();
}

void Label::setShadowOffset(Size offset) {
    shadowOffset_ = offset;
    changed();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSize_ = adjusts;
    changed();
}

void Label::setMinimumFontSize(double size) {
    minimumFontSize_ = std::max(0.0, size);
    changed();
}

// The highlighted colour applies only when one is set. Disabling scales the alpha instead of
// replacing it, so 0.5 becomes 0.22.
Color Label::currentTextColor() const {
    Color color = highlighted_ && highlightedTextColor_ ? *highlightedTextColor_ : textColor_;
    if (!enabled_)
        color.a *= kDisabledAlpha;
    return color;
}

// A new text property has to be copied here to reach drawing. The shadow colour goes in as set,
// without the disabled dimming that the text colour gets.
TextStyle Label::style() const {
    TextStyle s;
    s.font = font_;
    s.color = currentTextColor();
    s.alignment = alignment_;
    s.lineBreakMode = lineBreakMode_;
    s.numberOfLines = numberOfLines_;
    s.verticalPosition = VerticalTextPosition::Center;
    s.shadowColor = shadowColor_;
    s.shadowOffset = shadowOffset_;
    s.adjustsFontSizeToFitWidth = adjustsFontSize_;
    s.minimumFontSize = minimumFontSize_;
    return s;
}

Font Label::drawnFont() const {
    return fontForDrawing(text_, style(), bounds().width());
}

// Measures at the font as set, not at the size drawnFont may shrink it to. A single line ignores
// the offered width; other line counts wrap to it, and the offered height is not used.
Size Label::sizeThatFits(Size size) const {
    if (numberOfLines_ == 1)
        return sizeWithFont(text_, font_, {}, lineBreakMode_, 1);
    return sizeWithFont(text_, font_, {size.width, 0}, lineBreakMode_, numberOfLines_);
}

// Passes the same text, style and size as drawRect, so it has to be called again after any of them
// changes.
void Label::prepareTextForDrawing() const {
    prepareText(text_, bounds().size, style(), Screen::main().scale());
}

// Centres the laid-out text vertically: 18 high in bounds 40 high starts 11 below the top. The
// width is capped at that of the bounds, and a layout without lines gives an empty rectangle at
// mid height.
Rect Label::textRectForBounds(const Rect& b, int numberOfLines) const {
    TextLayout layout(text_, fontForDrawing(text_, style(), b.width()), b.size, lineBreakMode_,
                      numberOfLines);
    Size exact = layout.exactSize();
    if (layout.lineCount() == 0)
        return {b.x(), b.midY(), 0, 0};
    return {b.x(), b.y() + (b.height() - exact.height) / 2, std::min(exact.width, b.width()),
            exact.height};
}

void Label::describe(Dictionary& into) const {
    View::describe(into);
    into.set("text", text_);
}

void Label::drawRect(DrawingContext& context, const Rect&) {
    drawTextInRect(context, bounds());
}

void Label::drawTextInRect(DrawingContext& context, const Rect& rect) {
    if (text_.empty())
        return;
    drawText(context.native(), text_, rect, style());
}

}  // namespace platform
