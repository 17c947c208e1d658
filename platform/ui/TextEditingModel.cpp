/*
 * Holds editable UTF-8 text, with committed typing and deletion funnelled through one replace step
 * that asks a filter first. Incoming text is made valid, and flattened to one line where asked,
 * before it reaches either the committed text or the composition. The composition is kept apart
 * from the committed text and spliced in at the caret when a display string is built. Deleting and
 * caret moves first check for a composition, since it changes what they act on.
 */
#include "platform/ui/TextEditingModel.h"

#include <glib.h>

#include <algorithm>

#include "platform/foundation/Utf8.h"
#include "platform/ui/TextBoundaries.h"

namespace platform {

namespace {

std::string validUtf8(std::string_view text) {
    if (isValidUtf8(text))
        return std::string(text);
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(valid);
    g_free(valid);
    return out;
}

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

}  // namespace

std::string TextEditingModel::clean(std::string_view text) const {
    std::string out = validUtf8(text);
    if (singleLine_) {
        // A CR LF pair becomes one space.
        std::string flat;
        flat.reserve(out.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Skipping the CR leaves the LF to supply the space: "a\r\nb" becomes "a b", while a
            // lone CR or LF gives a space of its own.
            if (out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n')
                continue;
            flat.push_back(isLineBreak(out[i]) ? ' ' : out[i]);
        }
        out = std::move(flat);
    }
    return out;
}

void TextEditingModel::setText(std::string_view text) {
    text_ = clean(text);
    caret_ = text_.size();
    cancelMarkedText();
}

std::size_t TextEditingModel::caretUtf16() const {
    return utf16OffsetOfByte(text_, caret_);
}

void TextEditingModel::setCaret(std::size_t byteOffset) {
    caret_ = characterBoundaryAtOrBefore(text_, std::min(byteOffset, text_.size()));
}

TextEditingModel::Edit TextEditingModel::replace(std::size_t begin, std::size_t end,
                                                 std::string_view with,
                                                 const ChangeFilter& filter) {
    // The range is converted while text_ still holds the old bytes: with only "é" before it, byte
    // 2 is UTF-16 offset 1. An empty filter accepts the change.
    if (filter && !filter(utf16RangeOfBytes(text_, begin, end), with))
        return Edit::Refused;
    text_.replace(begin, end - begin, with);
    caret_ = begin + with.size();
    return Edit::Changed;
}

TextEditingModel::Edit TextEditingModel::insert(std::string_view text, const ChangeFilter& filter) {
    // The cleaned copy is made before the composition is cleared, so a view into marked_ may be
    // passed. From here on the composition is gone, even if the filter refuses.
    std::string cleaned = clean(text);
    marked_.clear();
    markedCursor_ = 0;
    if (cleaned.empty())
        return Edit::None;
    return replace(caret_, caret_, cleaned, filter);
}

TextEditingModel::Edit TextEditingModel::deleteBackward(const ChangeFilter& filter) {
    if (hasMarkedText()) {
        if (markedCursor_ == 0)
            return Edit::None;
        std::size_t from = previousCharacterBoundary(marked_, markedCursor_);
        marked_.erase(from, markedCursor_ - from);
        markedCursor_ = from;
        return Edit::Changed;
    }
    if (caret_ == 0)
        return Edit::None;
    std::size_t from = previousCharacterBoundary(text_, caret_);
    return replace(from, caret_, {}, filter);
}

void TextEditingModel::move(CursorMove move, const ChangeFilter& filter) {
    if (hasMarkedText())
        commitMarkedText(filter);
    switch (move) {
        case CursorMove::Left:
            caret_ = previousCharacterBoundary(text_, caret_);
            break;
        case CursorMove::Right:
            caret_ = nextCharacterBoundary(text_, caret_);
            break;
        case CursorMove::Home:
            // Stepping by bytes is enough, because CR and LF never occur inside a multi-byte UTF-8
            // sequence. In "ab\ncd" a caret at 5 stops at 3, just after the break.
            while (caret_ > 0 && !isLineBreak(text_[caret_ - 1]))
                --caret_;
            break;
        case CursorMove::End:
            while (caret_ < text_.size() && !isLineBreak(text_[caret_]))
                ++caret_;
            break;
    }
}

void TextEditingModel::setMarkedText(std::string_view text, std::size_t cursor) {
    marked_ = clean(text);
    markedCursor_ = characterBoundaryAtOrBefore(marked_, std::min(cursor, marked_.size()));
}

TextEditingModel::Edit TextEditingModel::commitMarkedText(const ChangeFilter& filter) {
    if (!hasMarkedText())
        return Edit::None;
    // Taken out first because insert() clears marked_ before it puts the text in.
    std::string committed = std::move(marked_);
    return insert(committed, filter);
}

void TextEditingModel::cancelMarkedText() {
    marked_.clear();
    markedCursor_ = 0;
}

std::string TextEditingModel::displayText() const {
    if (marked_.empty())
        return text_;
    std::string shown = text_;
    shown.insert(caret_, marked_);
    return shown;
}

std::size_t TextEditingModel::displayCaret() const {
    return caret_ + markedCursor_;
}

}  // namespace platform
