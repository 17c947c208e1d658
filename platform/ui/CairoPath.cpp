/*
 * Replays a path's elements in order as cairo path calls, leaving the filling or stroking to the
 * caller.
 */
#include "platform/ui/CairoPath.h"

namespace platform {

void appendPathToCairo(cairo_t* cr, const Path& path) {
    for (const auto& e : path.elements()) {
        switch (e.kind) {
            case Path::Kind::MoveTo:
                cairo_move_to(cr, e.p0.x, e.p0.y);
                break;
            case Path::Kind::LineTo:
                cairo_line_to(cr, e.p0.x, e.p0.y);
                break;
            case Path::Kind::CurveTo:
                cairo_curve_to(cr, e.p0.x, e.p0.y, e.p1.x, e.p1.y, e.p2.x, e.p2.y);
                break;
            case Path::Kind::Arc:
                if (e.clockwise) {
                    // Cairo's angles grow from the x axis towards the y axis, so cairo_arc looks
                    // clockwise when y points down. From 0 to -pi/2 it sweeps three quarters of a
                    // circle, cairo_arc_negative only one quarter.
                    cairo_arc(cr, e.p0.x, e.p0.y, e.radius, e.startAngle, e.endAngle);
                } else {
                    cairo_arc_negative(cr, e.p0.x, e.p0.y, e.radius, e.startAngle, e.endAngle);
                }
                break;
            case Path::Kind::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

}  // namespace platform
