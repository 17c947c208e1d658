/*
 * Passes keyboard input to the view that currently has keyboard focus. Editing calls go through
 * one helper, which looks up the first responder afresh, so focus can change between two keys. The
 * answer says whether a text-editing view was there, not whether its text changed.
 */
#include <memory>

#include "platform/ui/Application.h"
#include "platform/ui/FirstResponder.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

// Runs `key` on the first responder when it edits text; the view stays alive meanwhile.
template <class Key>
bool toTextInput(Key key) {
    auto responder = first_responder::current();
    // With no first responder the cast gets null and gives null, so that case and a responder
    // without TextInput both answer false.
    auto* input = dynamic_cast<TextInput*>(responder.get());
    if (!input)
        return false;
    key(*input);
    return true;
}

}  // namespace

std::shared_ptr<View> Application::firstResponder() const {
    return first_responder::current();
}

bool Application::insertText(std::string_view text) {
    return toTextInput([&](TextInput& input) { input.insertText(text); });
}

bool Application::deleteBackward() {
    return toTextInput([](TextInput& input) { input.deleteBackward(); });
}

bool Application::insertReturn() {
    return toTextInput([](TextInput& input) { input.insertReturn(); });
}

bool Application::moveCursor(CursorMove move) {
    return toTextInput([move](TextInput& input) { input.moveCursor(move); });
}

bool Application::setMarkedText(std::string_view text, std::size_t cursor) {
    return toTextInput([&](TextInput& input) { input.setMarkedText(text, cursor); });
}

bool Application::unmarkText() {
    return toTextInput([](TextInput& input) { input.unmarkText(); });
}

}  // namespace platform
