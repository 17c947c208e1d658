#pragma once
// Hands a Path to cairo: its moves, lines, curves, arcs and closes appended to the current
// path of a cairo context, in that context's user space.

#include <cairo.h>

#include "platform/ui/Path.h"

namespace platform {

void appendPathToCairo(cairo_t* cr, const Path& path);

}  // namespace platform
