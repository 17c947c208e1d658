#pragma once
// Conversions between decoded pixbufs (straight RGBA bytes) and the premultiplied ARGB32
// surfaces images keep. Used by the image decoders only.

#include "platform/ui/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _GdkPixbuf GdkPixbuf;

namespace platform::pixbuf {

// A new ARGB32 surface (one reference, the caller's) with the pixbuf's pixels; null on failure.
cairo_surface_t* surfaceFromPixbuf(const GdkPixbuf* pixbuf);
// A new RGB (no alpha) pixbuf of the surface's premultiplied colours; null on failure.
GdkPixbuf* opaquePixbufFromSurface(cairo_surface_t* surface);

}  // namespace platform::pixbuf
