/*
 * Turns a Range header and a content size into a whole, partial or unsatisfiable answer. The
 * syntax is settled before the size is compared, so a malformed header asks for everything even if
 * its start lies past the end.
 */
#include "tools/devserver/ByteRange.h"

#include <charconv>
#include <optional>

namespace devserver {

namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::optional<std::uint64_t> number(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    // For an unsigned type from_chars takes no sign and it reports overflow, so "-5", "+5" and
    // 2^64 are all refused.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

ByteRange partial(std::uint64_t first, std::uint64_t last) {
    return {ByteRange::Kind::Partial, first, last};
}

}  // namespace

ByteRange ByteRange::resolve(std::string_view header, std::uint64_t size) {
    const ByteRange whole{};
    const ByteRange unsatisfiable{Kind::Unsatisfiable, 0, 0};
    header = trim(header);
    constexpr std::string_view unit = "bytes=";
    if (!header.starts_with(unit))
        return whole;
    std::string_view spec = trim(header.substr(unit.size()));
    if (spec.find(',') != std::string_view::npos)
        return whole;
    size_t dash = spec.find('-');
    if (dash == std::string_view::npos)
        return whole;
    std::string_view firstText = trim(spec.substr(0, dash));
    std::string_view lastText = trim(spec.substr(dash + 1));

    if (firstText.empty()) {  // suffix range: the last N bytes
        auto count = number(lastText);
        if (!count)
            return whole;
        // Must come before the subtraction below, since size - 1 would wrap round for empty
        // content.
        if (*count == 0 || size == 0)
            return unsatisfiable;
        // Of 200 bytes, "bytes=-50" gives 150..199 and "bytes=-500" gives 0..199.
        return partial(*count >= size ? 0 : size - *count, size - 1);
    }
    auto first = number(firstText);
    if (!first)
        return whole;
    std::optional<std::uint64_t> last;
    if (!lastText.empty()) {
        last = number(lastText);
        if (!last || *last < *first)
            return whole;
    }
    // Also catches a size of 0, so size - 1 below cannot wrap.
    if (*first >= size)
        return unsatisfiable;
    // A missing or too large end becomes the last byte: "bytes=100-999" of 200 gives 100..199.
    return partial(*first, last && *last < size ? *last : size - 1);
}

}  // namespace devserver
