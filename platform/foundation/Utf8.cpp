/*
 * Walks UTF-8 text one sequence at a time. utf8SequenceLength judges a single sequence, and the
 * other two advance by its answer; they differ on 0, where isValidUtf8 gives up and utf16Length
 * counts one unit and steps one byte.
 */
#include "platform/foundation/Utf8.h"

namespace platform {

std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    auto cont = [&](std::size_t k) { return k < text.size() && (at(k) & 0xC0) == 0x80; };
    // This read has no bounds check: i must be below text.size().
    unsigned char b0 = at(i);
    if (b0 < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong forms, so they fall through to 0, as stray
    // continuation bytes do.
    if (b0 >= 0xC2 && b0 <= 0xDF)
        return cont(i + 1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (i + 1 >= text.size())
            return 0;
        unsigned char b1 = at(i + 1);
        // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
        // be a surrogate.
        unsigned char lo = b0 == 0xE0 ? 0xA0 : 0x80;
        unsigned char hi = b0 == 0xED ? 0x9F : 0xBF;
        if (b1 < lo || b1 > hi)
            return 0;
        return cont(i + 2) ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (i + 1 >= text.size())
            return 0;
        unsigned char b1 = at(i + 1);
        // 0xF0 0x90 starts at U+10000, and 0xF4 0x8F ends at U+10FFFF.
        unsigned char lo = b0 == 0xF0 ? 0x90 : 0x80;
        unsigned char hi = b0 == 0xF4 ? 0x8F : 0xBF;
        if (b1 < lo || b1 > hi)
            return 0;
        return cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // ASCII fast path, eight bytes at a time.
        while (i + 8 <= text.size()) {
            // The OR has its top bit set if one of the eight bytes is not ASCII.
            unsigned char any = 0;
            for (std::size_t k = 0; k < 8; ++k)
                any |= static_cast<unsigned char>(text[i + k]);
            if (any & 0x80)
                break;
            i += 8;
        }
        if (i >= text.size())
            break;
        std::size_t n = utf8SequenceLength(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = utf8SequenceLength(text, i);
        if (n == 0) {
            ++units;
            ++i;
        } else {
            units += n == 4 ? 2 : 1;
            i += n;
        }
    }
    return units;
}

}  // namespace platform
