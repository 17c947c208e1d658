/*
 * Shrinks a picture to a target size in one of three ways: fitted onto a black canvas, filled and
 * cropped, or fitted with the canvas cut to the picture. Sizes are truncated to whole numbers
 * first, then the two aspect ratios decide whether width or height is the limiting side.
 */
#include "core/ui/widgets/ImageResize.h"

#include <cmath>

#include "platform/ui/ImageContext.h"
#include "platform/ui/ImageDrawing.h"

namespace core {

using platform::Rect;
using platform::Size;

namespace {

double whole(double value) {
    return std::trunc(value);
}

platform::ImagePtr drawn(const platform::Image& image, Size canvas, const Rect& place, bool black) {
    // An opaque bitmap starts black.
    platform::ImageContext context(
        canvas, 1, black ? platform::ImageOpacity::Opaque : platform::ImageOpacity::Transparent);
    platform::drawImage(context.cairo(), image, place);
    return context.image();
}

}  // namespace

platform::ImagePtr scaleToSize(const platform::ImagePtr& image, Size size, int scaleMode) {
    if (!image || size.width <= 0 || size.height <= 0)
        return nullptr;
    const double w = whole(image->size().width);
    const double h = whole(image->size().height);
    const double W = whole(size.width);
    const double H = whole(size.height);
    // A picture that already fits is returned as the same object in every mode, neither enlarged
    // nor padded, so the result can be smaller than the size asked for.
    if (h <= H && w <= W)
        return image;
    // Truncation can turn a positive size into zero, such as 0.5, and the divisions below need
    // nonzero values.
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return nullptr;
    // Example: 400 x 200 into 100 x 100 gives f = 2, g = 1, byWidthH = 50 and byHeightW = 200.
    const double f = w / h;
    const double g = W / H;
    // The picture fitted by width and by height.
    const double byWidthH = whole(W * h / w);
    const double byHeightW = whole(H * f);

    switch (static_cast<ImageScaleMode>(scaleMode)) {
        case ImageScaleMode::FitOnBlack:
            // A relatively wider picture takes the full width and is centred vertically: the
            // example lands at {0, 25, 100, 50}.
            if (f > g)
                return drawn(*image, {W, H}, {0, whole((H - byWidthH) / 2), W, byWidthH}, true);
            if (f < g)
                return drawn(*image, {W, H}, {whole((W - byHeightW) / 2), 0, byHeightW, H}, true);
            return drawn(*image, {W, H}, {0, 0, W, H}, true);
        case ImageScaleMode::FillAndCrop:
            // Here the overflowing side is centred, so the negative offset cuts both edges
            // equally: the example is drawn at {-50, 0, 200, 100}.
            if (f > g)
                return drawn(*image, {W, H}, {-whole((byHeightW - W) / 2), 0, byHeightW, H}, false);
            if (f < g)
                return drawn(*image, {W, H}, {0, -whole((byWidthH - H) / 2), W, byWidthH}, false);
            return drawn(*image, {W, H}, {0, 0, W, H}, false);
        case ImageScaleMode::Fit:
        // Unknown mode numbers are treated as Fit, where the example yields a 100 x 50 picture
        // without borders.
        default:
            if (f > g)
                return drawn(*image, {W, byWidthH}, {0, 0, W, byWidthH}, false);
            if (f < g)
                return drawn(*image, {byHeightW, H}, {0, 0, byHeightW, H}, false);
            return drawn(*image, {W, H}, {0, 0, W, H}, false);
    }
}

}  // namespace core
