#pragma once
// Text helpers of the Sina records: HTML entity escapes of account texts, the URI-component
// form of a trend name, Base64.

#include <string>
#include <string_view>

namespace microblog {

// "&lt;", "&gt;", "&quot;" and "&amp;" become their characters in one pass from left to right
// (a replacement is not read again); any other "&" stays.
std::string unescapeHTML(std::string_view text);
// A double quote, "&", "<" and ">" as "&quot;", "&amp;", "&lt;" and "&gt;".
std::string escapeHTML(std::string_view text);
// Every UTF-8 byte but ASCII letters, digits, "-" and "_" as "%XX" (upper-case hex).
std::string encodeAsURIComponent(std::string_view text);
// RFC 4648 Base64 of the text's bytes, padded.
std::string base64encode(std::string_view text);

}  // namespace microblog
