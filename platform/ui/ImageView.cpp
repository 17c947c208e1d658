/*
 * Chooses the image a view shows at this moment and draws it where the content mode puts it.
 * drawRect asks displayedImage, which works out the animation frame from the time since
 * animationStart_, so timer ticks cause redraws but carry no frame count. When no frame applies,
 * the highlighted and then the plain image take over. imageRectForContentMode turns the image's
 * size and the bounds into the target rectangle.
 */
#include "platform/ui/ImageView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/ImageDrawing.h"

namespace platform {

namespace {

// Also keeps animationFrame from dividing by zero when the duration is 0.
constexpr double kDefaultFrameSeconds = 1.0 / 30;

// True when the unit rectangle covers 0 to 1 on both axes; {0.5, 0, 0, 1} fails because its maxX
// is 0.5.
bool isWholeImage(const Rect& unit) {
    return unit.x() <= 0 && unit.y() <= 0 && unit.maxX() >= 1 && unit.maxY() >= 1;
}

}  // namespace

ImageView::ImageView() : ImageView(Rect{}) {}

ImageView::ImageView(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

// The size is read from `image` before the body moves it away.
ImageView::ImageView(ImagePtr image, ImagePtr highlightedImage)
    : ImageView(Rect{{0, 0}, image ? image->size() : Size{}}) {
    image_ = std::move(image);
    highlightedImage_ = std::move(highlightedImage);
}

ImageView::~ImageView() {
    if (animationTimer_)
        animationTimer_->invalidate();
}

void ImageView::setImage(ImagePtr image) {
    if (image == image_)
        return;
    image_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlightedImage(ImagePtr image) {
    if (image == highlightedImage_)
        return;
    highlightedImage_ = std::move(image);
    if (highlighted_)
        setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void ImageView::setContentMode(ContentMode mode) {
    View::setContentMode(mode);
    setNeedsDisplay();
}

// --- animation images ---------------------------------------------------------------------

void ImageView::setAnimationImages(std::vector<ImagePtr> images) {
    // displayedImage hands out these entries unchecked, so a null left here would blank the view
    // for its frame.
    std::erase(images, nullptr);
    animationImages_ = std::move(images);
    if (animationImages_.empty())
        stopAnimating();
    else if (animating_)
        setNeedsDisplay();
}

// Negative durations become 0. A running animation begins again at its first frame, with its
// repeats counted afresh, because startAnimating resets animationStart_.
void ImageView::setAnimationDuration(double seconds) {
    animationDuration_ = std::max(0.0, seconds);
    if (animating_)
        startAnimating();  // re-arms the timer at the new pace
}

double ImageView::frameSeconds() const {
    if (animationImages_.empty() || animationDuration_ <= 0)
        return kDefaultFrameSeconds;
    return animationDuration_ / static_cast<double>(animationImages_.size());
}

// The old timer is invalidated first, so a restart does not leave two ticking. The ticks need a
// view owned by a shared_ptr; without one weak_from_this is empty and the callback does nothing.
void ImageView::startAnimating() {
    if (animationImages_.empty())
        return;
    if (animationTimer_)
        animationTimer_->invalidate();
    animating_ = true;
    animationStart_ = RunLoop::main().now();
    std::weak_ptr<View> weak = weak_from_this();
    ImageView* self = this;
    // The timer holds no strong reference: the view going away ends the animation.
    animationTimer_ = Timer::scheduled(frameSeconds(), true, [weak, self](Timer&) {
        // `keep` holds the view alive through the tick, which is what makes the raw `self` usable.
        if (auto keep = weak.lock())
            self->animationTick();
    });
    setNeedsDisplay();
}

void ImageView::stopAnimating() {
    if (animationTimer_) {
        animationTimer_->invalidate();
        animationTimer_.reset();
    }
    if (!animating_)
        return;
    animating_ = false;
    setNeedsDisplay();
}

// Counts frames since the start without wrapping, so callers can compare it with the repeat limit
// or take it modulo the image count. With 4 images over 2 s a frame lasts 0.5 s: 2.6 s gives 5,
// the second image of the second round.
std::size_t ImageView::animationFrame() const {
    double elapsed = RunLoop::main().now() - animationStart_;
    // A small tolerance so a tick at exactly a frame boundary shows the new frame.
    auto index = static_cast<std::size_t>(std::floor(elapsed / frameSeconds() + 1e-9));
    return index;
}

void ImageView::animationTick() {
    std::size_t count = animationImages_.size();
    if (!animating_ || count == 0)
        return;
    if (animationRepeatCount_ > 0 &&
        animationFrame() >= count * static_cast<std::size_t>(animationRepeatCount_)) {
        stopAnimating();
        return;
    }
    setNeedsDisplay();
}

ImagePtr ImageView::displayedImage() const {
    if (animating_ && !animationImages_.empty()) {
        std::size_t count = animationImages_.size();
        std::size_t index = animationFrame();
        // Past the last repeat the still image shows at once, even if the tick that stops the
        // animation has not run yet.
        if (animationRepeatCount_ <= 0 || index < count * std::size_t(animationRepeatCount_))
            return animationImages_[index % count];
    }
    if (highlighted_ && highlightedImage_)
        return highlightedImage_;
    return image_;
}

// --- geometry and drawing -----------------------------------------------------------------

Rect ImageView::imageRectForContentMode(ContentMode mode, Size image, const Rect& b) {
    if (image.width <= 0 || image.height <= 0)
        return {};
    double w = image.width, h = image.height;
    switch (mode) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw:
            return b;
        case ContentMode::ScaleAspectFit:
        case ContentMode::ScaleAspectFill: {
            // The smaller ratio fits the whole image, the larger covers the bounds. For 100 x 50
            // in 200 x 200 they are 2 and 4: fit gives 200 x 100 at y 50, fill 400 x 200 at x
            // -100.
            double sx = b.width() / w, sy = b.height() / h;
            double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            w *= s;
            h *= s;
            return {b.midX() - w / 2, b.midY() - h / 2, w, h};
        }
        default:
            break;
    }
    // The remaining modes keep the image's own size. It starts centred and each switch below moves
    // one axis, so Top stays centred across; 40 x 20 in 100 x 100 at BottomRight lands at (60,
    // 80).
    double x = b.midX() - w / 2, y = b.midY() - h / 2;
    switch (mode) {
        case ContentMode::Top:
        case ContentMode::TopLeft:
        case ContentMode::TopRight:
            y = b.y();
            break;
        case ContentMode::Bottom:
        case ContentMode::BottomLeft:
        case ContentMode::BottomRight:
            y = b.maxY() - h;
            break;
        default:
            break;
    }
    switch (mode) {
        case ContentMode::Left:
        case ContentMode::TopLeft:
        case ContentMode::BottomLeft:
            x = b.x();
            break;
        case ContentMode::Right:
        case ContentMode::TopRight:
        case ContentMode::BottomRight:
            x = b.maxX() - w;
            break;
        default:
            break;
    }
    return {x, y, w, h};
}

Size ImageView::sizeThatFits(Size) const {
    ImagePtr shown = displayedImage();
    return shown ? shown->size() : Size{};
}

void ImageView::layoutSubviews() {
    View::layoutSubviews();
    setNeedsDisplay();
}

void ImageView::describe(Dictionary& into) const {
    View::describe(into);
    if (ImagePtr image = displayedImage())
        into.set("image", image->sourceName());
}

// Must stay in step with drawRect's choice between the content stretch and the image's own caps.
bool ImageView::drawsCheaply() const {
    ImagePtr shown = displayedImage();
    if (!shown ||
        !(contentMode() == ContentMode::ScaleToFill || contentMode() == ContentMode::Redraw))
        return false;
    // Tiled parts repeat a pattern instead.
    return shown->isResizable() ? shown->resizingMode() == ImageResizingMode::Stretch
                                : !isWholeImage(contentStretch());
}

void ImageView::drawRect(DrawingContext& context, const Rect&) {
    ImagePtr shown = displayedImage();
    if (!shown)
        return;
    Rect dest = imageRectForContentMode(contentMode(), shown->size(), bounds());
    if (dest.isEmpty())
        return;
    bool fills = contentMode() == ContentMode::ScaleToFill || contentMode() == ContentMode::Redraw;
    if (fills && !shown->isResizable() && !isWholeImage(contentStretch()))
        drawImageWithContentStretch(context.native(), *shown, dest, contentStretch());
    else
        drawImage(context.native(), *shown, dest);
}

}  // namespace platform
