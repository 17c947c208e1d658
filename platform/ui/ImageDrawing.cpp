#include "platform/ui/ImageDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

namespace {

// One of the three spans of an axis: a run of source pixels and the run of points it fills.
struct Span {
    double source = 0, sourceLength = 0;  // pixels
    double dest = 0, destLength = 0;      // points
    bool middle = false;
};

std::array<Span, 3> splitAxis(double imagePoints, double scale, double capStart, double capEnd,
                              double dest, double destLength) {
    double caps = capStart + capEnd;
    double destStart = capStart, destEnd = capEnd, destMiddle = destLength - caps;
    if (destMiddle < 0) {
        double f = caps > 0 ? destLength / caps : 0;
        destStart = capStart * f;
        destEnd = capEnd * f;
        destMiddle = 0;
    }
    double pixels = imagePoints * scale;
    double middleSource = capStart * scale, middleLength = pixels - caps * scale;
    if (middleLength < 1) {
        // Caps meet: the pixel where the second cap starts stands in for the stretchable part.
        middleSource = std::floor(std::clamp(middleSource, 0.0, std::max(pixels - 1, 0.0)));
        middleLength = std::min(1.0, pixels);
    }
    return {Span{0, capStart * scale, dest, destStart, false},
            Span{middleSource, middleLength, dest + destStart, destMiddle, true},
            Span{pixels - capEnd * scale, capEnd * scale, dest + destStart + destMiddle, destEnd,
                 false}};
}

// Fills the rectangle with the pattern at `alpha`, then lets go of the pattern.
void fillWithPattern(cairo_t* cr, cairo_pattern_t* pattern, double x, double y, double width,
                     double height, double alpha) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_set_source(cr, pattern);
    if (alpha >= 1) {
        cairo_fill(cr);
    } else {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

// The parts of a bitmap as screens show them, kept on the bitmap itself (cairo user data). An
// untiled part drawn axis-aligned (a scale, flips and a translation) is placed on whole device
// pixels and copied there: from the bitmap when its device size is its pixel size, else from a
// copy scaled (and flipped) to that size, made once; a part whose pixels are all one opaque
// colour is filled with it. So a picture shown at another size than its pixels is filtered once
// rather than on every frame. Drawing is main-thread only, so the store needs no lock; it goes
// with the bitmap.
struct KeptCopy {
    double sourceX, sourceY, sourceWidth, sourceHeight;
    int width, height;
    bool flipX, flipY;
    cairo_surface_t* surface;
};

// Whether a part (whole pixels of the bitmap) is one opaque colour, and which.
struct PartColour {
    int x, y, width, height;
    std::optional<std::uint32_t> colour;
};

struct KeptParts {
    static constexpr std::size_t kCopyLimit = 16;
    static constexpr std::size_t kByteLimit = 8u << 20;
    static constexpr std::size_t kColourLimit = 32;
    std::vector<KeptCopy> copies;     // most recently used last
    std::vector<PartColour> colours;  // most recently found last
    ~KeptParts() {
        for (KeptCopy& c : copies)
            cairo_surface_destroy(c.surface);
    }
};

const cairo_user_data_key_t kKeptPartsKey{};
std::uint64_t copiesMade = 0;

KeptParts* keptParts(cairo_surface_t* surface) {
    auto* kept = static_cast<KeptParts*>(cairo_surface_get_user_data(surface, &kKeptPartsKey));
    if (kept)
        return kept;
    kept = new KeptParts;
    if (cairo_surface_set_user_data(surface, &kKeptPartsKey, kept, [](void* p) {
            delete static_cast<KeptParts*>(p);
        }) != CAIRO_STATUS_SUCCESS) {
        delete kept;
        return nullptr;
    }
    return kept;
}

// Where a part lands in device space, on whole pixels: each edge at the nearest pixel boundary,
// so parts that meet in user space meet on the screen.
struct PixelRect {
    int x, y, width, height;
    bool flipX, flipY;
};

std::optional<PixelRect> onPixels(const cairo_matrix_t& m, const Span& x, const Span& y) {
    if (m.xy != 0 || m.yx != 0 || m.xx == 0 || m.yy == 0)
        return std::nullopt;
    double x0 = m.xx * x.dest + m.x0, x1 = m.xx * (x.dest + x.destLength) + m.x0;
    double y0 = m.yy * y.dest + m.y0, y1 = m.yy * (y.dest + y.destLength) + m.y0;
    constexpr double kFar = 1 << 24;
    for (double v : {x0, x1, y0, y1}) {
        if (!(std::fabs(v) < kFar))
            return std::nullopt;
    }
    auto edge = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    int left = edge(std::min(x0, x1)), right = edge(std::max(x0, x1));
    int top = edge(std::min(y0, y1)), bottom = edge(std::max(y0, y1));
    if (right <= left || bottom <= top)
        return std::nullopt;
    return PixelRect{left, top, right - left, bottom - top, m.xx < 0, m.yy < 0};
}

bool isWhole(double v) {
    return v == std::floor(v);
}

// The part's one opaque colour (premultiplied 0xAARRGGBB), when all its pixels are that colour.
std::optional<std::uint32_t> partColour(KeptParts& kept, cairo_surface_t* surface, const Span& x,
                                        const Span& y) {
    if (!isWhole(x.source) || !isWhole(y.source) || !isWhole(x.sourceLength) ||
        !isWhole(y.sourceLength)) {
        return std::nullopt;
    }
    const int px = static_cast<int>(x.source), py = static_cast<int>(y.source);
    const int pw = static_cast<int>(x.sourceLength), ph = static_cast<int>(y.sourceLength);
    auto& colours = kept.colours;
    for (auto it = colours.begin(); it != colours.end(); ++it) {
        if (it->x == px && it->y == py && it->width == pw && it->height == ph)
            return it->colour;
    }
    std::optional<std::uint32_t> colour;
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (data && px >= 0 && py >= 0 && px + pw <= cairo_image_surface_get_width(surface) &&
        py + ph <= cairo_image_surface_get_height(surface)) {
        const std::uint32_t first = reinterpret_cast<const std::uint32_t*>(
            data + static_cast<std::ptrdiff_t>(py) * stride)[px];
        bool same = (first >> 24) == 0xFF;
        for (int row = py; same && row < py + ph; ++row) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(
                data + static_cast<std::ptrdiff_t>(row) * stride);
            same = std::all_of(line + px, line + px + pw,
                               [first](std::uint32_t p) { return p == first; });
        }
        if (same)
            colour = first;
    }
    if (colours.size() >= KeptParts::kColourLimit)
        colours.erase(colours.begin());
    colours.push_back({px, py, pw, ph, colour});
    return colour;
}

std::size_t copyBytes(cairo_surface_t* copy) {
    return static_cast<std::size_t>(cairo_image_surface_get_stride(copy)) *
           static_cast<std::size_t>(cairo_image_surface_get_height(copy));
}

// The part scaled (and flipped) to `to`'s size, made on first use; null when it cannot be made.
cairo_surface_t* keptCopy(KeptParts& kept, cairo_surface_t* surface, const Span& x, const Span& y,
                          const PixelRect& to) {
    auto& copies = kept.copies;
    for (auto it = copies.begin(); it != copies.end(); ++it) {
        if (it->sourceX == x.source && it->sourceY == y.source &&
            it->sourceWidth == x.sourceLength && it->sourceHeight == y.sourceLength &&
            it->width == to.width && it->height == to.height && it->flipX == to.flipX &&
            it->flipY == to.flipY) {
            std::rotate(it, it + 1, copies.end());
            return copies.back().surface;
        }
    }
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, to.width, to.height);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    // The part alone, padded at its own edges, filtered as the direct drawing filters it.
    cairo_surface_t* part = cairo_surface_create_for_rectangle(surface, x.source, y.source,
                                                               x.sourceLength, y.sourceLength);
    cairo_t* c = cairo_create(copy);
    cairo_translate(c, to.flipX ? to.width : 0, to.flipY ? to.height : 0);
    cairo_scale(c, (to.flipX ? -1 : 1) * to.width / x.sourceLength,
                (to.flipY ? -1 : 1) * to.height / y.sourceLength);
    cairo_set_source_surface(c, part, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(c), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_GOOD);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_paint(c);
    cairo_destroy(c);
    cairo_surface_destroy(part);
    ++copiesMade;
    std::size_t bytes = copyBytes(copy);
    for (const KeptCopy& c : copies)
        bytes += copyBytes(c.surface);
    while (!copies.empty() &&
           (copies.size() >= KeptParts::kCopyLimit || bytes > KeptParts::kByteLimit)) {
        bytes -= copyBytes(copies.front().surface);
        cairo_surface_destroy(copies.front().surface);
        copies.erase(copies.begin());
    }
    copies.push_back({x.source, y.source, x.sourceLength, y.sourceLength, to.width, to.height,
                      to.flipX, to.flipY, copy});
    return copy;
}

