#pragma once
// The panel of a popover: a rounded body and an arrow drawn in the tint colour, holding the
// heading label and the content view. Its frame covers body and arrow together.

#include <memory>

#include "platform/ui/View.h"
#include "platform/widgets/PopoverPlacement.h"

namespace platform {

class Label;

class PopoverView : public View {
  public:
    PopoverView(const PopoverPlacement& placement, const PopoverMetrics& metrics, Color tint);

    // The body and the arrow in this view's bounds space.
    const Rect& bodyRect() const { return body_; }
    const Rect& arrowRect() const { return arrow_; }
    PopoverArrowDirection arrowDirection() const { return direction_; }
    const Color& tintColor() const { return tint_; }

    // The heading; null until set.
    const std::shared_ptr<Label>& headingLabel() const { return heading_; }
    void setHeading(const std::string& title, double height);

    // A touch inside the frame but outside body and arrow misses the panel.
    bool pointInside(Point point, const Event* event = nullptr) const override;

  protected:
    void drawRect(DrawingContext& context, const Rect& rect) override;

  private:
    Rect body_;
    Rect arrow_;
    PopoverArrowDirection direction_;
    double cornerRadius_;
    Color tint_;
    std::shared_ptr<Label> heading_;
};

}  // namespace platform
