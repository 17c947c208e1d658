/*
 * Checks address texts character by character and recognises web addresses by their scheme.
 * urlWithString() gives the text back unchanged or nothing, and escapedUrlWithString() escapes
 * first and then applies the same check. isWebURL() looks at the scheme alone, so it can accept a
 * text that urlWithString() refuses, such as one with a blank after the colon.
 */
#include "core/ui/kit/UrlAdditions.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/foundation/PercentEscape.h"

namespace core {

namespace {

bool isHexDigit(char c) {
    // The cast is needed because the <cctype> functions are undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Unreserved, reserved (general and sub-delimiters) and "%" (checked by the caller).
bool isUrlCharacter(char c) {
    if (std::isalnum(static_cast<unsigned char>(c)))
        return true;
    static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
    return kAllowed.find(c) != std::string_view::npos;
}

// The scheme before the first ":", when the text starts with one (a letter, then letters,
// digits, "+", "-" or "."); empty otherwise.
std::string_view schemeOf(std::string_view url) {
    auto colon = url.find(':');
    // A colon at position 0 would leave an empty scheme, on which front() below is undefined.
    if (colon == std::string_view::npos || colon == 0)
        return {};
    std::string_view scheme = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme.front())))
        return {};
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
    return scheme;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters of `b`
    // as `a` has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<std::string> urlWithString(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!isUrlCharacter(c))
            return std::nullopt;
        // Two hex digits must follow the sign. In "a%4" i is 1 and i + 2 equals the size 3, so the
        // text is refused before text[3] is read.
        if (c == '%' &&
            (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])))
            return std::nullopt;
    }
    return std::string(text);
}

std::optional<std::string> escapedUrlWithString(std::string_view text) {
    return urlWithString(platform::escapeWholeUrl(text));
}

bool isWebURL(std::string_view url) {
    static constexpr std::array<std::string_view, 6> kSchemes = {"http", "https", "ftp",
                                                                 "ftps", "data",  "file"};
    std::string_view scheme = schemeOf(url);
    if (scheme.empty())
        return false;
    return std::any_of(kSchemes.begin(), kSchemes.end(),
                       [scheme](std::string_view s) { return equalsIgnoringCase(s, scheme); });
}

}  // namespace core
