/*
 * Pango marks the cursor positions of a text, characterBoundaries turns them into byte offsets,
 * and the other functions search or count that list. The list is rebuilt on every call, so a loop
 * over a long text does better to fetch it once.
 */
#include "platform/ui/TextBoundaries.h"

#include <pango/pango.h>

#include <algorithm>

namespace platform {

std::vector<std::size_t> characterBoundaries(std::string_view text) {
    std::vector<std::size_t> out{0};
    if (text.empty())
        return out;
    glong chars = g_utf8_strlen(text.data(), static_cast<gssize>(text.size()));
    std::vector<PangoLogAttr> attrs(static_cast<std::size_t>(chars) + 1);
    pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1,
                        pango_language_get_default(), attrs.data(), static_cast<int>(attrs.size()));
    const char* begin = text.data();
    const char* p = begin;
    for (glong i = 1; i <= chars; ++i) {
        p = g_utf8_next_char(p);
        if (attrs[static_cast<std::size_t>(i)].is_cursor_position || i == chars)
            out.push_back(static_cast<std::size_t>(p - begin));
    }
    // g_utf8_strlen leaves out an incomplete last character: for "a" and a lone lead byte the loop
    // gives 0 and 1, and the length 2 is added here.
    if (out.back() != text.size())
        out.push_back(text.size());
    return out;
}

std::size_t previousCharacterBoundary(std::string_view text, std::size_t offset) {
    auto b = characterBoundaries(text);
    // For "a\r\nb" the list is 0, 1, 3, 4: offsets 2 and 3 both find 3 and step back to 1.
    auto it = std::lower_bound(b.begin(), b.end(), offset);
    return it == b.begin() ? 0 : *(it - 1);
}

std::size_t nextCharacterBoundary(std::string_view text, std::size_t offset) {
    auto b = characterBoundaries(text);
    auto it = std::upper_bound(b.begin(), b.end(), offset);
    return it == b.end() ? text.size() : *it;
}

std::size_t characterBoundaryAtOrBefore(std::string_view text, std::size_t offset) {
    auto b = characterBoundaries(text);
    auto it = std::upper_bound(b.begin(), b.end(), offset);
    return it == b.begin() ? 0 : *(it - 1);
}

std::size_t characterCount(std::string_view text) {
    return characterBoundaries(text).size() - 1;
}

}  // namespace platform
