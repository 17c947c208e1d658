#pragma once
// The text being edited in a text field or text view: UTF-8 text, the caret (a byte offset on
// a character boundary) and an input method's composition at the caret.
//
// Committed changes (typing, backspace, a composition's commit) first pass the change filter
// with the UTF-16 range of the text they replace and the replacement; a refusal leaves text
// and caret as they were. The composition is shown at the caret but is not part of text()
// until it is committed; it is not filtered. Text set by the program (setText) is not filtered
// either and puts the caret at the end. Text that is not well-formed UTF-8 is stored with each
// bad sequence replaced by U+FFFD. With `singleLine`, line breaks in inserted text become
// spaces. Main thread only.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/TextInput.h"
#include "platform/ui/TextRange.h"

namespace platform {

class TextEditingModel final {
  public:
    // Answers whether the change may happen.
    using ChangeFilter = std::function<bool(TextRange range, std::string_view replacement)>;
    enum class Edit { Changed, Refused, None };

    explicit TextEditingModel(bool singleLine = false) : singleLine_(singleLine) {}

    const std::string& text() const { return text_; }
    // Replaces the whole text (no filter), cancels a composition and puts the caret at the end.
    void setText(std::string_view text);
    bool isEmpty() const { return text_.empty(); }

    // The caret as a byte offset of text(), and as a UTF-16 offset.
    std::size_t caret() const { return caret_; }
    std::size_t caretUtf16() const;
    // Moves the caret (clamped, and back to a character boundary).
    void setCaret(std::size_t byteOffset);

    // Inserts at the caret, replacing the composition when there is one (its commit); the
    // caret goes after the inserted text.
    Edit insert(std::string_view text, const ChangeFilter& filter);
    // Removes the character before the caret (inside a composition: its character before the
    // composition's caret, unfiltered).
    Edit deleteBackward(const ChangeFilter& filter);
    // Home and End go to the start and end of the caret's line (between line breaks). A
    // composition is committed first.
    void move(CursorMove move, const ChangeFilter& filter);

    // --- composition -----------------------------------------------------------------------
    // Sets the composition; `cursor` is its caret's byte offset within it (clamped); an
    // empty text cancels it.
    void setMarkedText(std::string_view text, std::size_t cursor);
    // Commits the composition as it is (filtered); nothing without one.
    Edit commitMarkedText(const ChangeFilter& filter);
    void cancelMarkedText();
    bool hasMarkedText() const { return !marked_.empty(); }
    const std::string& markedText() const { return marked_; }

    // --- what is shown -----------------------------------------------------------------------
    // The text with the composition at the caret.
    std::string displayText() const;
    // The caret's byte offset in displayText() (inside the composition while there is one).
    std::size_t displayCaret() const;
    // The composition's bytes in displayText(): [caret(), caret() + markedText().size()).
    std::size_t displayMarkedBegin() const { return caret_; }
    std::size_t displayMarkedEnd() const { return caret_ + marked_.size(); }

  private:
    std::string clean(std::string_view text) const;
    Edit replace(std::size_t begin, std::size_t end, std::string_view with,
                 const ChangeFilter& filter);

    bool singleLine_;
    std::string text_;
    std::size_t caret_ = 0;
    std::string marked_;
    std::size_t markedCursor_ = 0;
};

}  // namespace platform
