#pragma once
// A popover: a content controller's view shown in a small floating panel that points with an
// arrow at the view it was presented from, as the phone platform's popover controller.
//
// The panel is drawn in the tint colour: a heading with the content controller's title (none
// when the title is empty), the content view below it at the content size, and the arrow on
// the side that faces the presenting view (PopoverPlacement.h picks the side among the
// permitted ones and keeps the panel inside the window). While it is shown, a tap anywhere
// outside the panel dismisses it, animated; the panel itself and its content take their
// touches as usual.
//
// The panel lives in the presenting view's window, in front of everything there. The content
// controller gets its appearance calls when the panel comes and goes. Destroying a shown
// popover takes its panel away at once. Main thread only.

#include <functional>
#include <memory>

#include "platform/foundation/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/widgets/PopoverPlacement.h"

namespace platform {

class View;
class ViewController;
class Window;
class PopoverView;

class PopoverController : public std::enable_shared_from_this<PopoverController> {
  public:
    static constexpr double kAnimationSeconds = 0.2;
    static constexpr double kHeadingHeight = 36;
    static constexpr double kBorder = 8;  // the tinted frame around the content

    explicit PopoverController(std::shared_ptr<ViewController> content);
    virtual ~PopoverController();
    PopoverController(const PopoverController&) = delete;
    PopoverController& operator=(const PopoverController&) = delete;

    const std::shared_ptr<ViewController>& contentViewController() const { return content_; }

    // The content view's size (not counting heading and frame); zero: the content view's own.
    Size popoverContentSize() const { return contentSize_; }
    void setPopoverContentSize(Size size);
    const Color& tintColor() const { return tint_; }
    void setTintColor(const Color& tint);
    // The component's own dark tint.
    static Color darkTintColor();

    // Shows the panel pointing at `view` (at `rect`, in `view`'s bounds space), with the arrow
    // on one of the permitted sides. Nothing when `view` is not in a window or the popover is
    // already shown.
    void presentPopoverFromView(const std::shared_ptr<View>& view, PopoverArrowDirection permitted,
                                bool animated);
    void presentPopoverFromRect(const Rect& rect, const std::shared_ptr<View>& view,
                                PopoverArrowDirection permitted, bool animated);
    // Takes the panel away (fading out when animated). Nothing when it is not shown.
    void dismissPopoverAnimated(bool animated);

    bool isPopoverVisible() const { return visible_; }
    // The side chosen at the last presentation (Unknown before).
    PopoverArrowDirection popoverArrowDirection() const { return placement_.arrowDirection; }
    // The panel (body and arrow, in the window's space) while shown; null otherwise.
    const std::shared_ptr<PopoverView>& popoverView() const { return panel_; }
    const PopoverPlacement& placement() const { return placement_; }

  private:
    void takeDown();

    std::shared_ptr<ViewController> content_;
    Size contentSize_;
    Color tint_;
    bool visible_ = false;
    PopoverPlacement placement_;
    std::shared_ptr<View> catcher_;  // the window-sized view that takes taps outside
    std::shared_ptr<PopoverView> panel_;
};

}  // namespace platform
