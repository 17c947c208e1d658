/*
 * Draws a bar as two rounded rectangles: the track over the whole bounds, then the fill over the
 * left share given by the progress. The setters store a value and ask for a redraw, and drawRect
 * works everything out again from the stored values and the current bounds.
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DrawingContext.h"
#include "platform/ui/Path.h"

namespace platform {

namespace {

constexpr Size kStyleSize{150, 9};
const Color kDefaultFill = Color::rgba(0.18, 0.45, 0.85);
const Color kDefaultTrack = Color::rgba(0.82, 0.82, 0.84);
const Color kBarTrack = Color::rgba(0.72, 0.74, 0.78);

}  // namespace

ProgressView::ProgressView(ProgressViewStyle style)
    : View(Rect{{0, 0}, kStyleSize}), style_(style) {
    setUserInteractionEnabled(false);
    // The rounded corners leave parts of the bounds unpainted.
    setOpaque(false);
}

ProgressView::ProgressView(const Rect& frame) : View(frame), style_(ProgressViewStyle::Default) {
    setUserInteractionEnabled(false);
    setOpaque(false);
}

void ProgressView::setProgressViewStyle(ProgressViewStyle style) {
    style_ = style;
    setNeedsDisplay();
}

void ProgressView::setProgress(double progress) {
    // NaN has to go before the clamp, which would let it through; stored, it would compare unequal
    // to itself and redraw on each call.
    if (std::isnan(progress))
        progress = 0;
    progress = std::clamp(progress, 0.0, 1.0);
    if (progress == progress_)
        return;
    progress_ = progress;
    setNeedsDisplay();
}

void ProgressView::setProgress(double progress, bool) {
    setProgress(progress);
}

void ProgressView::setProgressTintColor(std::optional<Color> color) {
    progressTint_ = color;
    setNeedsDisplay();
}

void ProgressView::setTrackTintColor(std::optional<Color> color) {
    trackTint_ = color;
    setNeedsDisplay();
}

Rect ProgressView::progressRect() const {
    Rect b = bounds();
    return {b.x(), b.y(), b.width() * progress_, b.height()};
}

// Keeps a positive width and ignores the height asked for: {200, 40} gives 200 x 9, {0, 0} gives
// 150 x 9.
Size ProgressView::sizeThatFits(Size size) const {
    return {size.width > 0 ? size.width : kStyleSize.width, kStyleSize.height};
}

void ProgressView::layoutSubviews() {
    View::layoutSubviews();
    setNeedsDisplay();
}

void ProgressView::drawRect(DrawingContext& context, const Rect&) {
    Rect b = bounds();
    if (b.isEmpty())
        return;
    // Half the height up to 4.5: a 1-point line gets 0.5, a 20-point bar 4.5.
    double radius = std::min(b.height() / 2, 4.5);
    Color track = trackTint_.value_or(style_ == ProgressViewStyle::Bar ? kBarTrack : kDefaultTrack);
    context.beginPath();
    context.addPath(Path::roundedRect(b, radius));
    context.setFillColor(track);
    context.fillPath();
    Rect filled = progressRect();
    if (filled.width() <= 0)
        return;
    context.beginPath();
    // A short fill needs a smaller radius: 2% of 150 points is 3 wide, so its radius is 1.5.
    context.addPath(Path::roundedRect(filled, std::min(radius, filled.width() / 2)));
    context.setFillColor(progressTint_.value_or(kDefaultFill));
    context.fillPath();
}

}  // namespace platform
