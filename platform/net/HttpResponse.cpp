/*
 * Reads an answer's text and announced length strictly, giving nullopt for input that does not
 * fit.
 */
#include "platform/net/HttpResponse.h"

#include "platform/foundation/Utf8.h"

namespace platform {

std::optional<std::string> HttpResponse::utf8Text() const {
    std::string t = text();
    if (!isValidUtf8(t))
        return std::nullopt;
    return t;
}

std::optional<std::uint64_t> HttpResponse::contentLength() const {
    const std::string* v = headers.find("Content-Length");
    if (!v)
        return std::nullopt;
    return parseDecimal(*v);
}

// Signs and inner spaces are refused: " 42 " gives 42, "+42" gives nullopt.
std::optional<std::uint64_t> parseDecimal(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // Nineteen digits stay below the 64-bit limit of 18446744073709551615, so the loop cannot
    // overflow; leading zeros count as digits.
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    std::uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return n;
}

}  // namespace platform
