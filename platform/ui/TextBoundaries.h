#pragma once
// Where a text may be split between user-perceived characters (grapheme clusters): a caret
// never stands, and backspace never cuts, inside an emoji with its modifiers, a flag, a base
// letter with its combining marks or a CR LF pair. Offsets are bytes of UTF-8 text.
// Main thread only.

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

// Every boundary of `text` in increasing order, 0 and the text's length included.
std::vector<std::size_t> characterBoundaries(std::string_view text);
// The nearest boundary before `offset` (0 at the start), and after it (the length at the end).
std::size_t previousCharacterBoundary(std::string_view text, std::size_t offset);
std::size_t nextCharacterBoundary(std::string_view text, std::size_t offset);
// `offset` when it is a boundary, else the boundary before it.
std::size_t characterBoundaryAtOrBefore(std::string_view text, std::size_t offset);
// How many characters the text holds.
std::size_t characterCount(std::string_view text);

}  // namespace platform
