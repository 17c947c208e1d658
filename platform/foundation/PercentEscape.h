#pragma once
// Percent escaping of URLs and their parts (RFC 3986), over UTF-8 bytes, with upper-case
// hexadecimal digits. Query values are escaped once, as components (UrlBuilder does it); the
// whole-URL escaping that the request layer applies afterwards keeps existing %XX triplets, so
// an escaped value reaches the server as it was escaped.

#include <string>
#include <string_view>

namespace platform {

// Keeps unreserved characters (A-Z a-z 0-9 - . _ ~), reserved ones (: / ? # [ ] @ ! $ & ' ( )
// * + , ; =) and well-formed %XX triplets; every other byte becomes %XX, a "%" not followed
// by two hexadecimal digits included ("%" -> "%25"). Applying it twice changes nothing.
std::string escapeWholeUrl(std::string_view url);

// Everything but unreserved characters escaped: for a query key or value.
std::string escapeQueryComponent(std::string_view text);

// One path segment: unreserved characters, sub-delimiters, ":" and "@" kept; "/" escaped.
std::string escapePathSegment(std::string_view text);

// application/x-www-form-urlencoded field: unreserved characters kept, a space as "+",
// everything else %XX.
std::string escapeFormField(std::string_view text);

// %XX triplets (either case) become their byte; malformed triplets stay as they are. The
// result is bytes: check isValidUtf8 before treating it as text.
std::string percentDecode(std::string_view text);

// As percentDecode, with "+" read as a space first (form fields).
std::string formDecode(std::string_view text);

}  // namespace platform
