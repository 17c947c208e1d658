#include "platform/foundation/Md5.h"

#include <openssl/evp.h>

namespace platform {

Md5Digest md5Digest(std::span<const std::uint8_t> bytes) {
    Md5Digest digest{};
    unsigned int length = 0;
    // EVP_Digest fails only when the library cannot provide MD5 at all; the digest then stays
    // zero.
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr);
    return digest;
}

std::string md5Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (std::uint8_t b : md5Digest(bytes)) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::string md5Hex(std::string_view text) {
    return md5Hex(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                text.size()));
}

}  // namespace platform
