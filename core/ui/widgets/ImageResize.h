#pragma once
// Scaling a picture to a target size in one of three modes (the plain form without a mode is
// core::scaleToSize of ImageScale.h, one implementation for both callers).
//
// A picture that already fits (its whole-number width and height within the target) comes back
// unchanged. Otherwise, with all sizes and offsets cut to whole numbers:
//  - Fit: a bitmap of the picture's aspect inside the target (the target itself for the same
//    aspect), the picture over all of it;
//  - FitOnBlack: a target-sized black bitmap with the fitted picture centred on it;
//  - FillAndCrop: a target-sized bitmap covered by the picture, centred, the overflow cut.
// Results are bitmaps at scale 1. Modes other than 1 and 2 act as Fit.

#include "core/ui/kit/ImageScale.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace core {

enum class ImageScaleMode : int { Fit = 0, FitOnBlack = 1, FillAndCrop = 2 };

// Null for a null picture or an empty target.
platform::ImagePtr scaleToSize(const platform::ImagePtr& image, platform::Size size, int scaleMode);

}  // namespace core
