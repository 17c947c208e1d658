#pragma once
// A range of a text as the phone platform counts it, in UTF-16 code units (a character above
// U+FFFF, such as most emoji, counts 2), with conversions from and to byte offsets of the
// UTF-8 texts the program holds. Delegates of text fields and text views are told the ranges
// of their edits in these units.

#include <cstddef>
#include <string_view>

namespace platform {

struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

// The UTF-16 offset of the byte offset `byteIndex` of `text` (clamped to its length).
std::size_t utf16OffsetOfByte(std::string_view text, std::size_t byteIndex);
// The byte offset of the UTF-16 offset `utf16Index` of `text`: the start of the character
// that holds it (an offset between the two halves of a surrogate pair gives the character's
// start), or the text's length past its end.
std::size_t byteOffsetOfUtf16(std::string_view text, std::size_t utf16Index);
// The UTF-16 range of the bytes [begin, end) of `text`.
TextRange utf16RangeOfBytes(std::string_view text, std::size_t begin, std::size_t end);

}  // namespace platform
