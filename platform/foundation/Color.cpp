/*
 * Turns 24-bit numbers and hexadecimal texts into Color values; fromHex checks and packs its
 * digits, then leaves the scaling to fromRgb24.
 */
#include "platform/foundation/Color.h"

#include "platform/foundation/HexDigit.h"

namespace platform {

Color Color::fromRgb24(std::uint32_t rgb, double alpha) {
    return {static_cast<double>((rgb >> 16) & 0xFF) / 255.0,
            static_cast<double>((rgb >> 8) & 0xFF) / 255.0, static_cast<double>(rgb & 0xFF) / 255.0,
            alpha};
}

std::optional<Color> Color::fromHex(std::string_view text, double alpha) {
    // One prefix at most is removed, and exactly six characters must remain.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    } else if (!text.empty() && text[0] == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6) {
        return std::nullopt;
    }
    std::uint32_t rgb = 0;
    for (char c : text) {
        const int d = hexDigitValue(c);
        if (d < 0) {
            return std::nullopt;
        }
        // Each digit shifts in four bits: "#ff8800" becomes 0xff8800, so red is 1, green 136/255
        // and blue 0.
        rgb = rgb << 4 | static_cast<std::uint32_t>(d);
    }
    return fromRgb24(rgb, alpha);
}

}  // namespace platform
