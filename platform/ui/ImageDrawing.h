#pragma once
// Drawing images with Cairo, in the current user space (points), for the renderer and for
// drawing into bitmaps.
//
// A resizable image is drawn as nine parts: the four corners as they are, the edges and the
// middle stretched or tiled (its resizing mode) to fill the rest. When the rectangle is smaller
// than two caps together, those caps shrink in proportion and the middle vanishes.
//
// Drawn with a scale, flips and a translation only (a screen, a list scrolling), each untiled
// part lands on whole device pixels: a picture mid-scroll shows at the nearest pixel, as the
// renderer's kept layer pictures do. A part shown at another size than its pixels (or flipped)
// is copied from a copy of it at that size, filtered once and kept with the bitmap (up to 16
// copies, 8 MB a bitmap), so later frames copy pixels instead of filtering them again; a part
// that is all one opaque colour is filled with it. Rotated or skewed drawing filters directly.

#include <cstddef>
#include <cstdint>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

typedef struct _cairo cairo_t;

namespace platform {

// Fills `dest` with the image: stretched to fill, or in nine parts when it is resizable.
void drawImage(cairo_t* cr, const Image& image, Rect dest, double alpha = 1);

// Fills `dest` stretching only the part of the image inside `contentStretch`, a rectangle in
// unit coordinates of the image ((0, 0, 1, 1), the default of views, stretches the whole image).
void drawImageWithContentStretch(cairo_t* cr, const Image& image, Rect dest, Rect contentStretch,
                                 double alpha = 1);

// Fills `dest` with the image repeated at its own size, the tiles aligned on the user-space
// origin (a pattern colour as a view's background).
void drawImageTiled(cairo_t* cr, const Image& image, Rect dest, double alpha = 1);

// The scaled copies made so far in this process, and those kept now with `image`'s bitmap.
std::uint64_t keptImageCopiesMade();
std::size_t keptImageCopyCount(const Image& image);

}  // namespace platform
