#pragma once
// Base64 in the standard alphabet with "=" padding (RFC 4648).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string base64Encode(std::span<const std::uint8_t> bytes);
std::string base64Encode(std::string_view text);  // the text's bytes (UTF-8)

// The bytes of a padded Base64 text; nullopt for any other character (white space included),
// a length that is not a multiple of four, or padding anywhere but at the end. Unused bits of
// the last group are ignored.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

}  // namespace platform
