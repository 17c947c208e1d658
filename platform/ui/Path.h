#pragma once
// A vector path in points: moves, lines, cubic curves, arcs and closes, as the platform's
// graphics paths. Drawing code builds one and hands it to DrawingContext (fill, stroke, clip);
// layers take one as their shadow shape.

#include <vector>

#include "platform/ui/Geometry.h"

namespace platform {

class Path final {
  public:
    enum class Kind { MoveTo, LineTo, CurveTo, Arc, Close };
    struct Element {
        Kind kind;
        Point p0, p1, p2;  // MoveTo/LineTo: p0; CurveTo: control p0, p1, end p2; Arc: centre p0
        double radius = 0, startAngle = 0, endAngle = 0;
        bool clockwise = true;  // Arc: angles grow clockwise on screen (y down)
    };

    static Path rect(const Rect& r);
    // A rectangle with circular corners; the radius is limited to half the shorter side.
    static Path roundedRect(const Rect& r, double radius);
    static Path ellipse(const Rect& r);

    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point control1, Point control2, Point end);
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void addRect(const Rect& r);
    void close();

    bool isEmpty() const { return elements_.empty(); }
    const std::vector<Element>& elements() const { return elements_; }
    // Smallest rectangle holding every point of the path (control points of curves included).
    Rect boundingBox() const;
    // The same path with every point mapped through `t`.
    Path transformed(const AffineTransform& t) const;

    bool operator==(const Path&) const;

  private:
    std::vector<Element> elements_;
};

}  // namespace platform
