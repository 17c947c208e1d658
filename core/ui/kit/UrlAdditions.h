#pragma once
// What the remote image views ask of URL texts.

#include <optional>
#include <string>
#include <string_view>

namespace core {

// The URL a text forms, as the platform makes a URL of a string: none for an empty text or
// one with a character a URL cannot hold as it is (a blank, Chinese text, a "%" without two
// hexadecimal digits after it...). Escape such text first (platform::escapeWholeUrl).
std::optional<std::string> urlWithString(std::string_view text);

// The URL of a text escaped first as a whole URL (platform::escapeWholeUrl: Chinese text and
// blanks become %XX, existing %XX triplets stay), as the list rows and the banner make the
// addresses of their pictures.
std::optional<std::string> escapedUrlWithString(std::string_view text);

// Whether the URL has one of the schemes "http", "https", "ftp", "ftps", "data" or "file",
// without regard to case. A URL without a scheme (a relative path) is no web URL.
bool isWebURL(std::string_view url);

}  // namespace core
