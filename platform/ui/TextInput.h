#pragma once
// What keyboard input does to the view that takes it (the first responder, when it answers
// this interface): typed or committed text, backspace, the return key, cursor keys, and an
// input method's composition. The desktop host and tests reach it through Application's
// keyboard entries.
//
// A composition (an input method's preedit, such as pinyin being turned into Chinese) is shown
// at the caret, underlined, and is not yet part of the text: setMarkedText
// replaces it, insertText replaces it with the committed text, unmarkText commits it as it
// is, and an empty marked text cancels it. The view's delegate is asked only about committed
// changes. Main thread only.

#include <cstddef>
#include <string_view>

namespace platform {

enum class CursorMove { Left, Right, Home, End };

class TextInput {
  public:
    virtual ~TextInput() = default;

    // Inserts `text` at the caret, in place of the composition when there is one.
    virtual void insertText(std::string_view text) = 0;
    // Removes the character before the caret (inside a composition: before its caret).
    virtual void deleteBackward() = 0;
    // The return key.
    virtual void insertReturn() = 0;
    // Moves the caret by one character, or to the start or end of its line.
    virtual void moveCursor(CursorMove move) = 0;
    // Sets the composition; `cursor` is the caret's byte offset within it (clamped).
    virtual void setMarkedText(std::string_view text, std::size_t cursor) = 0;
    // Commits the composition as it is.
    virtual void unmarkText() = 0;
    virtual bool hasMarkedText() const = 0;
};

}  // namespace platform
