/*
 * Shows and edits a text of several lines inside a scroll view. Changes of text, font or width,
 * and the editing callbacks, go through textDidChangeShape, which lays out again, sets the content
 * size and scrolls to the caret. Drawing, caret placement and taps share the cached layout and the
 * same inset, width and alignment, so they agree on where a character stands. Editing begins and
 * ends with first responder status, and the delegate is asked or told along the way.
 */
#include "platform/ui/TextView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Value.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/EditableTextDrawing.h"
#include "platform/ui/OutOfSightDrawing.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextDrawing.h"

namespace platform {

TextView::TextView() : TextView(Rect{}) {}

TextView::TextView(const Rect& frame) : ScrollView(frame), EditableTextInput(*this, false) {
    setBackgroundColor(Color::whiteColor());
    setContentMode(ContentMode::Redraw);
    textDidChangeShape();
}

TextView::~TextView() = default;

// --- properties ---------------------------------------------------------------------------

void TextView::setText(std::string_view text) {
    editable_.setText(text);
    textDidChangeShape();
}

void TextView::setFont(const Font& font) {
    font_ = font;
    textDidChangeShape();
}

void TextView::setTextColor(const Color& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void TextView::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextView::setEditable(bool editable) {
    isEditable_ = editable;
    // Before the recognizer exists the flag is enough: didMoveToSuperview applies it when it makes
    // one.
    if (tap_)
        tap_->setEnabled(editable);
    if (!editable && isFirstResponder())
        resignFirstResponder();
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate) {
    // Kept twice: here for the text calls, in ScrollView for the scrolling ones. The copy has to
    // come before the move.
    delegate_ = delegate;
    ScrollView::setDelegate(std::move(delegate));
}

void TextView::setFrame(const Rect& frame) {
    ScrollView::setFrame(frame);
    if (bounds().width() != laidOutWidth_)
        textDidChangeShape();
}

void TextView::setBounds(const Rect& bounds) {
    ScrollView::setBounds(bounds);
    // Lines depend on the width, not on the origin or height, so scrolling by the bounds' origin
    // costs no new layout.
    if (bounds.width() != laidOutWidth_)
        textDidChangeShape();
}

// --- layout -------------------------------------------------------------------------------

double TextView::layoutWidth() const {
    // At least 1, because TextLayout takes a width of 0 as no limit and would put a paragraph on
    // one endless line.
    return std::max(1.0, bounds().width() - 2 * kTextInset);
}

// Alignment is not part of the cache key, since it is applied when drawing and not when breaking
// lines. The reference holds until a later call finds the text, font or width changed and replaces
// the cache.
const TextLayout& TextView::layout() const {
    std::string shown = editable_.model().displayText();
    double width = layoutWidth();
    if (!cache_ || cache_->text != shown || cache_->font != font_ || cache_->width != width) {
        // Height 0 and no line cap keep the lines whole, which caretPosition and indexAtPoint
        // require.
        auto lines = keptLayout(shown, font_, {width, 0}, LineBreakMode::WordWrap, 0);
        cache_ = LayoutCache{std::move(shown), font_, width, std::move(lines)};
    }
    return *cache_->lines;
}

Rect TextView::caretRect() const {
    return platform::caretRect(layout(), editable_.model().displayCaret(), {kTextInset, kTextInset},
                               layoutWidth(), alignment_);
}

void TextView::textDidChangeShape() {
    // Recorded before the content size and scroll position change, so that a setBounds coming from
    // those calls sees the same width and does not start over.
    laidOutWidth_ = bounds().width();
    const TextLayout& lines = layout();
    double height = lines.exactSize().height;
    // The caret after a final line break stands on a line of its own.
    auto last =
        lines.caretPosition(editable_.model().displayText().size(), layoutWidth(), alignment_);
    height = std::max(height, (last.line + 1) * font_.lineHeight());
    setContentSize({bounds().width(), std::ceil(height + 2 * kTextInset)});
    setNeedsDisplay();
    revealCaret();
}

void TextView::revealCaret() {
    if (!isEditing() || bounds().isEmpty())
        return;
    scrollRectToVisible(caretRect(), false);
}

void TextView::describe(Dictionary& into) const {
    ScrollView::describe(into);
    into.set("text", drawnText());
}

// --- drawing ------------------------------------------------------------------------------

void TextView::drawText(cairo_t* cr, const EditableTextMarks& marks) const {
    EditableTextLook look;
    look.textColor = textColor_;
    drawEditableText(cr, layout(), {kTextInset, kTextInset}, layoutWidth(), alignment_, look,
                     marks);
}

void TextView::drawRect(DrawingContext& context, const Rect&) {
    EditableTextMarks marks;
    const TextEditingModel& model = editable_.model();
    marks.caret = model.displayCaret();
    marks.markedBegin = model.displayMarkedBegin();
    marks.markedEnd = model.displayMarkedEnd();
    marks.caretShown = editable_.isCaretVisible();
    marks.composing = model.hasMarkedText();
    drawText(context.native(), marks);
}

void TextView::prepareTextForDrawing() const {
    if (drawnText().empty())
        return;
    drawOutOfSight(bounds().size, Screen::main().scale(),
                   [this](cairo_t* cr) { drawText(cr, {}); });
}

// --- touches ------------------------------------------------------------------------------

void TextView::didMoveToSuperview() {
    ScrollView::didMoveToSuperview();
    // One recognizer serves however often the view is moved. It is made here and not in the
    // constructor, where weak_from_this is still empty. The handler holds the view weakly because
    // the view owns the recognizer, and a strong pointer would keep both alive.
    if (tap_)
        return;
    std::weak_ptr<View> weak = weak_from_this();
    tap_ = std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer& g) {
        auto self = std::static_pointer_cast<TextView>(weak.lock());
        if (self && g.state() == GestureRecognizerState::Ended)
            self->tapped(g.locationInView(self.get()));
    });
    tap_->setEnabled(isEditable_);
    addGestureRecognizer(tap_);
}

