#pragma once
// The animatable state of a layer, and access to it by key path ("position", "bounds",
// "transform.scale", "opacity"...): what the model holds and what the presentation shows.

#include <optional>
#include <string_view>

#include "platform/foundation/Color.h"
#include "platform/ui/AnimationValue.h"
#include "platform/ui/Geometry.h"

namespace platform {

struct LayerState {
    Rect bounds;
    Point position;
    Point anchorPoint{0.5, 0.5};
    AffineTransform transform;
    double opacity = 1;
    Color backgroundColor = Color::clear();
    double cornerRadius = 0;
    double borderWidth = 0;
    Color borderColor = Color::black();
    double shadowOpacity = 0;
    double shadowRadius = 3;
    Size shadowOffset{0, -3};
    Color shadowColor = Color::black();
    Rect contentsRect{0, 0, 1, 1};
    Rect contentsCenter{0, 0, 1, 1};

    // The frame in the superlayer's space: the bounds around the position, transformed.
    Rect frame() const;
    // Maps points of the layer's own (bounds) space to its superlayer's space.
    AffineTransform transformToSuperlayer() const;

    bool operator==(const LayerState&) const = default;
};

// The value at `keyPath`; nullopt for an unknown key path.
std::optional<AnimationValue> valueForKeyPath(const LayerState& state, std::string_view keyPath);
// Sets the value at `keyPath`; false (and nothing changed) for an unknown key path or a value
// of the wrong kind (parts of a transform such as "transform.scale" take a number).
bool setValueForKeyPath(LayerState& state, std::string_view keyPath, const AnimationValue& value);

}  // namespace platform
