/*
 * Draws a compact bar button with cairo-backed gradients, text and images, and tracks one touch on
 * it. Touch handlers only switch the highlight and ask for a redraw; a touch that ends inside goes
 * on to tap, which runs the handler. The setters do not resize the view, so whoever changes the
 * title, image or shape must apply sizeThatFits afterwards.
 */
#include "platform/ui/BarButtonView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Value.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/ImageDrawing.h"
#include "platform/ui/TextDrawing.h"

namespace platform {

namespace {

constexpr double kHeight = 30;
constexpr double kTitlePadding = 10;
constexpr double kImagePadding = 8;
constexpr double kBackPoint = 8;  // how far the back shape's point reaches left
constexpr double kMaxWidth = 160;

Font titleFont() {
    return Font::boldSystemFontOfSize(12);
}

// The outline runs clockwise on screen. For a back shape 60 by 30 at the origin it goes from (0,
// 15) to (8, 0) and (55, 0), round to (60, 5), down to (60, 25), round to (55, 30), then (8, 30)
// and back to the point.
Path buttonPath(const Rect& r, BarButtonShape shape) {
    if (shape != BarButtonShape::Back)
        return Path::roundedRect(r, 5);
    // A left-pointing tab: the point at mid-height, rounded corners on the right.
    Path p;
    double radius = 5;
    p.moveTo({r.minX(), r.midY()});
    p.lineTo({r.minX() + kBackPoint, r.minY()});
    p.lineTo({r.maxX() - radius, r.minY()});
    p.addArc({r.maxX() - radius, r.minY() + radius}, radius, -M_PI / 2, 0, true);
    p.lineTo({r.maxX(), r.maxY() - radius});
    p.addArc({r.maxX() - radius, r.maxY() - radius}, radius, 0, M_PI / 2, true);
    p.lineTo({r.minX() + kBackPoint, r.maxY()});
    p.close();
    return p;
}

}  // namespace

BarButtonView::BarButtonView() : View(Rect{0, 0, 50, kHeight}) {
    // The view must not count as opaque, since the bar has to show through outside the rounded
    // corners.
    setOpaque(false);
    setBackgroundColor(Color::clear());
}

void BarButtonView::setTitle(std::string title) {
    title_ = std::move(title);
    setNeedsDisplay();
}

void BarButtonView::setImage(ImagePtr image) {
    image_ = std::move(image);
    setNeedsDisplay();
}

void BarButtonView::setShape(BarButtonShape shape) {
    shape_ = shape;
    setNeedsDisplay();
}

void BarButtonView::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling during a touch drops the highlight at once; touchesEnded checks the flag again, so
    // that touch runs nothing.
    if (!enabled)
        highlighted_ = false;
    setNeedsDisplay();
}

void BarButtonView::tap() {
    if (!enabled_)
        return;
    // Locking the weak pointer gives null, not an exception, when no shared_ptr owns the view. The
    // handler is copied next so that it may replace onTap while running.
    auto keep = weak_from_this().lock();  // the handler may take the button off the bar
    auto handler = onTap;
    if (handler)
        handler();
}

Size BarButtonView::sizeThatFits(Size) const {
    double width = 0;
    if (image_) {
        width = image_->size().width + 2 * kImagePadding;
    } else {
        width =
            sizeWithFont(title_, titleFont(), {}, LineBreakMode::Clip, 1).width + 2 * kTitlePadding;
    }
    if (shape_ == BarButtonShape::Back)
        width += kBackPoint;
    // The height doubles as the least width. A title 20 wide gives 40, or 48 for the back shape;
    // an image 10 wide gives 26, raised to 30; anything beyond 160 is cut to that.
    return {std::clamp(width, kHeight, kMaxWidth), kHeight};
}

void BarButtonView::describe(Dictionary& into) const {
    View::describe(into);
    into.set("text", title_);
    if (image_)
        into.set("image", image_->sourceName());
}

bool BarButtonView::touchInside(const Touches& touches) const {
    if (touches.empty())
        return false;
    // A little slack around the button, as fingers are wide.
    return bounds().insetBy(-20, -20).contains(touches.front()->locationInView(this));
}

void BarButtonView::touchesBegan(const Touches&, const Event&) {
    if (!enabled_)
        return;
    highlighted_ = true;
    setNeedsDisplay();
}

void BarButtonView::touchesMoved(const Touches& touches, const Event&) {
    bool inside = enabled_ && touchInside(touches);
    // Sliding out and back in switches the highlight off and on, with a redraw only when it
    // changes.
    if (inside != highlighted_) {
        highlighted_ = inside;
        setNeedsDisplay();
    }
}

void BarButtonView::touchesEnded(const Touches& touches, const Event&) {
    bool inside = enabled_ && touchInside(touches);
    highlighted_ = false;
    setNeedsDisplay();
    // This comes last, so the handler finds the highlight already cleared.
    if (inside)
        tap();
}

void BarButtonView::touchesCancelled(const Touches&, const Event&) {
    highlighted_ = false;
    setNeedsDisplay();
}

void BarButtonView::drawRect(DrawingContext& context, const Rect&) {
    Rect b = bounds();
    double alpha = enabled_ ? 1.0 : 0.5;
    if (shape_ != BarButtonShape::Plain) {
        // Half a point in, the one-point border falls wholly within the bounds.
        Rect frame = b.insetBy(0.5, 0.5);
        context.save();
        context.beginPath();
        context.addPath(buttonPath(frame, shape_));
        context.clip();
        Color top =
            shape_ == BarButtonShape::Done ? Color::rgba(0.35, 0.55, 0.95) : Color::white(1, 0.25);
        Color bottom =
            shape_ == BarButtonShape::Done ? Color::rgba(0.15, 0.35, 0.8) : Color::white(0, 0.2);
        if (highlighted_) {
            top = top.withAlpha(std::min(1.0, top.a + 0.3));
            bottom = Color::white(0, 0.45);
        }
        context.drawLinearGradient({0, b.minY()}, {0, b.maxY()}, {{0, top}, {1, bottom}});
        // Restoring lifts the clip, which would otherwise cut off the outer half of the border.
        context.restore();
        context.setStrokeColor(Color::white(0, 0.45 * alpha));
        context.setLineWidth(1);
        context.beginPath();
        context.addPath(buttonPath(frame, shape_));
        context.strokePath();
    }
    // Content is centred in the part right of the back point: in a width of 60 that is 8 to 60,
    // with its middle at 34.
    double textLeft = shape_ == BarButtonShape::Back ? kBackPoint : 0;
    Rect content{b.x() + textLeft, b.y(), b.width() - textLeft, b.height()};
    if (image_) {
        Size s = image_->size();
        Rect dest{std::round(content.midX() - s.width / 2),
                  std::round(content.midY() - s.height / 2), s.width, s.height};
        drawImage(context.native(), *image_, dest, alpha);
        return;
    }
    TextStyle style;
    style.font = titleFont();
    style.color = Color::white(1, alpha);
    style.alignment = TextAlignment::Center;
    style.shadowColor = Color::white(0, 0.5);
    style.shadowOffset = {0, -1};
    drawText(context.native(), title_, content.insetBy(4, 0), style);
}

}  // namespace platform
