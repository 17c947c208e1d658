/*
 * Guards a redraw at scale 1, where one point becomes one pixel.
 */
#include "core/ui/kit/ImageScale.h"

namespace core {

platform::ImagePtr scaleToSize(const platform::ImagePtr& image, platform::Size size) {
    if (!image || size.width <= 0 || size.height <= 0)
        return nullptr;
    return image->scaledToSize(size, 1);
}

}  // namespace core
