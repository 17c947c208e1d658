/*
 * Converts between UTF-8 byte offsets and UTF-16 offsets, clamping those past the end.
 */
#include "platform/ui/TextRange.h"

#include <algorithm>

#include "platform/foundation/Utf8.h"

namespace platform {

std::size_t utf16OffsetOfByte(std::string_view text, std::size_t byteIndex) {
    return utf16Length(text.substr(0, std::min(byteIndex, text.size())));
}

std::size_t byteOffsetOfUtf16(std::string_view text, std::size_t utf16Index) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t n = utf8SequenceLength(text, i);
        // Four bytes make a surrogate pair: with "a", an emoji and "b", offset 2 gives byte 1 and
        // offset 3 byte 5. A length of 0 still advances one byte, so the loop ends.
        std::size_t width = n == 4 ? 2 : 1;
        if (units + width > utf16Index)
            return i;
        units += width;
        i += n == 0 ? 1 : n;
    }
    return text.size();
}

TextRange utf16RangeOfBytes(std::string_view text, std::size_t begin, std::size_t end) {
    std::size_t from = utf16OffsetOfByte(text, begin);
    std::size_t to = utf16OffsetOfByte(text, std::max(begin, end));
    return {from, to - from};
}

}  // namespace platform
