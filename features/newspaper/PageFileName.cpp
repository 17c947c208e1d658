#include "features/newspaper/PageFileName.h"

#include <optional>

#include "platform/foundation/Md5.h"

namespace features {

namespace {

constexpr const char* kSuffix = "-Text.PDF";

// A value "as the server gives it": a text as it is, a number in its text form.
std::optional<std::string> serverText(const platform::Value& value) {
    if (value.isText())
        return value.text();
    if (value.isNumber())
        return value.description();
    return std::nullopt;
}

// The longest prefix of `text` of at most `bytes` bytes that ends on a UTF-8 boundary.
std::string utf8Prefix(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes)
        return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

}  // namespace

std::string pageRowTitle(const platform::Value& row) {
    auto periodical = serverText(row["periodical"]);
    auto time = serverText(row["time"]);
    if (!periodical || !time)
        return {};
    return "第" + *periodical + "版" + *time;
}

std::string pageFileName(const platform::Value& row) {
    std::string title = pageRowTitle(row);
    if (title.empty())
        return {};
    return safeFileName(title + kSuffix);
}

std::string safeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return {};
    std::string safe = name;
    for (char& c : safe)
        if (c == '/' || c == '\\' || c == '\0')
            c = '_';
    if (safe.size() <= kLongestPageFileName)
        return safe;
    // Stable: the same long name always gives the same short one.
    std::string digest = platform::md5Hex(name).substr(0, 16);
    std::string tail = "-" + digest + kSuffix;
    return utf8Prefix(safe, kLongestPageFileName - tail.size()) + tail;
}

}  // namespace features
