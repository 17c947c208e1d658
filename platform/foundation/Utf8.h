#pragma once
// UTF-8 checks and measures. Texts are UTF-8 throughout the platform layer; lengths that the
// phone platform counts in UTF-16 units (string lengths, ranges) are measured here.

#include <cstddef>
#include <string_view>

namespace platform {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequence.
bool isValidUtf8(std::string_view text);

// Length in UTF-16 code units (a character above U+FFFF counts 2). Each byte that does not
// start a well-formed sequence counts 1, as the replacement character it would read as.
std::size_t utf16Length(std::string_view text);

// Length in bytes of the well-formed sequence at text[i], or 0 when none starts there.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i);

}  // namespace platform
