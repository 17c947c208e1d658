#pragma once
// Addresses as a web view follows them.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The absolute address a redirect's Location names, seen from `current`: a relative reference
// is resolved against it, and a target without a fragment keeps the current one, as browsers
// do. Nothing when either does not read.
std::optional<std::string> resolveRedirect(std::string_view current, std::string_view location);

// The lower-case scheme of an address ("http"), or "" when it has none.
std::string urlScheme(std::string_view url);

// The local path of a "file:" address, or nothing for other addresses.
std::optional<std::string> filePathOfUrl(std::string_view url);

}  // namespace platform
