#pragma once
// Character references for text put into HTML or XML: "&", "<" and ">" always, and the quotes
// a caller's attributes need.

#include <string>
#include <string_view>

namespace platform {

enum class MarkupQuotes {
    None,          // element text only: "&amp;", "&lt;", "&gt;"
    Double,        // also '"' as "&quot;": double-quoted attributes
    DoubleSingle,  // also "'" as "&#39;": attributes in either quote
};

std::string escapeMarkup(std::string_view text, MarkupQuotes quotes);
// The same, appended to `out`.
void appendEscapedMarkup(std::string& out, std::string_view text, MarkupQuotes quotes);

}  // namespace platform
