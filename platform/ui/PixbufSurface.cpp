/*
 * Copies pixels between GdkPixbuf's rows of bytes and cairo's rows of native-endian 32-bit words.
 * Both functions check the format, allocate the result, then walk row by row with each side's own
 * stride, since either library may pad its rows. The input stays the caller's, and a null return
 * leaves nothing allocated. Going to a surface multiplies colour by alpha; going back drops alpha
 * without dividing, so a translucent pixel looks as if laid over black.
 */
#include "platform/ui/PixbufSurface.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>

namespace platform::pixbuf {

cairo_surface_t* surfaceFromPixbuf(const GdkPixbuf* pixbuf) {
    if (!pixbuf || gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) {
        return nullptr;
    }
    int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    int channels = gdk_pixbuf_get_n_channels(pixbuf);
    bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    // The copy loop reads s[3] with alpha and s[2] without, so fewer channels would make it read
    // past the pixel.
    if (width <= 0 || height <= 0 || channels < (alpha ? 4 : 3))
        return nullptr;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through an error surface rather than null, hence the status test.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Direct access to the pixels needs a flush before and a mark_dirty after, or cairo may work
    // from stale data.
    cairo_surface_flush(surface);
    const guint8* src = gdk_pixbuf_read_pixels(pixbuf);
    int srcStride = gdk_pixbuf_get_rowstride(pixbuf);
    unsigned char* dst = cairo_image_surface_get_data(surface);
    int dstStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const guint8* s = src + static_cast<std::ptrdiff_t>(y) * srcStride;
        auto* d =
            reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * dstStride);
        for (int x = 0; x < width; ++x, s += channels) {
            // With c = 200 and a = 128 the result is 25727 / 255 = 100; with a = 255 each colour
            // stays as it was.
            std::uint32_t a = alpha ? s[3] : 255;
            // Rounded premultiplication: (c * a + 127) / 255.
            auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            d[x] = (a << 24) | (pre(s[0]) << 16) | (pre(s[1]) << 8) | pre(s[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

GdkPixbuf* opaquePixbufFromSurface(cairo_surface_t* surface) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        return nullptr;
    }
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    if (width <= 0 || height <= 0)
        return nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    if (!pixbuf)
        return nullptr;
    cairo_surface_flush(surface);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    int srcStride = cairo_image_surface_get_stride(surface);
    guint8* dst = gdk_pixbuf_get_pixels(pixbuf);
    int dstStride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < height; ++y) {
        auto* s = reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(y) *
                                                                   srcStride);
        guint8* d = dst + static_cast<std::ptrdiff_t>(y) * dstStride;
        for (int x = 0; x < width; ++x, d += 3) {
            d[0] = static_cast<guint8>(s[x] >> 16);
            d[1] = static_cast<guint8>(s[x] >> 8);
            d[2] = static_cast<guint8>(s[x]);
        }
    }
    return pixbuf;
}

}  // namespace platform::pixbuf
