/*
 * Owns one reference to a cairo image surface and reads, clears or saves its pixels. The
 * constructors create the surface or share an existing one, and the destructor gives the reference
 * back. A move leaves the source with a null surface, which the size, pixel, clear and PNG methods
 * check for before they touch cairo.
 */
#include "platform/ui/Canvas.h"

#include <cairo.h>

#include <algorithm>
#include <utility>

namespace platform {

Canvas::Canvas(int widthPixels, int heightPixels)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(widthPixels, 1),
                                          std::max(heightPixels, 1))) {}

// Takes a reference of its own, so the caller still has to release the one it holds.
Canvas::Canvas(cairo_surface_t* surface) : surface_(cairo_surface_reference(surface)) {}

Canvas::~Canvas() {
    if (surface_)
        cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        if (surface_)
            cairo_surface_destroy(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

int Canvas::width() const {
    return surface_ ? cairo_image_surface_get_width(surface_) : 0;
}
int Canvas::height() const {
    return surface_ ? cairo_image_surface_get_height(surface_) : 0;
}

std::uint32_t Canvas::argb(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height())
        return 0;
    // Cairo may hold back drawing, so it must be flushed before the memory is read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    // The stride counts bytes and may exceed width * 4, so rows are stepped by it and not by the
    // width.
    return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
}

Color Canvas::pixel(int x, int y) const {
    std::uint32_t v = argb(x, y);
    double a = ((v >> 24) & 0xff) / 255.0;
    if (a <= 0)
        return Color::clear();
    // Dividing by alpha undoes the premultiplication: 0x80400000 has alpha 128/255 and red 64/255,
    // which gives a straight red of 0.5. The cap holds a channel stored larger than its alpha to
    // 1.
    auto channel = [&](int shift) { return std::min(1.0, ((v >> shift) & 0xff) / 255.0 / a); };
    return {channel(16), channel(8), channel(0), a};
}

void Canvas::clear(const Color& color) {
    if (!surface_)
        return;
    cairo_t* cr = cairo_create(surface_);
    // SOURCE replaces the pixels. The default operator would blend, and clearing with a
    // transparent colour would then change nothing.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_paint(cr);
    cairo_destroy(cr);
}

Status Canvas::writePng(const std::string& path) const {
    if (!surface_)
        return Failure{"png: no surface"};
    cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        return Failure{"png: cannot write " + path + ": " + cairo_status_to_string(status)};
    }
    return Status::success();
}

}  // namespace platform