// Copies `source` into `to` unfiltered, its pixel (sourceX, sourceY) on the rectangle's first.
void copyPixels(cairo_t* cr, cairo_surface_t* source, double sourceX, double sourceY,
                const PixelRect& to, double alpha) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, source, to.x - sourceX, to.y - sourceY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, to.x, to.y, to.width, to.height);
    if (alpha >= 1) {
        cairo_fill(cr);
    } else {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

void fillPixels(cairo_t* cr, std::uint32_t colour, const PixelRect& to, double alpha) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                          (colour & 0xFF) / 255.0, std::min(alpha, 1.0));
    cairo_rectangle(cr, to.x, to.y, to.width, to.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Pictures larger than this many device pixels are not kept; such parts are drawn directly.
constexpr double kMaxCopyPixels = 1024.0 * 1024;

// Draws an untiled part on whole device pixels (see KeptParts); false when the part must be
// drawn directly (a rotation or a skew, a part thinner than half a pixel, a copy too large).
bool drawOnPixels(cairo_t* cr, cairo_surface_t* surface, const Span& x, const Span& y,
                  double alpha) {
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    std::optional<PixelRect> to = onPixels(ctm, x, y);
    if (!to)
        return false;
    const bool flipped = to->flipX || to->flipY;
    if (!flipped && isWhole(x.source) && isWhole(y.source) && to->width == x.sourceLength &&
        to->height == y.sourceLength) {
        copyPixels(cr, surface, x.source, y.source, *to, alpha);
        return true;
    }
    KeptParts* kept = keptParts(surface);
    if (!kept)
        return false;
    if (std::optional<std::uint32_t> colour = partColour(*kept, surface, x, y)) {
        fillPixels(cr, *colour, *to, alpha);
        return true;
    }
    if (static_cast<double>(to->width) * to->height > kMaxCopyPixels)
        return false;
    cairo_surface_t* copy = keptCopy(*kept, surface, x, y, *to);
    if (!copy)
        return false;
    copyPixels(cr, copy, 0, 0, *to, alpha);
    return true;
}

void drawPart(cairo_t* cr, cairo_surface_t* surface, double scale, const Span& x, const Span& y,
              bool tileX, bool tileY, double alpha) {
    if (x.sourceLength <= 0 || y.sourceLength <= 0 || x.destLength <= 0 || y.destLength <= 0) {
        return;
    }
    if (!tileX && !tileY && drawOnPixels(cr, surface, x, y, alpha))
        return;
    cairo_surface_t* part = cairo_surface_create_for_rectangle(surface, x.source, y.source,
                                                               x.sourceLength, y.sourceLength);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
    cairo_pattern_set_extend(pattern, tileX || tileY ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, tileX ? scale : x.sourceLength / x.destLength,
                            tileY ? scale : y.sourceLength / y.destLength);
    cairo_matrix_translate(&m, -x.dest, -y.dest);
    cairo_pattern_set_matrix(pattern, &m);

    fillWithPattern(cr, pattern, x.dest, y.dest, x.destLength, y.destLength, alpha);
    cairo_surface_destroy(part);
}

void drawNineParts(cairo_t* cr, const Image& image, Rect dest, EdgeInsets caps, bool tile,
                   double alpha) {
    if (dest.isEmpty() || alpha <= 0)
        return;
    Size size = image.size();
    auto columns =
        splitAxis(size.width, image.scale(), caps.left, caps.right, dest.x(), dest.width());
    auto rows =
        splitAxis(size.height, image.scale(), caps.top, caps.bottom, dest.y(), dest.height());
    for (const Span& row : rows) {
        for (const Span& column : columns) {
            drawPart(cr, image.cairoSurface(), image.scale(), column, row, tile && column.middle,
                     tile && row.middle, alpha);
        }
    }
}

}  // namespace

