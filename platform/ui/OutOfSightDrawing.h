#pragma once
// Drawing something once where no screen shows it, as the renderer will draw it: directly into a
// picture of `size` points at `scale` device pixels per point (as content new to a screen is
// drawn), then recorded and played into that picture (as a layer's kept picture is made). What
// the drawing caches on the way (text layouts, the glyphs of its fonts at that scale, for a
// recording's playback too) is then ready for the frames that show it. A drawing larger than a
// megapixel is left to its first frame. Main thread only.

#include <functional>

#include "platform/ui/Geometry.h"

typedef struct _cairo cairo_t;

namespace platform {

// `draw` gets a context whose space is the picture's points, origin at its top left.
void drawOutOfSight(Size size, double scale, const std::function<void(cairo_t*)>& draw);

}  // namespace platform
