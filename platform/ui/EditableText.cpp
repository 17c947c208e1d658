/*
 * Runs keyboard edits on the text model and reports the outcome to the client. An operation passes
 * filter() to the model where a committed change needs the client's consent, then goes through
 * finish(), which touches the caret and sends one notice. generation_ links the two sides:
 * setText, begin and end raise it, and the filter refuses a change during which it moved.
 */
#include "platform/ui/EditableText.h"

namespace platform {

EditableText::EditableText(EditableTextClient& client, bool singleLine)
    : client_(client), model_(singleLine), caret_([this] { client_.editableTextNeedsDisplay(); }) {}

void EditableText::setText(std::string_view text) {
    ++generation_;
    model_.setText(text);
    caret_.touch();
}

void EditableText::setCaret(std::size_t byteOffset) {
    model_.setCaret(byteOffset);
    caret_.touch();
    client_.editableTextCaretDidMove();
}

void EditableText::begin() {
    if (editing_)
        return;
    ++generation_;
    editing_ = true;
    caret_.start();
}

void EditableText::end() {
    if (!editing_)
        return;
    // The composition is committed before editing_ is cleared, so the client is asked and told
    // while the session still counts as open.
    if (model_.hasMarkedText())
        finish(model_.commitMarkedText(filter()));
    ++generation_;
    editing_ = false;
    caret_.stop();
    client_.editableTextNeedsDisplay();
}

// The client may call back into this object while answering. If generation_ is 4 before the
// question and its setText makes it 5, the change is refused even when the answer was true,
// because `range` referred to the old text.
TextEditingModel::ChangeFilter EditableText::filter() {
    return [this](TextRange range, std::string_view replacement) {
        unsigned long before = generation_;
        bool allowed = client_.editableTextShouldChange(range, replacement);
        return allowed && before == generation_;
    };
}

void EditableText::finish(TextEditingModel::Edit edit) {
    caret_.touch();
    if (edit == TextEditingModel::Edit::Changed)
        client_.editableTextDidChange();
    else
        client_.editableTextCaretDidMove();
}

void EditableText::insertText(std::string_view text) {
    if (editing_)
        finish(model_.insert(text, filter()));
}

void EditableText::deleteBackward() {
    if (!editing_)
        return;
    // Read before the deletion, which may itself end the composition.
    bool composing = model_.hasMarkedText();
    auto edit = model_.deleteBackward(filter());
    // Backspace inside a composition changes the preedit only.
    finish(composing ? TextEditingModel::Edit::None : edit);
}

void EditableText::moveCursor(CursorMove move) {
    if (!editing_)
        return;
    // The text is compared before and after because a move is given the filter too and so may
    // commit a change, not just shift the caret.
    std::string before = model_.text();
    model_.move(move, filter());
    finish(model_.text() != before ? TextEditingModel::Edit::Changed
                                   : TextEditingModel::Edit::None);
}

void EditableText::setMarkedText(std::string_view text, std::size_t cursor) {
    if (!editing_)
        return;
    // Takes no filter: composing text is not yet a committed change, so the client is asked later,
    // on commit.
    model_.setMarkedText(text, cursor);
    finish(TextEditingModel::Edit::None);
}

void EditableText::unmarkText() {
    if (editing_)
        finish(model_.commitMarkedText(filter()));
}

}  // namespace platform