void TextView::tapped(Point pointInView) {
    // Becoming first responder calls the delegate, which may drop the last other owner; this keeps
    // the view alive to the end of the method.
    auto keep = weak_from_this().lock();
    if (!isEditing() && !becomeFirstResponder())
        return;
    // A tap leaves the caret alone during a composition, since the layout then holds text that is
    // not yet committed.
    if (editable_.hasMarkedText())
        return;
    Point inText{pointInView.x - kTextInset, pointInView.y - kTextInset};
    editable_.setCaret(layout().indexAtPoint(inText, layoutWidth(), alignment_));
    revealCaret();
}

void TextView::willMoveToWindow(Window* newWindow) {
    ScrollView::willMoveToWindow(newWindow);
    if (!newWindow && isFirstResponder())
        resignFirstResponder();
}

// --- first responder ----------------------------------------------------------------------

bool TextView::canBecomeFirstResponder() const {
    return isEditable_;
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder() || !windowPointer())
        return false;
    auto keep = weak_from_this().lock();
    // The delegate can refuse before any state changes.
    if (auto d = delegate_.lock(); d && !d->textViewShouldBeginEditing(*this))
        return false;
    if (!ScrollView::becomeFirstResponder())
        return false;
    editable_.begin();
    setNeedsDisplay();
    revealCaret();
    if (auto d = delegate_.lock())
        d->textViewDidBeginEditing(*this);
    // The delegate may have ended the editing in the call above, so the answer is read afresh.
    return isFirstResponder();
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder())
        return true;
    // Committed while still first responder, so the delegate hears of the text change before it
    // hears that editing ended.
    auto keep = weak_from_this().lock();
    // The commit may be answered by ending the editing; then that has happened already.
    if (editable_.hasMarkedText())
        editable_.unmarkText();
    if (!isFirstResponder())
        return true;
    ScrollView::resignFirstResponder();
    editable_.end();
    setNeedsDisplay();
    if (auto d = delegate_.lock())
        d->textViewDidEndEditing(*this);
    return true;
}

// --- keyboard -----------------------------------------------------------------------------

void TextView::insertReturn() {
    auto keep = weak_from_this().lock();
    // insertText would put the line break in place of the composition, so the composition is
    // committed first and its text kept.
    if (editable_.hasMarkedText())
        editable_.unmarkText();
    editable_.insertText("\n");
}

bool TextView::editableTextShouldChange(TextRange range, std::string_view replacement) {
    if (auto d = delegate_.lock())
        return d->textViewShouldChangeTextInRange(*this, range, replacement);
    // Without a living delegate edits are allowed.
    return true;
}

void TextView::editableTextDidChange() {
    // Laid out before the delegate is told, so it finds the content size already matching the new
    // text.
    textDidChangeShape();
    if (auto d = delegate_.lock())
        d->textViewDidChange(*this);
}

void TextView::editableTextCaretDidMove() {
    // A composition changes the lines too.
    textDidChangeShape();
}

void TextView::editableTextNeedsDisplay() {
    setNeedsDisplay();
}

}  // namespace platform
