/*
 * Draws images by splitting each axis into a start cap, a middle and an end cap, then painting
 * every row and column pair as one part. The plain, resizable and content-stretch entry points
 * differ only in the caps and tiling they pass on; a plain image has no caps, so its middle part
 * covers everything. An untiled part is offered to `drawImagePartOnPixels` first, and a pattern is
 * used when that declines. Tiling a whole image skips the split and repeats the bitmap as one
 * pattern.
 */
#include "platform/ui/ImageDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/ui/ImagePartCopies.h"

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
        // Caps of 10 and 30 points in a length of 20 give f = 0.5, so they are drawn 5 and 15
        // long.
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
        // A Cairo fill takes no alpha, so a translucent part is painted through a clip, which the
        // restore below removes.
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

void drawPart(cairo_t* cr, cairo_surface_t* surface, double scale, const Span& x, const Span& y,
              bool tileX, bool tileY, double alpha) {
    // Absent caps and vanished middles end here, which also keeps zero lengths out of the
    // divisions below.
    if (x.sourceLength <= 0 || y.sourceLength <= 0 || x.destLength <= 0 || y.destLength <= 0) {
        return;
    }
    if (!tileX && !tileY &&
        drawImagePartOnPixels(cr, surface,
                              {x.source, y.source, x.sourceLength, y.sourceLength, x.dest, y.dest,
                               x.destLength, y.destLength},
                              alpha))
        return;
    // Cutting the part out as its own surface makes the extend mode act at the part's edges, so
    // neighbouring parts do not bleed in and only this part repeats.
    cairo_surface_t* part = cairo_surface_create_for_rectangle(surface, x.source, y.source,
                                                               x.sourceLength, y.sourceLength);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
    // The extend mode covers both axes; on one that is stretched, the source spans the destination
    // exactly once, so no repeat shows there.
    cairo_pattern_set_extend(pattern, tileX || tileY ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_matrix_t m;
    // The matrix maps user points to part pixels, moving to the part's corner first and scaling
    // second. Tiled at scale 2 from x = 10, the point 15 reads pixel 10.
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
    // Limiting the width to what lies right of x keeps the far cap from going negative. For a
    // 40-point width, x = 0.25 and w = 0.5 give side caps of 10 points each.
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
    // With no translation, tiles count from the user-space origin whatever `dest` is; 20 pixels at
    // scale 2 repeat every 10 points.
    cairo_matrix_init_scale(&m, image.scale(), image.scale());
    cairo_pattern_set_matrix(pattern, &m);
    fillWithPattern(cr, pattern, dest.x(), dest.y(), dest.width(), dest.height(), alpha);
}

}  // namespace platform
