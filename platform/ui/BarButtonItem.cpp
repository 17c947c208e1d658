/*
 * Keeps what a bar item shows and does, and turns it into a view when a bar first asks for one.
 * Values set before then just wait in the item; after that the setters for title, image, style and
 * enabled state push them to the drawn button. A tap travels back from the button to sendAction,
 * which runs the stored action.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/BarButtonView.h"

namespace platform {

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto item = std::make_shared<BarButtonItem>();
    item->customView_ = std::move(view);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, BarButtonItemStyle style,
                                                        Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->title_ = std::move(title);
    item->style_ = style;
    item->action_ = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(ImagePtr image, BarButtonItemStyle style,
                                                        Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->image_ = std::move(image);
    item->style_ = style;
    item->action_ = std::move(action);
    return item;
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
    customView_ = std::move(view);
}

void BarButtonItem::setTitle(std::string title) {
    title_ = std::move(title);
    refreshButton();
}

void BarButtonItem::setImage(ImagePtr image) {
    image_ = std::move(image);
    refreshButton();
}

void BarButtonItem::setStyle(BarButtonItemStyle style) {
    style_ = style;
    refreshButton();
}

void BarButtonItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    refreshButton();
}

void BarButtonItem::sendAction() {
    if (!enabled_)
        return;
    // shared_from_this needs the item to be owned by a shared_ptr, as the factories make it;
    // otherwise it throws.
    auto keep = shared_from_this();  // the action may drop the item
    // A copy runs, so an action that calls setAction does not destroy the function being executed.
    auto action = action_;
    if (action)
        action();
}

std::shared_ptr<View> BarButtonItem::view() {
    if (customView_)
        return customView_;
    if (!button_) {
        button_ = std::make_shared<BarButtonView>();
        // The item owns the button and the button owns this closure, so a strong pointer here
        // would form a cycle and neither would be freed.
        std::weak_ptr<BarButtonItem> weak = weak_from_this();
        button_->onTap = [weak] {
            if (auto item = weak.lock())
                item->sendAction();
        };
        refreshButton();
    }
    return button_;
}

void BarButtonItem::refreshButton() {
    if (!button_)
        return;
    button_->setTitle(title_);
    button_->setImage(image_);
    button_->setEnabled(enabled_);
    // On a navigation bar a plain item is drawn bordered too, as the platform draws it.
    button_->setShape(style_ == BarButtonItemStyle::Done ? BarButtonShape::Done
                                                         : BarButtonShape::Bordered);
    Rect f = button_->frame();
    // Sizing comes after the title and image are set, because sizeThatFits measures them. The
    // origin is kept, and the superview is asked for a new layout as the width may differ.
    button_->setFrame({f.origin, button_->sizeThatFits({})});
    if (auto bar = button_->superview())
        bar->setNeedsLayout();
}

}  // namespace platform
