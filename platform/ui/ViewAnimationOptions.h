/*
 * Packs the options into one unsigned: single-bit flags at the bottom, a curve number from bit 16
 * and a transition number from bit 20.
 */
#pragma once
// Options of view animation blocks, as the platform's: flags and one curve, combined with |.

namespace platform {

enum class AnimationOptions : unsigned {
    None = 0,
    LayoutSubviews = 1 << 0,
    AllowUserInteraction = 1 << 1,
    BeginFromCurrentState = 1 << 2,
    Repeat = 1 << 3,
    Autoreverse = 1 << 4,

    // Numbers, not flags, so pass one only: CurveEaseIn | CurveEaseOut is 1 | 2 = 3, which reads
    // as CurveLinear.
    CurveEaseInOut = 0 << 16,  // the default
    CurveEaseIn = 1 << 16,
    CurveEaseOut = 2 << 16,
    CurveLinear = 3 << 16,

    TransitionNone = 0 << 20,
    TransitionFlipFromLeft = 1 << 20,
    TransitionFlipFromRight = 2 << 20,
    TransitionCurlUp = 3 << 20,
    TransitionCurlDown = 4 << 20,
    TransitionCrossDissolve = 5 << 20,
};

constexpr AnimationOptions operator|(AnimationOptions a, AnimationOptions b) {
    return static_cast<AnimationOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr AnimationOptions operator&(AnimationOptions a, AnimationOptions b) {
    return static_cast<AnimationOptions>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
// Meant for the single-bit flags; a zero option such as None or CurveEaseInOut answers false.
constexpr bool hasOption(AnimationOptions options, AnimationOptions flag) {
    return (options & flag) != AnimationOptions::None;
}

// Kept in the order of the curve numbers, since curveOf casts: CurveEaseOut | Repeat is 0x20008,
// shifted right 2, so EaseOut.
enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

constexpr AnimationCurve curveOf(AnimationOptions options) {
    return static_cast<AnimationCurve>((static_cast<unsigned>(options) >> 16) & 0xf);
}

}  // namespace platform