std::uint64_t keptImageCopiesMade() {
    return copiesMade;
}

std::size_t keptImageCopyCount(const Image& image) {
    cairo_surface_t* surface = image.cairoSurface();
    auto* kept = static_cast<KeptParts*>(cairo_surface_get_user_data(surface, &kKeptPartsKey));
    return kept ? kept->copies.size() : 0;
}

void drawImage(cairo_t* cr, const Image& image, Rect dest, double alpha) {
    if (image.isResizable()) {
        drawNineParts(cr, image, dest, image.capInsets(),
                      image.resizingMode() == ImageResizingMode::Tile, alpha);
    } else {
        drawNineParts(cr, image, dest, {}, false, alpha);
    }
}

void drawImageWithContentStretch(cairo_t* cr, const Image& image, Rect dest, Rect contentStretch,
                                 double alpha) {
    Size size = image.size();
    double x = std::clamp(contentStretch.x(), 0.0, 1.0);
    double y = std::clamp(contentStretch.y(), 0.0, 1.0);
    double w = std::clamp(contentStretch.width(), 0.0, 1.0 - x);
    double h = std::clamp(contentStretch.height(), 0.0, 1.0 - y);
    EdgeInsets caps{y * size.height, x * size.width, (1 - y - h) * size.height,
                    (1 - x - w) * size.width};
    drawNineParts(cr, image, dest, caps, false, alpha);
}

void drawImageTiled(cairo_t* cr, const Image& image, Rect dest, double alpha) {
    if (dest.isEmpty() || alpha <= 0)
        return;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image.cairoSurface());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, image.scale(), image.scale());
    cairo_pattern_set_matrix(pattern, &m);
    fillWithPattern(cr, pattern, dest.x(), dest.y(), dest.width(), dest.height(), alpha);
}

}  // namespace platform
