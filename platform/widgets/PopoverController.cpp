/*
 * Runs a popover from presentation to removal: it measures the content, asks placePopover for a
 * position, builds the panel and puts it in the window over a view that catches taps. visible_
 * turns false as soon as a dismissal starts, while panel_ lives on until takeDown, so a panel that
 * is not visible is one fading out. Animation completions hold weak pointers and compare panels,
 * so a late one cannot disturb a newer presentation. The controller must be owned by a shared_ptr,
 * since dismissal calls shared_from_this.
 */
#include "platform/widgets/PopoverController.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/widgets/PopoverView.h"

namespace platform {

namespace {

// Covers the window behind the panel; a tap on it (anywhere outside the panel) dismisses.
class PopoverDismissView final : public View {
  public:
    // The pointer back is weak because the controller owns this view; a strong one would keep both
    // alive in a cycle.
    PopoverDismissView(const Rect& frame, std::weak_ptr<PopoverController> popover)
        : View(frame), popover_(std::move(popover)) {
        setBackgroundColor(Color::clear());
        setOpaque(false);
        setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    }

    // Only a touch that ends dismisses; one that is cancelled leaves the popover up.
    void touchesBegan(const Touches&, const Event&) override {}
    void touchesMoved(const Touches&, const Event&) override {}
    void touchesCancelled(const Touches&, const Event&) override {}
    void touchesEnded(const Touches&, const Event&) override {
        auto keep = shared_from_this();  // dismissing lets go of this view
        if (auto popover = popover_.lock())
            popover->dismissPopoverAnimated(true);
    }

