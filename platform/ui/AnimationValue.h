#pragma once
// The values an animation moves between, and how two of them are interpolated: numbers,
// points, sizes and rectangles component-wise, colours per channel, transforms through their
// translation, rotation, scale and shear (so a rotation stays a rotation half-way).

#include <variant>

#include "platform/foundation/Color.h"
#include "platform/ui/Geometry.h"

namespace platform {

using AnimationValue = std::variant<double, Point, Size, Rect, AffineTransform, Color>;

// The value `fraction` of the way from `from` to `to` (fractions outside 0..1 extrapolate).
// Values of different kinds switch from `from` to `to` half-way.
AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double fraction);

// An affine transform taken apart as translation, rotation, scale and shear:
// transform = shear-scale, then rotation, then translation.
struct TransformParts {
    double translateX = 0, translateY = 0;
    double rotation = 0;  // radians
    double scaleX = 1, scaleY = 1;
    double shear = 0;

    static TransformParts of(const AffineTransform& t);
    AffineTransform compose() const;
};

}  // namespace platform
