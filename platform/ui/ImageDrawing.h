#pragma once
// Drawing images with Cairo, in the current user space (points), for the renderer and for
// drawing into bitmaps.
//
// A resizable image is drawn as nine parts: the four corners as they are, the edges and the
// middle stretched or tiled (its resizing mode) to fill the rest. When the rectangle is smaller
// than two caps together, those caps shrink in proportion and the middle vanishes.
//
// Drawn with a scale, flips and a translation only, each untiled part lands on whole device
// pixels from a copy kept at its shown size (ImagePartCopies.h); rotated or skewed drawing
// filters the bitmap directly.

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

}  // namespace platform
