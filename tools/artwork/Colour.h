#pragma once
// artwork::Colour: an RGBA colour for the drawing tool, and the palette every image shares.

#include <cstdint>

namespace artwork {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Colour rgb24(std::uint32_t rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                alpha};
    }
    constexpr Colour withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Towards white (amount > 0) or black (amount < 0), 0..1.
    constexpr Colour shaded(double amount) const {
        double target = amount > 0 ? 1.0 : 0.0;
        double t = amount > 0 ? amount : -amount;
        return {r + (target - r) * t, g + (target - g) * t, b + (target - b) * t, a};
    }
};

// The shared palette: calm government blues, white text, a few quiet accents.
namespace palette {
inline constexpr Colour white = Colour::rgb24(0xffffff);
inline constexpr Colour barTop = Colour::rgb24(0x3a7cc6);
inline constexpr Colour barBottom = Colour::rgb24(0x1f5aa0);
inline constexpr Colour barEdge = Colour::rgb24(0x143f74);
inline constexpr Colour blue = Colour::rgb24(0x2f7bd6);
inline constexpr Colour deepBlue = Colour::rgb24(0x1b4f8f);
inline constexpr Colour skyBlue = Colour::rgb24(0x9cc6ee);
inline constexpr Colour paleBlue = Colour::rgb24(0xe6eff9);
inline constexpr Colour pageGrey = Colour::rgb24(0xe6e6e6);
inline constexpr Colour lineGrey = Colour::rgb24(0xd3dae3);
inline constexpr Colour borderGrey = Colour::rgb24(0xb9c4d1);
inline constexpr Colour textGrey = Colour::rgb24(0x6b7787);
inline constexpr Colour darkText = Colour::rgb24(0x2b3440);
inline constexpr Colour green = Colour::rgb24(0x2f9e6e);
inline constexpr Colour amber = Colour::rgb24(0xe08a1e);
inline constexpr Colour coral = Colour::rgb24(0xd35c4c);
inline constexpr Colour menuDark = Colour::rgb24(0x2a2a2a);
}  // namespace palette

}  // namespace artwork
