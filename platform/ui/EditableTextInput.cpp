/*
 * Forwards the keyboard entries to editable_, holding a strong reference to the owning view until
 * the call returns, since client callbacks made on the way may release it.
 */
#include "platform/ui/EditableTextInput.h"

#include <memory>

#include "platform/ui/View.h"

namespace platform {

EditableTextInput::EditableTextInput(View& owner, bool singleLine)
    : editable_(*this, singleLine), owner_(owner) {}

EditableTextInput::~EditableTextInput() = default;

void EditableTextInput::insertText(std::string_view text) {
    // Not read again, but it must outlive the call below: editable_ is part of the owner and would
    // be destroyed with it.
    auto keep = owner_.weak_from_this().lock();
    editable_.insertText(text);
}

void EditableTextInput::deleteBackward() {
    auto keep = owner_.weak_from_this().lock();
    editable_.deleteBackward();
}

void EditableTextInput::moveCursor(CursorMove move) {
    auto keep = owner_.weak_from_this().lock();
    editable_.moveCursor(move);
}

void EditableTextInput::setMarkedText(std::string_view text, std::size_t cursor) {
    auto keep = owner_.weak_from_this().lock();
    editable_.setMarkedText(text, cursor);
}

void EditableTextInput::unmarkText() {
    auto keep = owner_.weak_from_this().lock();
    editable_.unmarkText();
}

}  // namespace platform
