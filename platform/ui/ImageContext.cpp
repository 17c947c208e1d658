/*
 * Pairs a Cairo image surface with a context scaled so that callers draw in points while the
 * bitmap is sized in pixels. Images are handed out as copies of the surface, so those already
 * taken stay unchanged by later drawing.
 */
#include "platform/ui/ImageContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {

ImageContext::ImageContext(Size size, double scale, ImageOpacity opacity)
    : size_(size), scale_(scale > 0 ? scale : 1) {
    // At least one pixel each way, so an empty size still gives a bitmap; 10.3 points at scale 2
    // make 20.6, hence 21 pixels.
    int width = std::max(1, static_cast<int>(std::lround(size.width * scale_)));
    int height = std::max(1, static_cast<int>(std::lround(size.height * scale_)));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    if (opacity == ImageOpacity::Opaque) {
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_paint(cr_);
    }
    cairo_scale(cr_, scale_, scale_);
}

ImageContext::~ImageContext() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

ImagePtr ImageContext::image() const {
    cairo_surface_flush(surface_);
    int width = cairo_image_surface_get_width(surface_);
    int height = cairo_image_surface_get_height(surface_);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    ImagePtr result = Image::imageWithCairoSurface(copy, scale_);
    cairo_surface_destroy(copy);
    return result;
}

}  // namespace platform
