#pragma once
// Shadows of layers: the shadow's shape filled, blurred by the shadow radius (three box-blur
// passes, close to a Gaussian of half the radius) and painted in the shadow colour under the
// layer. Blurred masks are kept for a few recent shapes, so a still shadow costs one mask paint
// per frame. Inside platform/ui only.

#include "platform/foundation/Color.h"
#include "platform/ui/Path.h"

typedef struct _cairo cairo_t;

namespace platform {

// Paints the shadow of `shape` (current user space, points) moved by `offset`, in `color`
// with `opacity`; `scale` is device pixels per point.
void paintShadow(cairo_t* cr, const Path& shape, Size offset, double radius, const Color& color,
                 double opacity, double scale);

}  // namespace platform
