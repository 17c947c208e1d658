/*
 * Creates, parses and prints 16-byte identifiers. Parsing checks only the layout and the digits,
 * so identifiers of other versions are accepted too.
 */
#include "platform/foundation/Uuid.h"

#include "platform/foundation/HexDigit.h"
#include "platform/foundation/Random.h"

namespace platform {

namespace {

constexpr bool isDashAt(std::size_t i) {
    // The dashes follow 8, 4, 4 and 4 digits: 8, then 8+1+4 = 13, then 18 and 23.
    return i == 8 || i == 13 || i == 18 || i == 23;
}

}  // namespace

Uuid Uuid::random() {
    Bytes bytes{};
    randomBytes(bytes);
    // The low four bits stay random: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // The low six bits stay random: 0xFF becomes 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::fromString(std::string_view text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    Bytes bytes{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isDashAt(i)) {
            if (text[i] != '-') {
                return std::nullopt;
            }
            continue;
        }
        const int v = hexDigitValue(text[i]);
        if (v < 0) {
            return std::nullopt;
        }
        // n counts digits, two to a byte: "E6" makes 0x0E, then 0xE6. The 36 characters less 4
        // dashes give 32 digits, exactly filling the array.
        bytes[n / 2] = static_cast<std::uint8_t>(bytes[n / 2] << 4 | v);
        ++n;
    }
    return Uuid(bytes);
}

std::string Uuid::uuidString() const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out += '-';
        }
        out += kHex[bytes_[i] >> 4];
        out += kHex[bytes_[i] & 15];
    }
    return out;
}

std::string createUuidString() {
    return Uuid::random().uuidString();
}

}  // namespace platform
