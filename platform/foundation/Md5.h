#pragma once
// MD5 digests (RFC 1321), for checksums and cache names, not for security.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

using Md5Digest = std::array<std::uint8_t, 16>;

Md5Digest md5Digest(std::span<const std::uint8_t> bytes);
// 32 lower-case hexadecimal digits.
std::string md5Hex(std::span<const std::uint8_t> bytes);
std::string md5Hex(std::string_view text);  // of the text's bytes (UTF-8)

}  // namespace platform
