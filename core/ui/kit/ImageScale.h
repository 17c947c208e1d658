#pragma once
// Redrawing a picture at another size.

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace core {

// A new picture of exactly `size` points (scale 1, not opaque) with `image` drawn into the
// whole of it; the aspect ratio is not kept. Null for a null image or an empty size.
platform::ImagePtr scaleToSize(const platform::ImagePtr& image, platform::Size size);

}  // namespace core
