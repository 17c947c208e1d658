/*
 * Draws the popover's body and arrow in the tint colour and carries its heading label. The
 * constructor turns the placement's window coordinates into the view's own, and layout, touch
 * testing and drawing then all use those two local rectangles. The placement is fixed for the life
 * of the view.
 */
#include "platform/widgets/PopoverView.h"

#include "platform/ui/DrawingContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/Path.h"

namespace platform {

PopoverView::PopoverView(const PopoverPlacement& placement, const PopoverMetrics& metrics,
                         Color tint)
    : View(placement.body.unionWith(placement.arrow)),
      direction_(placement.arrowDirection),
      cornerRadius_(metrics.cornerRadius),
      tint_(tint) {
    Rect whole = frame();
    // A body at (50, 153) of 200 x 100 with an arrow at (137, 140) of 26 x 13 gives a frame at
    // (50, 140) of 200 x 113; locally the body starts at (0, 13) and the arrow at (87, 0).
    body_ = placement.body.offsetBy(-whole.x(), -whole.y());
    arrow_ = placement.arrow.offsetBy(-whole.x(), -whole.y());
    setBackgroundColor(Color::clear());
    setOpaque(false);
}

void PopoverView::setHeading(const std::string& title, double height) {
    // The label is made once; a later call only changes its text and frame.
    if (!heading_) {
        heading_ = std::make_shared<Label>();
        heading_->setBackgroundColor(Color::clear());
        heading_->setTextColor(Color::whiteColor());
        heading_->setFont(Font::boldSystemFontOfSize(17));
        heading_->setTextAlignment(TextAlignment::Center);
        addSubview(heading_);
    }
    heading_->setText(title);
    heading_->setFrame(
        Rect(body_.x() + cornerRadius_, body_.y(), body_.width() - 2 * cornerRadius_, height));
}

bool PopoverView::pointInside(Point point, const Event*) const {
    // The frame also covers the empty strips beside the arrow. Touches there count as outside the
    // panel.
    return body_.contains(point) || arrow_.contains(point);
}

void PopoverView::drawRect(DrawingContext& context, const Rect&) {
    context.setFillColor(tint_);
    context.beginPath();
    context.addPath(Path::roundedRect(body_, cornerRadius_));
    context.fillPath();
    const Rect& a = arrow_;
    context.beginPath();
    switch (direction_) {
        case PopoverArrowDirection::Up:  // tip on top, base on the body's top edge
            context.moveTo({a.midX(), a.minY()});
            // The base reaches one point into the body, here and on the other sides, so no gap
            // shows where the two shapes meet.
            context.lineTo({a.maxX(), a.maxY() + 1});
            context.lineTo({a.minX(), a.maxY() + 1});
            break;
        case PopoverArrowDirection::Down:
            context.moveTo({a.midX(), a.maxY()});
            context.lineTo({a.minX(), a.minY() - 1});
            context.lineTo({a.maxX(), a.minY() - 1});
            break;
        case PopoverArrowDirection::Left:
            context.moveTo({a.minX(), a.midY()});
            context.lineTo({a.maxX() + 1, a.minY()});
            context.lineTo({a.maxX() + 1, a.maxY()});
            break;
        case PopoverArrowDirection::Right:
            context.moveTo({a.maxX(), a.midY()});
            context.lineTo({a.minX() - 1, a.maxY()});
            context.lineTo({a.minX() - 1, a.minY()});
            break;
        default:
            // With no single direction, only the body filled above is drawn.
            return;
    }
    context.closePath();
    context.fillPath();
}

}  // namespace platform
