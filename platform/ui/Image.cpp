/*
 * Holds pixels either as a cairo surface or as a background decoding, and derives further images
 * from them. The factories return null for input they cannot use and pass a surface reference to
 * the constructor, which the destructor releases. Pixel access goes through cairoSurface, which
 * calls finish on a decoding, while the dimensions are asked of the decoding directly. Resizable
 * and renamed variants share the pixels and differ only in their settings, whereas scaledToSize
 * draws a new bitmap.
 */
#include "platform/ui/Image.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/ui/ImageDecoding.h"
#include "platform/ui/PixbufLoader.h"
#include "platform/ui/PixbufSurface.h"

namespace platform {

namespace {

// Decodes a whole image with the pixbuf loader; null when the bytes are not an image.
GdkPixbuf* decodePixbuf(const Bytes& data) {
    if (data.empty())
        return nullptr;
    GdkPixbufLoader* loader = pixbuf::loadWhole(data);
    if (!loader)
        return nullptr;
    GdkPixbuf* decoded = gdk_pixbuf_loader_get_pixbuf(loader);
    // The loader owns the decoded pixbuf, so the result needs a reference of its own to outlive
    // it. This call returns one, with the picture turned as its orientation tag asks; the caller
    // must unref it.
    GdkPixbuf* result = decoded ? gdk_pixbuf_apply_embedded_orientation(decoded) : nullptr;
    g_object_unref(loader);
    return result;
}

bool endsWith2x(std::string_view stem) {
    // The length test comes first because size() - 3 would wrap around for a shorter stem and make
    // substr throw.
    return stem.size() >= 3 && stem.substr(stem.size() - 3) == "@2x";
}

// Cairo calls this once per piece of PNG output; closure is the Bytes that collects them.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<Bytes*>(closure)->insert(static_cast<Bytes*>(closure)->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Takes over the caller's reference without adding one. A scale that is zero, negative or NaN
// becomes 1, because size() divides by it.
Image::Image(cairo_surface_t* adopted, double scale)
    : surface_(adopted), scale_(scale > 0 ? scale : 1) {}

Image::Image(std::shared_ptr<ImageDecoding> decoding, double scale)
    : surface_(nullptr), decoding_(std::move(decoding)), scale_(scale > 0 ? scale : 1) {}

Image::~Image() {
    if (surface_)
        cairo_surface_destroy(surface_);
}

// The result is borrowed: users of it in this class do not destroy it. surface_ is null when there
// is a decoding, so decoding_ has to be tested first.
cairo_surface_t* Image::cairoSurface() const {
    return decoding_ ? decoding_->finish() : surface_;
}

ImagePtr Image::imageDecodingInBackground(const Bytes& data, double scale) {
    std::shared_ptr<ImageDecoding> decoding = ImageDecoding::start(data);
    if (!decoding)
        return nullptr;
    return ImagePtr(new Image(std::move(decoding), scale));
}

ImagePtr Image::imageWithData(const Bytes& data, double scale) {
    GdkPixbuf* pixbuf = decodePixbuf(data);
    if (!pixbuf)
        return nullptr;
    cairo_surface_t* surface = pixbuf::surfaceFromPixbuf(pixbuf);
    g_object_unref(pixbuf);
    if (!surface)
        return nullptr;
    return ImagePtr(new Image(surface, scale));
}

ImagePtr Image::imageWithContentsOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string_view name(path);
    if (auto slash = name.rfind('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    std::string_view stem = name.substr(0, name.rfind('.'));
    return imageWithData(data, endsWith2x(stem) ? 2 : 1);
}

ImagePtr Image::imageWithCairoSurface(cairo_surface_t* surface, double scale) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE &&
        cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) {
        // Shares the bitmap, so later drawing on the caller's surface shows in this image. The
        // added reference is the one the constructor takes over, and the caller keeps its own.
        return ImagePtr(new Image(cairo_surface_reference(surface), scale));
    }
    // Other kinds of surface: copy what they show into an ARGB32 bitmap.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_t* probe = cairo_create(surface);
    cairo_clip_extents(probe, &x0, &y0, &x1, &y1);
    cairo_destroy(probe);
    // Rounds up to keep a partly covered edge pixel: extents from 0 to 10.2 give 11 pixels.
    int width = static_cast<int>(std::ceil(x1 - x0)), height = static_cast<int>(std::ceil(y1 - y0));
    if (width <= 0 || height <= 0)
        return nullptr;
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(copy);
    // The negative offset brings the top-left of the extents to the copy's origin.
    cairo_set_source_surface(cr, surface, -x0, -y0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return ImagePtr(new Image(copy, scale));
}

Size Image::size() const {
    return {pixelWidth() / scale_, pixelHeight() / scale_};
}

int Image::pixelWidth() const {
    return decoding_ ? decoding_->pixelWidth() : cairo_image_surface_get_width(surface_);
}

int Image::pixelHeight() const {
    return decoding_ ? decoding_->pixelHeight() : cairo_image_surface_get_height(surface_);
}

std::uint32_t Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight())
        return 0;
    cairo_surface_t* surface = cairoSurface();
    // Drawing still pending in cairo must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    // Rows lie a stride apart, which may be more than the pixels of a row take up. Widening y
    // first keeps the product out of int arithmetic.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) +
        static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// Makes a new image on the same pixels, sharing the decoding or adding a surface reference. Only
// the scale and source name carry over; caps and resizing mode start from their defaults, so
// withSourceName copies them itself.
std::shared_ptr<Image> Image::derived() const {
    auto image = decoding_
                     ? std::shared_ptr<Image>(new Image(decoding_, scale_))
                     : std::shared_ptr<Image>(new Image(cairo_surface_reference(surface_), scale_));
    image->sourceName_ = sourceName_;
    return image;
}

ImagePtr Image::withSourceName(std::string name) const {
    auto image = derived();
    image->resizable_ = resizable_;
    image->capInsets_ = capInsets_;
    image->resizingMode_ = resizingMode_;
    image->leftCapWidth_ = leftCapWidth_;
    image->topCapHeight_ = topCapHeight_;
    image->sourceName_ = std::move(name);
    return image;
}

ImagePtr Image::resizableImageWithCapInsets(EdgeInsets insets, ImageResizingMode mode) const {
    Size s = size();
    // The first inset takes what it needs and the second gets the rest: with a total of 10, insets
    // of 8 and 5 become 8 and 2. Their sum therefore never exceeds the image.
    auto clampPair = [](double& first, double& second, double total) {
        first = std::clamp(first, 0.0, total);
        second = std::clamp(second, 0.0, total - first);
    };
    clampPair(insets.left, insets.right, s.width);
    clampPair(insets.top, insets.bottom, s.height);
    auto image = derived();
    image->resizable_ = true;
    image->capInsets_ = insets;
    image->resizingMode_ = mode;
    return image;
}

ImagePtr Image::stretchableImageWithLeftCapWidth(int leftCapWidth, int topCapHeight) const {
    Size s = size();
    int width = static_cast<int>(s.width), height = static_cast<int>(s.height);
    // A cap stops one point short of the far edge, leaving a strip to stretch. For a width of 20,
    // a left cap of 8 gives a right inset of 20 - 8 - 1 = 11. A cap of 0 sets both insets on that
    // axis to 0.
    int left = std::clamp(leftCapWidth, 0, std::max(width - 1, 0));
    int top = std::clamp(topCapHeight, 0, std::max(height - 1, 0));
    EdgeInsets insets;
    insets.left = left;
    insets.top = top;
    insets.right = left > 0 ? std::max(s.width - left - 1, 0.0) : 0;
    insets.bottom = top > 0 ? std::max(s.height - top - 1, 0.0) : 0;
    auto image = derived();
    image->resizable_ = true;
    image->capInsets_ = insets;
    image->resizingMode_ = ImageResizingMode::Stretch;
    image->leftCapWidth_ = left;
    image->topCapHeight_ = top;
    return image;
}

ImagePtr Image::scaledToSize(Size target, double scale) const {
    if (scale <= 0)
        scale = 1;
    // At least one pixel each way, even for an empty target. A width of 10.3 at scale 2 rounds
    // from 20.6 to 21 pixels, so size() then reports 10.5. The factors below use the rounded
    // numbers, so the source fills the bitmap exactly.
    int width = std::max(1, static_cast<int>(std::lround(target.width * scale)));
    int height = std::max(1, static_cast<int>(std::lround(target.height * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, static_cast<double>(width) / pixelWidth(),
                static_cast<double>(height) / pixelHeight());
    cairo_set_source_surface(cr, cairoSurface(), 0, 0);
    // Repeats the edge pixels outward, so that filtering at the border does not blend in
    // transparency. It applies to the current source pattern and so must follow
    // cairo_set_source_surface.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return ImagePtr(new Image(surface, scale));
}

std::optional<Bytes> Image::pngRepresentation() const {
    Bytes out;
    if (cairo_surface_write_to_png_stream(cairoSurface(), appendBytes, &out) !=
        CAIRO_STATUS_SUCCESS) {
        return std::nullopt;
    }
    return out;
}

std::optional<Bytes> Image::jpegRepresentation(double quality) const {
    // JPEG has no alpha channel, hence the opaque pixbuf.
    GdkPixbuf* pixbuf = pixbuf::opaquePixbufFromSurface(cairoSurface());
    if (!pixbuf)
        return std::nullopt;
    // The JPEG writer takes a whole number from 0 to 100 as text, so 0.85 becomes "85". NaN is
    // replaced first because clamping cannot bring it into range.
    long q = std::lround(std::clamp(std::isnan(quality) ? 0.0 : quality, 0.0, 1.0) * 100);
    std::string qualityText = std::to_string(q);
    gchar* buffer = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    bool ok = gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &length, "jpeg", &error, "quality",
                                        qualityText.c_str(), nullptr);
    g_object_unref(pixbuf);
    if (error)
        g_clear_error(&error);
    if (!ok)
        return std::nullopt;
    // GLib allocated the buffer, so its bytes are copied out before g_free releases it.
    Bytes out(reinterpret_cast<std::uint8_t*>(buffer),
              reinterpret_cast<std::uint8_t*>(buffer) + length);
    g_free(buffer);
    return out;
}

}  // namespace platform
