#include "platform/ui/ImageDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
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

// Downscaled copies of parts of a bitmap, kept on the bitmap itself (cairo user data), so a
// picture shown smaller than its pixels is filtered once rather than on every frame. Drawing is
// main-thread only, so the cache needs no lock; it goes with the bitmap.
struct ScaledCopy {
    double sourceX, sourceY, sourceWidth, sourceHeight;
    int width, height;
    cairo_surface_t* surface;
};

struct ScaledCopies {
    static constexpr std::size_t kLimit = 8;
    std::vector<ScaledCopy> copies;  // most recently used last
    ~ScaledCopies() {
        for (ScaledCopy& c : copies)
            cairo_surface_destroy(c.surface);
    }
};

const cairo_user_data_key_t kScaledCopiesKey{};

cairo_surface_t* scaledCopy(cairo_surface_t* surface, const Span& x, const Span& y, int width,
                            int height) {
    auto* cache = static_cast<ScaledCopies*>(cairo_surface_get_user_data(surface, &kScaledCopiesKey));
    if (!cache) {
        cache = new ScaledCopies;
        if (cairo_surface_set_user_data(surface, &kScaledCopiesKey, cache,
                                        [](void* p) { delete static_cast<ScaledCopies*>(p); }) !=
            CAIRO_STATUS_SUCCESS) {
            delete cache;
            return nullptr;
        }
    }
    auto& copies = cache->copies;
    for (auto it = copies.begin(); it != copies.end(); ++it) {
        if (it->sourceX == x.source && it->sourceY == y.source &&
            it->sourceWidth == x.sourceLength && it->sourceHeight == y.sourceLength &&
            it->width == width && it->height == height) {
            std::rotate(it, it + 1, copies.end());
            return copies.back().surface;
        }
    }
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    // The part alone, padded at its own edges, as the direct drawing does.
    cairo_surface_t* part = cairo_surface_create_for_rectangle(surface, x.source, y.source,
                                                               x.sourceLength, y.sourceLength);
    cairo_t* c = cairo_create(copy);
    cairo_scale(c, width / x.sourceLength, height / y.sourceLength);
    cairo_set_source_surface(c, part, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(c), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_GOOD);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_paint(c);
    cairo_destroy(c);
    cairo_surface_destroy(part);
    if (copies.size() >= ScaledCopies::kLimit) {
        cairo_surface_destroy(copies.front().surface);
        copies.erase(copies.begin());
    }
    copies.push_back({x.source, y.source, x.sourceLength, y.sourceLength, width, height, copy});
    return copy;
}

// Draws a downscaled, untiled part from its cached copy when the drawing is axis-aligned;
// false when the part must be drawn directly.
bool drawScaledDown(cairo_t* cr, cairo_surface_t* surface, const Span& x, const Span& y,
                    double alpha) {
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    if (ctm.xy != 0 || ctm.yx != 0 || ctm.xx <= 0 || ctm.yy <= 0)
        return false;
    double deviceWidth = x.destLength * ctm.xx, deviceHeight = y.destLength * ctm.yy;
    if (x.sourceLength < deviceWidth * 1.25 && y.sourceLength < deviceHeight * 1.25)
        return false;
    int width = std::max(1, static_cast<int>(std::lround(deviceWidth)));
    int height = std::max(1, static_cast<int>(std::lround(deviceHeight)));
    cairo_surface_t* copy = scaledCopy(surface, x, y, width, height);
    if (!copy)
        return false;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(copy);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, width / x.destLength, height / y.destLength);
    cairo_matrix_translate(&m, -x.dest, -y.dest);
    cairo_pattern_set_matrix(pattern, &m);
    fillWithPattern(cr, pattern, x.dest, y.dest, x.destLength, y.destLength, alpha);
    return true;
}

void drawPart(cairo_t* cr, cairo_surface_t* surface, double scale, const Span& x, const Span& y,
              bool tileX, bool tileY, double alpha) {
    if (x.sourceLength <= 0 || y.sourceLength <= 0 || x.destLength <= 0 || y.destLength <= 0) {
        return;
    }
    if (!tileX && !tileY && drawScaledDown(cr, surface, x, y, alpha))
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
