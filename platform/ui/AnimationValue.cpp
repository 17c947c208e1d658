/*
 * Blends two animation values by a fraction. interpolate mixes the kind held by the variant
 * component by component, except for transforms: TransformParts::of takes those apart,
 * mixTransforms blends the parts and compose builds the matrix again. Blending matrix entries
 * directly would shrink the content in the middle of a turn.
 */
#include "platform/ui/AnimationValue.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

double mix(double a, double b, double f) {
    return a + (b - a) * f;
}

AffineTransform mixTransforms(const AffineTransform& a, const AffineTransform& b, double f) {
    TransformParts pa = TransformParts::of(a), pb = TransformParts::of(b);
    double turn = pb.rotation - pa.rotation;
    // The shorter way round, as the platform turns (a half turn goes the positive way).
    constexpr double pi = std::numbers::pi;
    // The tolerance keeps a rounding error from flipping the direction of a half turn.
    while (turn > pi + 1e-12)
        turn -= 2 * pi;
    // From 170 to -170 degrees the difference is -340; adding 360 leaves 20, so the turn passes
    // through 180 instead of going back through 0.
    while (turn < -pi - 1e-12)
        turn += 2 * pi;
    TransformParts p;
    p.translateX = mix(pa.translateX, pb.translateX, f);
    p.translateY = mix(pa.translateY, pb.translateY, f);
    p.rotation = pa.rotation + turn * f;
    p.scaleX = mix(pa.scaleX, pb.scaleX, f);
    p.scaleY = mix(pa.scaleY, pb.scaleY, f);
    p.shear = mix(pa.shear, pb.shear, f);
    return p.compose();
}

}  // namespace

TransformParts TransformParts::of(const AffineTransform& t) {
    // In column form [a c; b d] = R(rotation) * [scaleX shear; 0 scaleY].
    TransformParts p;
    p.translateX = t.tx;
    p.translateY = t.ty;
    double sx = std::hypot(t.a, t.b);
    // A zero first column has no angle to read, and the divisions by sx below need a non-zero
    // length.
    if (sx == 0) {
        p.scaleX = 0;
        p.scaleY = std::hypot(t.c, t.d);
        p.rotation = 0;
        return p;
    }
    p.rotation = std::atan2(t.b, t.a);
    double cs = t.a / sx, sn = t.b / sx;
    // U = R(-rotation) * M: first row (sx, k), second row (0, sy).
    double k = cs * t.c + sn * t.d;
    // scaleX is a length and so never negative; a mirroring shows up here instead. For a = -1, d =
    // 1 the parts are a rotation of pi and scaleY -1.
    double sy = -sn * t.c + cs * t.d;
    p.scaleX = sx;
    p.scaleY = sy;
    p.shear = k;
    return p;
}

AffineTransform TransformParts::compose() const {
    double cs = std::cos(rotation), sn = std::sin(rotation);
    // M = R * [sx k; 0 sy]
    AffineTransform t;
    t.a = cs * scaleX;
    t.b = sn * scaleX;
    // A quarter turn with scales 2 and 3 and no shear gives a = 0, b = 2, c = -3, d = 0.
    t.c = cs * shear - sn * scaleY;
    t.d = sn * shear + cs * scaleY;
    t.tx = translateX;
    t.ty = translateY;
    return t;
}

AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double f) {
    // The std::get below throws unless both hold the same kind, so mixed kinds are settled here.
    if (from.index() != to.index())
        return f < 0.5 ? from : to;
    return std::visit(
        [&](const auto& a) -> AnimationValue {
            using T = std::decay_t<decltype(a)>;
            const T& b = std::get<T>(to);
            if constexpr (std::is_same_v<T, double>) {
                return mix(a, b, f);
            } else if constexpr (std::is_same_v<T, Point>) {
                return Point{mix(a.x, b.x, f), mix(a.y, b.y, f)};
            } else if constexpr (std::is_same_v<T, Size>) {
                return Size{mix(a.width, b.width, f), mix(a.height, b.height, f)};
            } else if constexpr (std::is_same_v<T, Rect>) {
                return Rect{mix(a.x(), b.x(), f), mix(a.y(), b.y(), f),
                            mix(a.width(), b.width(), f), mix(a.height(), b.height(), f)};
            } else if constexpr (std::is_same_v<T, AffineTransform>) {
                return mixTransforms(a, b, f);
            } else {
                return Color{mix(a.r, b.r, f), mix(a.g, b.g, f), mix(a.b, b.b, f),
                             mix(a.a, b.a, f)};
            }
        },
        from);
}

}  // namespace platform
