/*
 * Replaces markup characters with references in one pass over the bytes, so inserted ampersands
 * are not escaped again, though input that is already escaped is: "&lt;" becomes "&amp;lt;".
 */
#include "platform/foundation/MarkupEscape.h"

namespace platform {

void appendEscapedMarkup(std::string& out, std::string_view text, MarkupQuotes quotes) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += quotes == MarkupQuotes::None ? "\"" : "&quot;";
                break;
            case '\'':
                out += quotes == MarkupQuotes::DoubleSingle ? "&#39;" : "'";
                break;
            // Bytes of multi-byte UTF-8 characters land here and pass through unchanged.
            default:
                out += c;
        }
    }
}

std::string escapeMarkup(std::string_view text, MarkupQuotes quotes) {
    std::string out;
    // A lower bound, since no replacement is shorter than its character.
    out.reserve(text.size());
    appendEscapedMarkup(out, text, quotes);
    return out;
}

}  // namespace platform
