/*
 * Independent text functions without shared state: digests, UUIDs and query escaping go straight
 * to platform helpers, while blank tests, query splitting and version ordering are worked out
 * here. queryDictionaryUsingEncoding() cuts the query into pieces and sends each key and value
 * through decodedPart(), which gives nothing for a malformed part so that the whole pair is
 * dropped.
 */
#include "microblog/sina/StringAdditions.h"

#include <optional>
#include <span>

#include "platform/foundation/HexDigit.h"
#include "platform/foundation/Md5.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/UrlBuilder.h"
#include "platform/foundation/Utf8.h"
#include "platform/foundation/Uuid.h"

namespace microblog {

std::string md5Hash(const platform::Bytes& data) {
    return platform::md5Hex(std::span<const std::uint8_t>(data));
}

std::string md5Hash(std::string_view text) {
    return platform::md5Hex(text);
}

std::string generateGuid() {
    return platform::createUuidString();
}

namespace {

// Only ASCII blanks count here and in isLineBreak(); a non-breaking or full-width space is
// content.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLineBreak(char c) {
    return c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool hasWellFormedEscapes(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        // Both digits must lie inside the text: in "a%4" the sign is at 1 and 1 + 2 reaches the
        // size 3, so the escape is refused before text[i + 2] is read.
        if (i + 2 >= text.size() || !platform::isHexDigit(text[i + 1]) ||
            !platform::isHexDigit(text[i + 2]))
            return false;
        i += 2;
    }
    return true;
}

// The piece's decoded form, or nothing when it is not well-formed UTF-8 escaping.
std::optional<std::string> decodedPart(std::string_view part) {
    if (!hasWellFormedEscapes(part))
        return std::nullopt;
    std::string decoded = platform::percentDecode(part);
    // UTF-8 can be judged only after decoding: "%E4" is a well-formed escape but yields just the
    // first byte of a longer character.
    if (!platform::isValidUtf8(decoded))
        return std::nullopt;
    return decoded;
}

}  // namespace

bool isWhitespaceAndNewlines(std::string_view text) {
    for (char c : text)
        if (!isBlank(c) && !isLineBreak(c))
            return false;
    return true;
}

bool isEmptyOrWhitespace(std::string_view text) {
    for (char c : text)
        if (!isBlank(c))
            return false;
    return true;
}

platform::Dictionary queryDictionaryUsingEncoding(std::string_view query) {
    platform::Dictionary result;
    std::size_t start = 0;
    // start may equal the size once: "a=1&" leaves start at 4, giving an empty piece that is
    // skipped for want of "=", and start = 5 then ends the loop.
    while (start <= query.size()) {
        std::size_t end = query.find_first_of("&;", start);
        if (end == std::string_view::npos)
            end = query.size();
        const std::string_view piece = query.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = piece.find('=');
        // "a=" and "=1" pass with an empty value or key; "a" and "a=b=c" are skipped.
        if (equals == std::string_view::npos ||
            piece.find('=', equals + 1) != std::string_view::npos)
            continue;
        std::optional<std::string> key = decodedPart(piece.substr(0, equals));
        std::optional<std::string> value = decodedPart(piece.substr(equals + 1));
        if (!key || !value)
            continue;
        result.set(std::move(*key), platform::Value(std::move(*value)));
    }
    return result;
}

std::string stringByAddingQueryDictionary(std::string_view address,
                                          const platform::Dictionary& query) {
    platform::UrlBuilder builder = platform::UrlBuilder::fromUrl(address);
    for (const auto& [key, value] : query)
        builder.addQuery(key, value.isText() ? value.text() : value.description());
    return builder.text();
}

std::strong_ordering versionStringCompare(std::string_view version, std::string_view other) {
    const std::size_t a = version.find('a');
    const std::size_t b = other.find('a');
    // Without an "a" the position is npos and substr() takes the whole text; "2.0a3" gives the
    // head "2.0".
    const std::string_view headA = version.substr(0, a);
    const std::string_view headB = other.substr(0, b);
    // Differing heads decide before the marker is looked at: "2.0" is a prefix of "2.0.1", so
    // "2.0" sorts below "2.0.1a1".
    if (headA != headB)
        return headA <=> headB;
    const bool preA = a != std::string_view::npos;
    const bool preB = b != std::string_view::npos;
    if (preA != preB)
        return preA ? std::strong_ordering::less : std::strong_ordering::greater;
    if (!preA)
        return std::strong_ordering::equal;
    // The part after "a" compares as a number, so 3 sorts below 10, where as text "10" would come
    // first.
    return platform::leadingInteger(version.substr(a + 1)) <=>
           platform::leadingInteger(other.substr(b + 1));
}

std::string URLEncodedString(std::string_view text) {
    return platform::escapeQueryComponent(text);
}

}  // namespace microblog
