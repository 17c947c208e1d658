#include "platform/ui/OutOfSightDrawing.h"

#include <cairo.h>

#include <cmath>

namespace platform {

namespace {

constexpr double kMostPixels = 1024.0 * 1024;

}  // namespace

void drawOutOfSight(Size size, double scale, const std::function<void(cairo_t*)>& draw) {
    if (!draw || !(size.width > 0) || !(size.height > 0) || !(scale > 0))
        return;
    // Glyphs outside the picture would be skipped, not made: the picture holds the whole size.
    const int width = static_cast<int>(std::ceil(size.width * scale));
    const int height = static_cast<int>(std::ceil(size.height * scale));
    if (static_cast<double>(width) * height > kMostPixels)
        return;
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(picture);
    cairo_scale(cr, scale, scale);
    draw(cr);
    cairo_destroy(cr);
    // The glyphs of a recording are glyphs of their own.
    cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
    cairo_surface_t* recording =
        cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cr = cairo_create(recording);
    cairo_scale(cr, scale, scale);
    draw(cr);
    cairo_destroy(cr);
    cr = cairo_create(picture);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(recording);
    cairo_surface_destroy(picture);
}

}  // namespace platform
