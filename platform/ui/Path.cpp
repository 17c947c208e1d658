/*
 * Stores a path as a flat list of elements in the order they were added; shapes such as rectangles
 * and ellipses are built from the same few appending calls. Bounds, mapping and comparison each
 * walk that list without changing it. Arcs are kept as centre, radius and angles rather than
 * points, so they need their own treatment in each walk.
 */
#include "platform/ui/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

Path Path::rect(const Rect& r) {
    Path p;
    p.addRect(r);
    return p;
}

Path Path::roundedRect(const Rect& r, double radius) {
    // A 100 x 40 rectangle asked for radius 30 gets 20, which makes its short ends half circles. A
    // negative radius becomes 0 and gives a plain rectangle.
    double rad = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
    if (rad <= 0)
        return rect(r);
    constexpr double pi = std::numbers::pi;
    Path p;
    // Starts on the top edge just after the top left corner and goes clockwise on screen; with y
    // down, -pi / 2 points up. Only the corners are elements: the straight edges are the joins
    // from one arc's end to the next one's start.
    p.moveTo({r.minX() + rad, r.minY()});
    p.addArc({r.maxX() - rad, r.minY() + rad}, rad, -pi / 2, 0, true);
    p.addArc({r.maxX() - rad, r.maxY() - rad}, rad, 0, pi / 2, true);
    p.addArc({r.minX() + rad, r.maxY() - rad}, rad, pi / 2, pi, true);
    p.addArc({r.minX() + rad, r.minY() + rad}, rad, pi, 3 * pi / 2, true);
    p.close();
    return p;
}

Path Path::ellipse(const Rect& r) {
    // Four cubic quarter arcs.
    constexpr double k = 0.5522847498307936;
    double cx = r.midX(), cy = r.midY(), rx = r.width() / 2, ry = r.height() / 2;
    Path p;
    // Starts at the rightmost point and goes by way of the bottom, left and top, y growing
    // downwards. k sets how far along the tangent each control point lies, as a share of the half
    // axis.
    p.moveTo({cx + rx, cy});
    p.curveTo({cx + rx, cy + k * ry}, {cx + k * rx, cy + ry}, {cx, cy + ry});
    p.curveTo({cx - k * rx, cy + ry}, {cx - rx, cy + k * ry}, {cx - rx, cy});
    p.curveTo({cx - rx, cy - k * ry}, {cx - k * rx, cy - ry}, {cx, cy - ry});
    p.curveTo({cx + k * rx, cy - ry}, {cx + rx, cy - k * ry}, {cx + rx, cy});
    p.close();
    return p;
}

void Path::moveTo(Point p) {
    elements_.push_back({Kind::MoveTo, p, {}, {}});
}
void Path::lineTo(Point p) {
    elements_.push_back({Kind::LineTo, p, {}, {}});
}
void Path::curveTo(Point c1, Point c2, Point end) {
    elements_.push_back({Kind::CurveTo, c1, c2, end});
}
void Path::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    Element e{Kind::Arc, center, {}, {}};
    e.radius = radius;
    e.startAngle = startAngle;
    e.endAngle = endAngle;
    e.clockwise = clockwise;
    elements_.push_back(e);
}
void Path::addRect(const Rect& r) {
    moveTo({r.minX(), r.minY()});
    lineTo({r.maxX(), r.minY()});
    lineTo({r.maxX(), r.maxY()});
    lineTo({r.minX(), r.maxY()});
    close();
}
void Path::close() {
    elements_.push_back({Kind::Close, {}, {}, {}});
}

Rect Path::boundingBox() const {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto add = [&](Point p) {
        // The first point sets all four edges, so that the initial zeros do not pull the origin
        // into the box.
        if (!any) {
            x0 = x1 = p.x, y0 = y1 = p.y, any = true;
            return;
        }
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    };
    for (const auto& e : elements_) {
        switch (e.kind) {
            case Kind::MoveTo:
            case Kind::LineTo:
                add(e.p0);
                break;
            case Kind::CurveTo:
                add(e.p0), add(e.p1), add(e.p2);
                break;
            case Kind::Arc:
                // An arc counts as its full circle whatever its angles: centre (10, 10) with
                // radius 5 adds 5 to 15 both ways. The corner circles of a rounded rectangle lie
                // inside it, so its box stays exact.
                add({e.p0.x - e.radius, e.p0.y - e.radius});
                add({e.p0.x + e.radius, e.p0.y + e.radius});
                break;
            case Kind::Close:
                break;
        }
    }
    return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

Path Path::transformed(const AffineTransform& t) const {
    Path out;
    for (const auto& e : elements_) {
        switch (e.kind) {
            case Kind::MoveTo:
                out.moveTo(t.apply(e.p0));
                break;
            case Kind::LineTo:
                out.lineTo(t.apply(e.p0));
                break;
            case Kind::CurveTo:
                out.curveTo(t.apply(e.p0), t.apply(e.p1), t.apply(e.p2));
                break;
            case Kind::Close:
                out.close();
                break;
            case Kind::Arc: {
                // An arc stays an arc only under similarity transforms; flatten it otherwise.
                bool similar = std::fabs(t.a - t.d) < 1e-12 && std::fabs(t.b + t.c) < 1e-12;
                // Similar means rotation, even scaling and translation. With a = d = 0, b = 2 and
                // c = -2 the radius doubles and both angles grow by pi / 2. A mirroring fails the
                // test, as it would turn the arc's direction round.
                if (similar) {
                    double scale = std::hypot(t.a, t.b), rot = std::atan2(t.b, t.a);
                    out.addArc(t.apply(e.p0), e.radius * scale, e.startAngle + rot,
                               e.endAngle + rot, e.clockwise);
                    break;
                }
                // The sweep must have the sign of the direction: clockwise from 3 * pi / 2 to 0
                // gives -3 * pi / 2, and one full turn added makes it the quarter turn pi / 2.
                double span = e.endAngle - e.startAngle;
                if (e.clockwise && span < 0)
                    span += 2 * std::numbers::pi;
                if (!e.clockwise && span > 0)
                    span -= 2 * std::numbers::pi;
                const int steps = 32;
                for (int i = 0; i <= steps; ++i) {
                    double a = e.startAngle + span * i / steps;
                    Point p = t.apply(
                        Point{e.p0.x + e.radius * std::cos(a), e.p0.y + e.radius * std::sin(a)});
                    // An arc after other elements is joined to them by a line; one that opens the
                    // path or follows a close starts a new subpath. Each arc gives 33 points, both
                    // ends included.
                    if (i == 0 &&
                        (out.elements_.empty() || out.elements_.back().kind == Kind::Close)) {
                        out.moveTo(p);
                    } else {
                        out.lineTo(p);
                    }
                }
                break;
            }
        }
    }
    return out;
}

// Compares element by element with exact numbers, so the same outline built from other elements,
// or from another starting point, is not equal.
bool Path::operator==(const Path& other) const {
    if (elements_.size() != other.elements_.size())
        return false;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const auto &a = elements_[i], &b = other.elements_[i];
        if (a.kind != b.kind || !(a.p0 == b.p0) || !(a.p1 == b.p1) || !(a.p2 == b.p2) ||
            a.radius != b.radius || a.startAngle != b.startAngle || a.endAngle != b.endAngle ||
            a.clockwise != b.clockwise) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
