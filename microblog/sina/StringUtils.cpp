/*
 * Converts text to and from its escaped forms for markup, URLs and Base64. Entity decoding and URI
 * escaping scan the bytes here, and the other two conversions are left to platform helpers.
 */
#include "microblog/sina/StringUtils.h"

#include <array>
#include <utility>

#include "platform/foundation/Base64.h"
#include "platform/foundation/MarkupEscape.h"

namespace microblog {

std::string unescapeHTML(std::string_view text) {
    static const std::array<std::pair<std::string_view, char>, 4> entities{
        {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&amp;", '&'}}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& [entity, character] : entities) {
                // substr() stops at the end of the text, so a cut-off "&l" simply fails to match.
                // In "&amp;lt;" the first five characters become "&" and the scan goes on at
                // "lt;", giving "&lt;" and not "<".
                if (text.substr(i, entity.size()) == entity) {
                    out += character;
                    i += entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

std::string escapeHTML(std::string_view text) {
    return platform::escapeMarkup(text, platform::MarkupQuotes::Double);
}

std::string encodeAsURIComponent(std::string_view text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    // The byte has to be unsigned: with a signed char, values from 0x80 up would make c >> 4 a
    // negative index. 0xC3 gives 12 and 3, written "%C3".
    for (unsigned char c : text) {
        // "." and "~" are escaped here, while URLEncodedString() leaves them as they are.
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string base64encode(std::string_view text) {
    return platform::base64Encode(text);
}

}  // namespace microblog