  private:
    std::weak_ptr<PopoverController> popover_;
};

}  // namespace

Color PopoverController::darkTintColor() {
    return Color::rgba(0.09, 0.10, 0.13, 0.96);
}

PopoverController::PopoverController(std::shared_ptr<ViewController> content)
    : content_(std::move(content)), tint_(darkTintColor()) {}

// Works on the views directly. A completion still pending finds its weak pointer expired and does
// nothing.
PopoverController::~PopoverController() {
    if (catcher_)
        catcher_->removeFromSuperview();
    if (panel_)
        panel_->removeFromSuperview();
}

// Read at the next presentation; a panel already shown keeps its size.
void PopoverController::setPopoverContentSize(Size size) {
    contentSize_ = size;
}

void PopoverController::setTintColor(const Color& tint) {
    tint_ = tint;
}

void PopoverController::presentPopoverFromView(const std::shared_ptr<View>& view,
                                               PopoverArrowDirection permitted, bool animated) {
    if (view)
        presentPopoverFromRect(view->bounds(), view, permitted, animated);
}

void PopoverController::presentPopoverFromRect(const Rect& rect, const std::shared_ptr<View>& view,
                                               PopoverArrowDirection permitted, bool animated) {
    if (!view || !content_ || visible_)
        return;
    std::shared_ptr<Window> window = view->window();
    if (!window)
        return;
    // Must come before panel_ is replaced, or the old panel would stay in the window, and before
    // the new appearance begins, so that the old disappearance has ended.
    takeDown();  // a fade-out still under way ends now

    Rect anchor = view->convertRectTo(rect, window.get());
    Rect area = window->bounds();
    if (!Application::shared().isStatusBarHidden()) {
        // The bar's bottom is moved into the window's space. With a bar 20 high and a window 480
        // high at y 0, the area becomes y 20, height 460; a bar that ends above the window changes
        // nothing.
        double barBottom = Application::shared().statusBarFrame().maxY() - window->frame().y();
        if (barBottom > area.minY())
            area = Rect(area.x(), barBottom, area.width(), area.maxY() - barBottom);
    }

    const std::shared_ptr<View>& contentView = content_->view();
    Size size = contentSize_;
    // One missing dimension is enough to drop the set size; the two sources are not mixed.
    if (size.width <= 0 || size.height <= 0)
        size = contentView->frame().size;
    const std::string& title = content_->title();
    double heading = title.empty() ? kBorder : kHeadingHeight;
    // Content of 200 x 100 gives a body of 216 x 144 with a title (100 + 36 + 8), or 216 x 116
    // without one.
    Size bodySize{size.width + 2 * kBorder, size.height + heading + kBorder};

    PopoverMetrics metrics;
    placement_ = placePopover(anchor, bodySize, permitted, area, metrics);
    panel_ = std::make_shared<PopoverView>(placement_, metrics, tint_);
    if (!title.empty())
        panel_->setHeading(title, heading);
    const Rect& body = panel_->bodyRect();
    contentView->setAutoresizingMask(AutoresizingMask::None);
    // Measured from the placed body, which may be smaller than asked for. A 216 x 144 body cut to
    // height 100 leaves the content 200 x 56; the max keeps a very small body from giving a
    // negative size.
    contentView->setFrame(Rect(body.x() + kBorder, body.y() + heading,
                               std::max(0.0, body.width() - 2 * kBorder),
                               std::max(0.0, body.height() - heading - kBorder)));
    contentView->setClipsToBounds(true);
    panel_->addSubview(contentView);

    catcher_ = std::make_shared<PopoverDismissView>(window->bounds(), weak_from_this());
    // The catcher goes in before the panel, so the panel lies in front and gets its own touches.
    window->addSubview(catcher_);
    window->addSubview(panel_);
    visible_ = true;

    content_->beginAppearanceTransition(true, animated);
    std::weak_ptr<PopoverController> weak = weak_from_this();
    std::weak_ptr<PopoverView> shown = panel_;
    // Ends the appearance only if the same panel is still up. After a dismissal during the
    // fade-in, dismissPopoverAnimated has already ended it.
    auto appeared = [weak, shown](bool) {
        auto self = weak.lock();
        if (self && self->panel_ == shown.lock() && self->visible_)
            self->content_->endAppearanceTransition();
    };
    if (animated) {
        panel_->setAlpha(0);
        View::animate(
            kAnimationSeconds, [panel = panel_] { panel->setAlpha(1); }, appeared);
    } else {
        appeared(true);
    }
}

void PopoverController::dismissPopoverAnimated(bool animated) {
    if (!visible_)
        return;
    // Cleared before the content is told, so a dismissal made from within those calls returns at
    // the check above.
    visible_ = false;
    // Keeps the controller alive to the end of this method, even if a call to the content drops
    // its last outside owner.
    auto keep = shared_from_this();
    // The content may still be appearing: end that first so the disappearance is one change.
    if (content_->appearanceState() == AppearanceState::Appearing)
        content_->endAppearanceTransition();
    content_->beginAppearanceTransition(false, animated);
    // The catcher stays until the panel has gone, so taps during the fade reach nothing behind.
    std::weak_ptr<PopoverController> weak = weak_from_this();
    std::weak_ptr<PopoverView> leaving = panel_;
    // If the popover was presented again during the fade, it is visible or has another panel, and
    // this older completion must leave it alone.
    auto gone = [weak, leaving](bool) {
        auto self = weak.lock();
        if (!self || self->visible_ || self->panel_ != leaving.lock())
            return;
        self->takeDown();
    };
    if (animated)
        View::animate(
            kAnimationSeconds, [panel = panel_] { panel->setAlpha(0); }, gone);
    else
        gone(true);
}

void PopoverController::takeDown() {
    // Noted before the reset, because the content is told last, when both views are already gone.
    // A second call finds no panel and ends nothing.
    bool wasShowing = panel_ != nullptr;
    if (catcher_)
        catcher_->removeFromSuperview();
    if (panel_)
        panel_->removeFromSuperview();
    catcher_.reset();
    panel_.reset();
    if (wasShowing && content_->appearanceState() == AppearanceState::Disappearing)
        content_->endAppearanceTransition();
}

}  // namespace platform
