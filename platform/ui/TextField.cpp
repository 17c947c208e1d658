/*
 * Joins an editing model to a one-line control: it draws the text, turns taps into caret moves or
 * clearing, and reports editing to a delegate and to control actions. Drawing and tap handling
 * both build the same shown line and text rectangle, and share the sideways scroll offset that
 * drawing works out, so a tap lands on the character seen there. Gaining and losing first
 * responder status brackets an editing session. Delegate and action calls can re-enter the field,
 * so the methods that make them hold a reference to it and check its state again afterwards.
 */
#include "platform/ui/TextField.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/Value.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/EditableTextDrawing.h"
#include "platform/ui/TextBoundaries.h"

namespace platform {

namespace {

const Color kPlaceholderColor{0.7, 0.7, 0.7, 1};
const Color kBorderColor{0.45, 0.45, 0.45, 1};
const Color kClearButtonColor{0.69, 0.69, 0.69, 1};
constexpr std::string_view kDot = "\u2022";
constexpr double kBorderInset = 7;

// How many whole characters `text` holds before byte `offset`, as a byte offset among dots.
std::size_t dotOffset(std::string_view text, std::size_t offset) {
    // The dot takes three bytes in UTF-8, so each character before the offset counts for three.
    // For "aé" and offset 3 there are two characters, which gives 6. An offset past the end is cut
    // to the text's length.
    return characterCount(text.substr(0, std::min(offset, text.size()))) * kDot.size();
}

}  // namespace

TextField::TextField() : TextField(Rect{}) {}

TextField::TextField(const Rect& frame) : Control(frame), EditableTextInput(*this, true) {
    setOpaque(false);
    setContentMode(ContentMode::Redraw);
    setContentVerticalAlignment(ControlContentVerticalAlignment::Top);
}

TextField::~TextField() = default;

// --- properties ---------------------------------------------------------------------------

void TextField::setText(std::string_view text) {
    editable_.setText(text);
    setNeedsDisplay();
}

void TextField::setFont(const Font& font) {
    font_ = font;
    setNeedsDisplay();
}

void TextField::setTextColor(const Color& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextField::setPlaceholder(std::string_view placeholder) {
    placeholder_ = std::string(placeholder);
    setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool secure) {
    secure_ = secure;
    setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style) {
    borderStyle_ = style;
    setNeedsDisplay();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
    clearButtonMode_ = mode;
    setNeedsDisplay();
}

// --- what shows -----------------------------------------------------------------------------

std::string TextField::shownText(std::size_t* caret, std::size_t* markedBegin,
                                 std::size_t* markedEnd) const {
    const TextEditingModel& model = editable_.model();
    std::string shown = model.displayText();
    *caret = model.displayCaret();
    *markedBegin = model.displayMarkedBegin();
    *markedEnd = model.displayMarkedEnd();
    // The offsets so far count bytes of the plain text. For dots they must be converted while that
    // text is still at hand: in "abc" a caret at 2 becomes 6 of the 9 bytes of dots.
    if (!secure_)
        return shown;
    *caret = dotOffset(shown, *caret);
    *markedBegin = dotOffset(shown, *markedBegin);
    *markedEnd = dotOffset(shown, *markedEnd);
    std::string dots;
    for (std::size_t n = characterCount(shown); n > 0; --n)
        dots += kDot;
    return dots;
}

bool TextField::isShowingPlaceholder() const {
    return editable_.model().isEmpty() && !editable_.hasMarkedText() && !placeholder_.empty();
}

std::string TextField::drawnText() const {
    if (isShowingPlaceholder())
        return placeholder_;
    std::size_t caret = 0, begin = 0, end = 0;
    return shownText(&caret, &begin, &end);
}

bool TextField::isClearButtonShown() const {
    // A composition counts as content here, so the button can show before anything has been
    // committed.
    if (editable_.model().isEmpty() && !editable_.hasMarkedText())
        return false;
    switch (clearButtonMode_) {
        case TextFieldViewMode::Never:
            return false;
        case TextFieldViewMode::WhileEditing:
            return isEditing();
        case TextFieldViewMode::UnlessEditing:
            return !isEditing();
        case TextFieldViewMode::Always:
            return true;
    }
    return false;
}

Rect TextField::clearButtonRectForBounds(const Rect& bounds) const {
    // With a border the inset is 7 - 4 = 3, so adding the margin puts the button's right edge 7
    // from the bounds, level with the text inset. For bounds 200 wide at x 0, x is 200 - 3 - 4 -
    // 19 = 174.
    double inset = borderStyle_ == TextBorderStyle::None ? 0 : kBorderInset - kClearButtonMargin;
    double x = bounds.maxX() - inset - kClearButtonMargin - kClearButtonSize;
    double y = bounds.y() + (bounds.height() - kClearButtonSize) / 2;
    return {x, y, kClearButtonSize, kClearButtonSize};
}

Rect TextField::textRectForBounds(const Rect& bounds) const {
    double inset = borderStyle_ == TextBorderStyle::None ? 0 : kBorderInset;
    Rect r = bounds.insetBy(inset, borderStyle_ == TextBorderStyle::None ? 0 : 2);
    if (isClearButtonShown()) {
        // Only the right side gives way; the left edge stays. In bordered bounds 200 wide the
        // button starts at 174, so text runs from 7 to 170, a width of 163. The floor of zero
        // covers a field too narrow for both.
        double right = clearButtonRectForBounds(bounds).x() - kClearButtonMargin;
        r.size.width = std::max(0.0, right - r.x());
    }
    return r;
}

double TextField::lineTop(const Rect& textRect) const {
    double lineHeight = font_.lineHeight();
    switch (contentVerticalAlignment()) {
        case ControlContentVerticalAlignment::Top:
            return textRect.y();
        case ControlContentVerticalAlignment::Bottom:
            return textRect.maxY() - lineHeight;
        case ControlContentVerticalAlignment::Center:
        case ControlContentVerticalAlignment::Fill:
            break;
    }
    // Fill is placed like Center, as a single line has nothing to stretch. A line of 20 in a
    // height of 40 starts 10 down; a line taller than the rectangle gets a negative offset and
    // overhangs equally above and below.
    return textRect.y() + (textRect.height() - lineHeight) / 2;
}

void TextField::describe(Dictionary& into) const {
    Control::describe(into);
    std::size_t caret = 0, begin = 0, end = 0;
    // This is the shown line, not drawnText(), so it stays empty while the placeholder shows and
    // the two entries can be told apart.
    into.set("text", shownText(&caret, &begin, &end));
    if (!placeholder_.empty())
        into.set("placeholder", placeholder_);
}

// --- drawing --------------------------------------------------------------------------------

void TextField::drawBorder(DrawingContext& context) const {
    Rect b = bounds();
    switch (borderStyle_) {
        case TextBorderStyle::None:
            return;
        case TextBorderStyle::Line:
        case TextBorderStyle::Bezel:
            context.setStrokeColor(kBorderColor);
            context.setLineWidth(1);
            // Half a unit of inset keeps the whole 1-wide stroke inside the bounds, since a stroke
            // spreads equally to both sides of its path.
            context.strokeRect(b.insetBy(0.5, 0.5));
            return;
        case TextBorderStyle::RoundedRect: {
            cairo_t* cr = context.native();
            Rect r = b.insetBy(0.5, 0.5);
            // Limiting the radius to half the height keeps the corner arcs from overlapping in a
            // low field: a height of 10 gives 5 instead of 7.
            double radius = std::min(7.0, r.height() / 2);
            // Starting a new sub-path stops cairo from joining an earlier current point to the
            // first arc with a line. The arcs then run clockwise from the top right, and cairo
            // adds the straight sides between them.
            cairo_new_sub_path(cr);
            cairo_arc(cr, r.maxX() - radius, r.minY() + radius, radius, -M_PI / 2, 0);
            cairo_arc(cr, r.maxX() - radius, r.maxY() - radius, radius, 0, M_PI / 2);
            cairo_arc(cr, r.minX() + radius, r.maxY() - radius, radius, M_PI / 2, M_PI);
            cairo_arc(cr, r.minX() + radius, r.minY() + radius, radius, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            // Filling with preserve keeps the path, so the stroke that follows outlines the same
            // shape on top of the white.
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, kBorderColor.r, kBorderColor.g, kBorderColor.b, 1);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            return;
        }
    }
}

void TextField::drawClearButton(DrawingContext& context) const {
    Rect r = clearButtonRectForBounds(bounds());
    context.setFillColor(kClearButtonColor);
    context.fillEllipse(r);
    // For the 19-wide button this takes 6.08 off each side, leaving a cross 6.84 wide in the
    // middle of the disc.
    Rect cross = r.insetBy(r.width() * 0.32, r.height() * 0.32);
    context.setStrokeColor(Color::whiteColor());
    context.setLineWidth(1.5);
    context.setLineCap(LineCap::Round);
    context.strokeLine({cross.minX(), cross.minY()}, {cross.maxX(), cross.maxY()});
    context.strokeLine({cross.maxX(), cross.minY()}, {cross.minX(), cross.maxY()});
}

void TextField::drawRect(DrawingContext& context, const Rect&) {
    drawBorder(context);
    Rect textRect = textRectForBounds(bounds());
    double top = lineTop(textRect);
    cairo_t* cr = context.native();
    cairo_save(cr);
    // The clip is strict at the sides, where scrolled text must be cut off, but reaches one line
    // height further above and below so that a line taller than the rectangle is not trimmed.
    cairo_rectangle(cr, textRect.x(), textRect.y() - font_.lineHeight(), textRect.width(),
                    textRect.height() + 2 * font_.lineHeight());
    cairo_clip(cr);
    if (isShowingPlaceholder()) {
        TextLayout layout(placeholder_, font_);
        EditableTextLook look;
        look.textColor = kPlaceholderColor;
        EditableTextMarks marks;
        marks.caretShown = editable_.isCaretVisible();
        // The caret stands where the text would start.
        TextLayout empty("", font_);
        // Placeholder and caret are drawn in two passes. Marks on the placeholder's own layout
        // would tie the caret to its glyphs; the empty layout puts it where typed text would begin
        // under the current alignment.
        drawEditableText(cr, layout, {textRect.x(), top}, textRect.width(), alignment_, look, {});
        drawEditableText(cr, empty, {textRect.x(), top}, textRect.width(), alignment_,
                         EditableTextLook{}, marks);
    } else {
        EditableTextMarks marks;
        std::string shown = shownText(&marks.caret, &marks.markedBegin, &marks.markedEnd);
        marks.caretShown = editable_.isCaretVisible();
        marks.composing = editable_.hasMarkedText();
        TextLayout layout(shown, font_);
        double contentWidth = layout.exactSize().width;
        double room = textRect.width() - EditableTextLook::kCaretWidth;
        Point origin{textRect.x(), top};
        double width = textRect.width();
        TextAlignment alignment = alignment_;
        // Room leaves out the caret's width so that a caret after the last character still fits.
        // Text that fits, or a field that is not editing, drops any scroll; overlong text is then
        // forced left so its start is what shows.
        if (contentWidth <= room || !isEditing()) {
            scrollX_ = 0;
            if (contentWidth > room)
                alignment = TextAlignment::Left;
        } else {
            // Keep the caret inside the rectangle, moving the text as little as possible.
            double caretX = layout.caretPosition(marks.caret, contentWidth, TextAlignment::Left).x;
            // The first clamp brings the caret into view, the second avoids blank space at either
            // end. With room 100, content 250, caret at 180 and no scroll yet, the range 80 to 180
            // gives 80, which 0 to 150 leaves alone, so the caret sits at the right edge. Starting
            // from the old offset keeps the text still while the caret moves within view.
            scrollX_ = std::clamp(scrollX_, caretX - room, caretX);
            scrollX_ = std::clamp(scrollX_, 0.0, contentWidth - room);
            origin.x -= scrollX_;
            width = contentWidth;
            alignment = TextAlignment::Left;
        }
        EditableTextLook look;
        look.textColor = textColor_;
        drawEditableText(cr, layout, origin, width, alignment, look, marks);
    }
    // The clip has to end here, because the clear button lies outside the text rectangle.
    cairo_restore(cr);
    if (isClearButtonShown())
        drawClearButton(context);
}

// --- touches --------------------------------------------------------------------------------

void TextField::endTrackingWithTouch(const Touch* touch, const Event& event) {
    Control::endTrackingWithTouch(touch, event);
    if (!touch || !isEnabled())
        return;
    Point p = touch->locationInView(this);
    if (!bounds().contains(p))
        return;
    auto keep = weak_from_this().lock();
    // The button is tested before anything else, so tapping it never just starts editing or moves
    // the caret. The margin of 6 on each side widens the 19-unit target to 31.
    if (isClearButtonShown() && clearButtonRectForBounds(bounds()).insetBy(-6, -6).contains(p)) {
        clearTapped();
        return;
    }
    if (!isEditing()) {
        becomeFirstResponder();
        return;
    }
    std::size_t caret = 0, begin = 0, end = 0;
    std::string shown = shownText(&caret, &begin, &end);
    // An index found in dots, or in a line with a composition spliced in, is not a byte offset of
    // the committed text, so the caret stays put in both cases.
    if (secure_ || editable_.hasMarkedText())
        return;
    Rect textRect = textRectForBounds(bounds());
    TextLayout layout(shown, font_);
    double contentWidth = layout.exactSize().width;
    // Width and alignment must be chosen as in drawRect; otherwise the index found would not match
    // the character under the finger. Adding scrollX_ then undoes the shift used when drawing.
    bool scrolled = contentWidth > textRect.width() - EditableTextLook::kCaretWidth;
    double width = scrolled ? contentWidth : textRect.width();
    TextAlignment alignment = scrolled ? TextAlignment::Left : alignment_;
    Point inLine{p.x - textRect.x() + scrollX_, 0};
    editable_.setCaret(layout.indexAtPoint(inLine, width, alignment));
}

void TextField::clearTapped() {
    auto keep = weak_from_this().lock();
    if (auto d = delegate_.lock(); d && !d->textFieldShouldClear(*this))
        return;
    // The delegate is asked first, then editing is started if needed. A field that cannot start
    // editing keeps its text.
    if (!isEditing() && !becomeFirstResponder())
        return;
    editable_.setText("");
    setNeedsDisplay();
    // Setting text from code sends no such event, but this clearing comes from the user, so it is
    // sent by hand.
    sendActionsForControlEvents(ControlEvents::EditingChanged);
}

void TextField::willMoveToWindow(Window* newWindow) {
    Control::willMoveToWindow(newWindow);
    if (!newWindow && isFirstResponder())
        resignFirstResponder();
}

// --- first responder ------------------------------------------------------------------------

bool TextField::canBecomeFirstResponder() const {
    return isEnabled();
}

bool TextField::becomeFirstResponder() {
    // Asking again during editing succeeds without a second delegate question or a second
    // clearing.
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder() || !windowPointer())
        return false;
    auto keep = weak_from_this().lock();
    if (auto d = delegate_.lock(); d && !d->textFieldShouldBeginEditing(*this))
        return false;
    if (!Control::becomeFirstResponder())
        return false;
    if (clearsOnBeginEditing_)
        editable_.setText("");
    editable_.begin();
    setNeedsDisplay();
    if (auto d = delegate_.lock())
        d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEvents::EditingDidBegin);
    // The delegate or an action may have ended editing in the meantime, so the answer is the state
    // now.
    return isFirstResponder();
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder())
        return true;
    auto keep = weak_from_this().lock();
    // The commit may be answered by ending the editing; then that has happened already.
    if (editable_.hasMarkedText())
        editable_.unmarkText();
    // Without this second check, editing ended from within the commit would be reported as ended
    // twice.
    if (!isFirstResponder())
        return true;
    Control::resignFirstResponder();
    editable_.end();
    scrollX_ = 0;
    setNeedsDisplay();
    if (auto d = delegate_.lock())
        d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEvents::EditingDidEnd);
    return true;
}

// --- keyboard -------------------------------------------------------------------------------

void TextField::insertReturn() {
    auto keep = weak_from_this().lock();
    // Committing first lets the delegate see the finished text when it is asked about the return
    // key.
    if (editable_.hasMarkedText())
        editable_.unmarkText();
    bool yes = true;
    if (auto d = delegate_.lock())
        yes = d->textFieldShouldReturn(*this);
    if (!yes)
        return;
    // Read before sending, since an action may add or remove targets while it runs.
    bool endsOnExit = intersects(allControlEvents(), ControlEvents::EditingDidEndOnExit);
    sendActionsForControlEvents(ControlEvents::EditingDidEndOnExit);
    if (endsOnExit)
        resignFirstResponder();
}

bool TextField::editableTextShouldChange(TextRange range, std::string_view replacement) {
    if (auto d = delegate_.lock())
        return d->textFieldShouldChangeCharactersInRange(*this, range, replacement);
    return true;
}

void TextField::editableTextDidChange() {
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvents::EditingChanged);
}

void TextField::editableTextCaretDidMove() {
    setNeedsDisplay();
}

void TextField::editableTextNeedsDisplay() {
    setNeedsDisplay();
}

}  // namespace platform
