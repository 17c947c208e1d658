/*
 * Turns bytes into percent-escaped text and back with byte-wise scans that share no state. The
 * escapers differ in which bytes they let through: the character-class helpers decide that, and
 * appendEscaped writes the rest. Decoding and whole-URL escaping look ahead for complete triplets
 * and treat a percent sign without one as an ordinary byte, so malformed input is not an error.
 */
#include "platform/foundation/PercentEscape.h"

#include "platform/foundation/HexDigit.h"

namespace platform {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool isSubDelimiter(unsigned char c) {
    switch (c) {
        case '!':
        case '$':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=':
            return true;
        default:
            return false;
    }
}

bool isGeneralDelimiter(unsigned char c) {
    switch (c) {
        case ':':
        case '/':
        case '?':
        case '#':
        case '[':
        case ']':
        case '@':
            return true;
        default:
            return false;
    }
}

// The high four bits pick the first digit and the low four the second: 0x2F (a slash) gives %2F.
// The byte must be unsigned, since a negative char would index outside the digits.
void appendEscaped(std::string& out, unsigned char c) {
    static const char* hex = "0123456789ABCDEF";
    out += '%';
    out += hex[c >> 4];
    out += hex[c & 0xF];
}

template <class Keep>
std::string escapeExcept(std::string_view text, Keep keep) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out += ch;
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

}  // namespace

std::string escapeWholeUrl(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    for (std::size_t i = 0; i < url.size(); ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        if (c == '%') {
            if (i + 2 < url.size() && isHexDigit(url[i + 1]) && isHexDigit(url[i + 2])) {
                // The triplet is copied with the case of its digits; skipping two here and one in
                // the loop moves past it, so its percent sign is not escaped again.
                out.append(url, i, 3);
                i += 2;
            } else {
                appendEscaped(out, c);
            }
        } else if (isUnreserved(c) || isSubDelimiter(c) || isGeneralDelimiter(c)) {
            out += url[i];
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

std::string escapeQueryComponent(std::string_view text) {
    return escapeExcept(text, isUnreserved);
}

std::string escapePathSegment(std::string_view text) {
    return escapeExcept(text, [](unsigned char c) {
        return isUnreserved(c) || isSubDelimiter(c) || c == ':' || c == '@';
    });
}

std::string escapeFormField(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && isHexDigit(text[i + 1]) &&
            isHexDigit(text[i + 2])) {
            out += static_cast<char>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2]));
            // Decoded bytes are not scanned again, so %2541 becomes %41 and not A.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string formDecode(std::string_view text) {
    std::string plusAsSpace(text);
    // Plus signs go first, while an escaped one is still %2B: a+b%2Bc becomes a b+c. After
    // decoding, the two could not be told apart.
    for (char& c : plusAsSpace) {
        if (c == '+')
            c = ' ';
    }
    return percentDecode(plusAsSpace);
}

}  // namespace platform
