#pragma once
// Colours as RGBA floats in 0..1, with the colour utility's constructors: six hexadecimal
// digits (optionally prefixed "0x" or "#") and a 24-bit number.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    static Color rgba(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
    static Color white(double w, double a = 1) { return {w, w, w, a}; }
    static Color fromRgb24(std::uint32_t rgb, double alpha = 1);  // 0xRRGGBB
    // "FF8800", "0xff8800", "#ff8800"; nullopt for anything else.
    static std::optional<Color> fromHex(std::string_view text, double alpha = 1);

    static Color clear() { return {0, 0, 0, 0}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color whiteColor() { return {1, 1, 1, 1}; }
    static Color red() { return {1, 0, 0, 1}; }
    static Color gray() { return {0.5, 0.5, 0.5, 1}; }
    static Color lightGray() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
    static Color darkGray() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }

    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    bool isClear() const { return a <= 0; }
    bool operator==(const Color&) const = default;
};

}  // namespace platform
