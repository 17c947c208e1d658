/*
 * Derives a layer's geometry from its stored values and reads or writes those values by key path.
 * The getter and the setter are parallel chains of name tests over the same keys, so a new key
 * belongs in both. Values cross as an AnimationValue whose held type must match the field exactly.
 * Parts of the transform are not stored: they are split out of the matrix on each access and, when
 * written, composed back into it.
 */
#include "platform/ui/LayerState.h"

namespace platform {

// Computed on each call, so it follows any change of bounds, position, anchor or transform. With
// an identity transform, bounds 0,0,100,40 and the anchor at 0.5,0.5, position 50,20 gives the
// frame 0,0,100,40.
Rect LayerState::frame() const {
    return transformToSuperlayer().apply(bounds);
}

AffineTransform LayerState::transformToSuperlayer() const {
    // The anchor is a fraction of the bounds, counted from their origin: x = 30, width 100 and
    // anchor 0.5 give 80. Including the origin means that scrolling the bounds shifts the content
    // and leaves the frame in place.
    double ax = bounds.x() + anchorPoint.x * bounds.width();
    double ay = bounds.y() + anchorPoint.y * bounds.height();
    // The order matters: the anchor goes to zero, the transform acts around it, then it lands on
    // position. Scale and rotation therefore leave the anchor point fixed in the superlayer.
    return AffineTransform::translation(-ax, -ay).concat(transform).concat(
        AffineTransform::translation(position.x, position.y));
}

namespace {

// Matches the held alternative exactly, with no conversion: a Point is not accepted as a Size.
template <class T>
std::optional<T> as(const AnimationValue& v) {
    if (const T* p = std::get_if<T>(&v))
        return *p;
    return std::nullopt;
}

// Reads and writes one part of a transform through its decomposition.
bool setTransformPart(AffineTransform& t, std::string_view part, double v) {
    // Works on a copy of the parts; t is written only once the name is recognised, so an unknown
    // part leaves it untouched.
    TransformParts p = TransformParts::of(t);
    if (part == "scale") {
        p.scaleX = v, p.scaleY = v;
    } else if (part == "scale.x") {
        p.scaleX = v;
    } else if (part == "scale.y") {
        p.scaleY = v;
    } else if (part == "rotation" || part == "rotation.z") {
        p.rotation = v;
    } else if (part == "translation.x") {
        p.translateX = v;
    } else if (part == "translation.y") {
        p.translateY = v;
    } else {
        return false;
    }
    t = p.compose();
    return true;
}

std::optional<double> transformPart(const AffineTransform& t, std::string_view part) {
    TransformParts p = TransformParts::of(t);
    // The plain "scale" reads the x axis alone, while setting it writes both: a 2 by 3 scale reads
    // as 2, and writing that back gives 2 by 2.
    if (part == "scale" || part == "scale.x")
        return p.scaleX;
    if (part == "scale.y")
        return p.scaleY;
    if (part == "rotation" || part == "rotation.z")
        return p.rotation;
    if (part == "translation.x")
        return p.translateX;
    if (part == "translation.y")
        return p.translateY;
    return std::nullopt;
}

}  // namespace

// Each value comes back in the kind that setValueForKeyPath takes for the same key, so it can be
// written back as it is.
std::optional<AnimationValue> valueForKeyPath(const LayerState& s, std::string_view key) {
    if (key == "position")
        return s.position;
    if (key == "position.x")
        return s.position.x;
    if (key == "position.y")
        return s.position.y;
    if (key == "bounds")
        return s.bounds;
    if (key == "bounds.size")
        return s.bounds.size;
    if (key == "bounds.origin")
        return s.bounds.origin;
    if (key == "bounds.size.width")
        return s.bounds.size.width;
    if (key == "bounds.size.height")
        return s.bounds.size.height;
    if (key == "anchorPoint")
        return s.anchorPoint;
    if (key == "transform")
        return s.transform;
    // Dropping the 10 characters of "transform." turns "transform.scale.x" into "scale.x".
    if (key.starts_with("transform.")) {
        if (auto v = transformPart(s.transform, key.substr(10)))
            return *v;
        return std::nullopt;
    }
    if (key == "opacity")
        return s.opacity;
    if (key == "backgroundColor")
        return s.backgroundColor;
    if (key == "cornerRadius")
        return s.cornerRadius;
    if (key == "borderWidth")
        return s.borderWidth;
    if (key == "borderColor")
        return s.borderColor;
    if (key == "shadowOpacity")
        return s.shadowOpacity;
    if (key == "shadowRadius")
        return s.shadowRadius;
    if (key == "shadowOffset")
        return s.shadowOffset;
    if (key == "shadowColor")
        return s.shadowColor;
    if (key == "contentsRect")
        return s.contentsRect;
    if (key == "contentsCenter")
        return s.contentsCenter;
    return std::nullopt;
}

bool setValueForKeyPath(LayerState& s, std::string_view key, const AnimationValue& v) {
    // These helpers write the field only when the kind matches, and their answer becomes the
    // function's result.
    auto setNumber = [&](double& field) {
        auto d = as<double>(v);
        if (d)
            field = *d;
        return d.has_value();
    };
    auto setPoint = [&](Point& field) {
        auto p = as<Point>(v);
        if (p)
            field = *p;
        return p.has_value();
    };
    auto setSize = [&](Size& field) {
        auto p = as<Size>(v);
        if (p)
            field = *p;
        return p.has_value();
    };
    auto setRect = [&](Rect& field) {
        auto p = as<Rect>(v);
        if (p)
            field = *p;
        return p.has_value();
    };
    auto setColor = [&](Color& field) {
        auto p = as<Color>(v);
        if (p)
            field = *p;
        return p.has_value();
    };
    if (key == "position")
        return setPoint(s.position);
    if (key == "position.x")
        return setNumber(s.position.x);
    if (key == "position.y")
        return setNumber(s.position.y);
    if (key == "bounds")
        return setRect(s.bounds);
    if (key == "bounds.size")
        return setSize(s.bounds.size);
    if (key == "bounds.origin")
        return setPoint(s.bounds.origin);
    // Resizing keeps position, so the frame grows around the anchor: width 100 to 120 at anchor
    // 0.5, untransformed, moves the left edge by -10.
    if (key == "bounds.size.width")
        return setNumber(s.bounds.size.width);
    if (key == "bounds.size.height")
        return setNumber(s.bounds.size.height);
    if (key == "anchorPoint")
        return setPoint(s.anchorPoint);
    if (key == "transform") {
        auto t = as<AffineTransform>(v);
        if (t)
            s.transform = *t;
        return t.has_value();
    }
    if (key.starts_with("transform.")) {
        auto d = as<double>(v);
        // The kind is tested first, so d is read only when it holds a number; an unknown part also
        // answers false.
        return d && setTransformPart(s.transform, key.substr(10), *d);
    }
    // Numbers are stored unclamped: an opacity of 1.5 stays 1.5, and readers must allow for it.
    if (key == "opacity")
        return setNumber(s.opacity);
    if (key == "backgroundColor")
        return setColor(s.backgroundColor);
    if (key == "cornerRadius")
        return setNumber(s.cornerRadius);
    if (key == "borderWidth")
        return setNumber(s.borderWidth);
    if (key == "borderColor")
        return setColor(s.borderColor);
    if (key == "shadowOpacity")
        return setNumber(s.shadowOpacity);
    if (key == "shadowRadius")
        return setNumber(s.shadowRadius);
    if (key == "shadowOffset")
        return setSize(s.shadowOffset);
    if (key == "shadowColor")
        return setColor(s.shadowColor);
    if (key == "contentsRect")
        return setRect(s.contentsRect);
    if (key == "contentsCenter")
        return setRect(s.contentsCenter);
    return false;
}

}  // namespace platform
