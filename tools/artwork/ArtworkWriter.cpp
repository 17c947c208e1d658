/*
 * Renders an artwork through Cairo into an image in memory and saves it as PNG or JPEG, depending
 * on the name. The painter works in points, and the scale enlarges the drawing to pixels. Drawing
 * errors are checked before anything is written, and each failure ends in a false result with a
 * message.
 */
#include "tools/artwork/ArtworkWriter.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <vector>

namespace artwork {

namespace {

// The match is case-sensitive, and a bare ".jpg" does not count.
bool isJpeg(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
}

// Cairo's premultiplied ARGB32, opaque here, as packed RGB for the JPEG encoder.
bool writeJpeg(cairo_surface_t* surface, const std::string& path, std::string& error) {
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<guchar> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        // Cairo's rows may be padded, so they are found by stride; the RGB rows are packed.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t px = row[x];
            guchar* out = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            out[0] = (px >> 16) & 0xff;
            out[1] = (px >> 8) & 0xff;
            out[2] = px & 0xff;
        }
    }
    // The pixbuf borrows the buffer without copying, so rgb must outlive it.
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(rgb.data(), GDK_COLORSPACE_RGB, FALSE, 8, w, h,
                                                 w * 3, nullptr, nullptr);
    GError* failure = nullptr;
    bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), "jpeg", &failure, "quality", "90", nullptr);
    if (!saved) {
        error = failure ? failure->message : "JPEG encoder failed";
        if (failure)
            g_error_free(failure);
    }
    g_object_unref(pixbuf);
    return saved;
}

}  // namespace

// The name must contain a dot, or substr throws at scale 2.
std::string fileNameAtScale(const std::string& name, int scale) {
    if (scale == 1)
        return name;
    std::size_t dot = name.rfind('.');
    return name.substr(0, dot) + "@" + std::to_string(scale) + "x" + name.substr(dot);
}

bool writeArtwork(const Artwork& artwork, const std::string& folder, int scale,
                  std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, artwork.width * scale, artwork.height * scale);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    bool jpeg = isJpeg(artwork.name);
    if (jpeg) {
        // A new surface is transparent and JPEG has no alpha, so unpainted areas would turn black.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    Painter painter(cr);
    artwork.paint(painter);
    // Cairo keeps its first error, so one check covers all the drawing; it must precede the
    // destroy.
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    if (!ok)
        error = cairo_status_to_string(cairo_status(cr));
    cairo_destroy(cr);

    std::string path = folder + "/" + fileNameAtScale(artwork.name, scale);
    if (ok && jpeg) {
        ok = writeJpeg(surface, path, error);
    } else if (ok) {
        cairo_status_t written = cairo_surface_write_to_png(surface, path.c_str());
        ok = written == CAIRO_STATUS_SUCCESS;
        if (!ok)
            error = cairo_status_to_string(written);
    }
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace artwork
