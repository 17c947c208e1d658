/*
 * Shows the top of a stack of navigation items as a left view, a title and a right view over a
 * drawn background. Changes to the stack go through setItems, which updates the items' links back
 * to the bar and then calls reloadItemViews to swap the hosted subviews, place them and ask for a
 * redraw. An item that changes reports through itemDidChange and takes the same path. Placement
 * and title drawing both use the frame methods, so the drawn text keeps clear of the views beside
 * it.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/BarButtonView.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/ImageDrawing.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextDrawing.h"

namespace platform {

namespace {

// Linear per component, alpha included: t 0 gives `a`, t 1 gives `b`.
Color mix(const Color& a, const Color& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

NavigationBar::NavigationBar()
    : NavigationBar(Rect{0, 0, Screen::main().bounds().width(), kHeight}) {}

NavigationBar::NavigationBar(const Rect& frame) : View(frame) {
    // Keeps the bar at the top edge and stretches it sideways when its superview is resized.
    setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    setOpaque(true);
}

NavigationBar::~NavigationBar() {
    // Weak references to this bar have already expired when its destructor runs as the last owner
    // lets go, hence the expired() test. An item that another bar has adopted keeps its link.
    for (auto& item : items_) {
        if (item->bar_.expired() || item->bar_.lock().get() == this)
            item->bar_.reset();
    }
}

void NavigationBar::setBarStyle(BarStyle style) {
    barStyle_ = style;
    setNeedsDisplay();
}

void NavigationBar::setTintColor(const Color& color) {
    tint_ = color;
    setNeedsDisplay();
}

// Metrics other than Default select the landscape image.
ImagePtr NavigationBar::backgroundImage(BarMetrics metrics) const {
    return metrics == BarMetrics::Default ? background_ : landscapeBackground_;
}

void NavigationBar::setBackgroundImage(ImagePtr image, BarMetrics metrics) {
    (metrics == BarMetrics::Default ? background_ : landscapeBackground_) = std::move(image);
    setNeedsDisplay();
}

void NavigationBar::setTitleFont(const Font& font) {
    titleFont_ = font;
    setNeedsDisplay();
}

void NavigationBar::setTitleColor(const Color& color) {
    titleColor_ = color;
    setNeedsDisplay();
}

// --- items ------------------------------------------------------------------------------

void NavigationBar::adopt(const std::shared_ptr<NavigationItem>& item) {
    // The link stays empty if no shared_ptr owns the bar, since there is then nothing for
    // weak_from_this() to lock.
    item->bar_ = std::static_pointer_cast<NavigationBar>(weak_from_this().lock());
}

// Clears the link only if it still points here, so an item already adopted by another bar is not
// cut off from it.
void NavigationBar::release(const std::shared_ptr<NavigationItem>& item) {
    if (item->bar_.lock().get() == this)
        item->bar_.reset();
}

// Nulls are dropped first, as the code below dereferences each item. Items missing from the new
// list are released while items_ still holds the old one; those kept are simply adopted again. The
// animation flag is ignored: the views change at once.
void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool) {
    std::erase(items, nullptr);
    for (auto& old : items_) {
        if (std::find(items.begin(), items.end(), old) == items.end())
            release(old);
    }
    items_ = std::move(items);
    for (auto& item : items_)
        adopt(item);
    reloadItemViews();
}

void NavigationBar::pushNavigationItem(std::shared_ptr<NavigationItem> item, bool animated) {
    if (!item)
        return;
    // Works on a copy because setItems compares the new list with items_ to find what to release.
    auto items = items_;
    items.push_back(std::move(item));
    setItems(std::move(items), animated);
}

std::shared_ptr<NavigationItem> NavigationBar::popNavigationItem(bool animated) {
    if (items_.empty())
        return nullptr;
    auto items = items_;
    auto top = items.back();
    items.pop_back();
    setItems(std::move(items), animated);
    return top;
}

std::shared_ptr<NavigationItem> NavigationBar::topItem() const {
    return items_.empty() ? nullptr : items_.back();
}

std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

// backButton_ is kept for reuse once made, so its existence does not mean it is showing. The
// conditions here match those in reloadItemViews that prepare it.
std::shared_ptr<BarButtonView> NavigationBar::backButton() const {
    auto top = topItem();
    if (!top || top->leftBarButtonItem() || top->hidesBackButton() || !backItem())
        return nullptr;
    return backButton_;
}

void NavigationBar::itemDidChange(NavigationItem& item) {
    auto top = topItem();
    auto back = backItem();
    // The item below the top counts too, because the back button takes its title from it.
    if ((top && top.get() == &item) || (back && back.get() == &item))
        reloadItemViews();
}

std::shared_ptr<View> NavigationBar::leftView() const {
    auto top = topItem();
    if (!top)
        return nullptr;
    // An item's own left button takes the place of the back button.
    if (auto& left = top->leftBarButtonItem())
        return left->view();
    return backButton();
}

std::shared_ptr<View> NavigationBar::rightView() const {
    auto top = topItem();
    if (!top || !top->rightBarButtonItem())
        return nullptr;
    return top->rightBarButtonItem()->view();
}

std::shared_ptr<View> NavigationBar::titleViewShown() const {
    auto top = topItem();
    return top ? top->titleView() : nullptr;
}

// Prepares the back button first, since leftView() below hands it out. It then compares the views
// wanted now with those placed before, so a view that stays is neither removed nor added again.
void NavigationBar::reloadItemViews() {
    auto top = topItem();
    auto back = backItem();
    if (top && back && !top->leftBarButtonItem() && !top->hidesBackButton()) {
        if (!backButton_) {
            backButton_ = std::make_shared<BarButtonView>();
            backButton_->setShape(BarButtonShape::Back);
            // The bar owns the button and the button owns this callback, so a strong reference
            // would form a cycle and keep both alive.
            std::weak_ptr<View> weak = weak_from_this();
            backButton_->onTap = [weak] {
                auto self = std::static_pointer_cast<NavigationBar>(weak.lock());
                if (!self)
                    return;
                // The copy keeps the function alive if the handler replaces onBack while it runs;
                // `self` keeps the bar alive for the same time.
                auto handler = self->onBack;
                if (handler)
                    handler();
            };
        }
        // A back item set on the previous item replaces that item's title even when its own title
        // is empty, in which case the button reads "Back".
        std::string title =
            back->backBarButtonItem() ? back->backBarButtonItem()->title() : back->title();
        backButton_->setTitle(title.empty() ? "Back" : title);
        // Only the size is settled here, from the new title; placeItemViews sets the origin.
        Rect f = backButton_->frame();
        backButton_->setFrame({f.origin, backButton_->sizeThatFits({})});
    }
    std::vector<std::shared_ptr<View>> wanted;
    for (auto view : {leftView(), titleViewShown(), rightView()}) {
        // Skips a view that fills two roles, so it is listed and added once.
        if (view && std::find(wanted.begin(), wanted.end(), view) == wanted.end())
            wanted.push_back(view);
    }
    // A view that has since moved to another superview is left alone.
    for (auto& old : placed_) {
        if (std::find(wanted.begin(), wanted.end(), old) == wanted.end() &&
            old->superviewPointer() == this)
            old->removeFromSuperview();
    }
    for (auto& view : wanted) {
        if (view->superviewPointer() != this)
            addSubview(view);
    }
    placed_ = std::move(wanted);
    placeItemViews();
    setNeedsDisplay();
}

// --- geometry ---------------------------------------------------------------------------

Size NavigationBar::sizeThatFits(Size size) const {
    // A width of zero or less stands for the bar's present width; the height asked for is ignored.
    return {size.width > 0 ? size.width : bounds().width(), kHeight};
}

namespace {

// Rounds y to a whole point: a 30-point view in a 44-point bar gets y 7, and a 31-point one gets
// 6.5 rounded to 7.
Rect centredVertically(double x, Size size, double barHeight) {
    return {x, std::round((barHeight - size.height) / 2), size.width, size.height};
}

}  // namespace

Rect NavigationBar::leftItemFrame() const {
    auto view = leftView();
    if (!view)
        return {};
    return centredVertically(kItemMargin, view->frame().size, bounds().height());
}

Rect NavigationBar::rightItemFrame() const {
    auto view = rightView();
    if (!view)
        return {};
    Size s = view->frame().size;
    // In a 320-point bar a 50-point view gets x 320 - 5 - 50 = 265.
    return centredVertically(bounds().width() - kItemMargin - s.width, s, bounds().height());
}

Rect NavigationBar::titleFrame() const {
    auto top = topItem();
    Rect b = bounds();
    if (!top)
        return {};
    // A title view keeps its own size and is centred without regard to the side views.
    if (auto& view = top->titleView()) {
        Size s = view->frame().size;
        return centredVertically(std::round((b.width() - s.width) / 2), s, b.height());
    }
    if (top->title().empty())
        return {};
    // Centres the text in the bar, then shifts it off the side views if needed. In a 320-point bar
    // with a left view ending at 65 and none at the right, minX is 70 and maxX 315. A 200-point
    // title would be centred at x 60, so it moves to 70.
    double minX = kItemMargin, maxX = b.width() - kItemMargin;
    if (leftView())
        minX = leftItemFrame().maxX() + kItemMargin;
    if (rightView())
        maxX = rightItemFrame().minX() - kItemMargin;
    double available = std::max(0.0, maxX - minX);
    Size text = sizeWithFont(top->title(), titleFont_, {}, LineBreakMode::Clip, 1);
    double width = std::min(text.width, available);
    double x = std::round((b.width() - width) / 2);
    // The inner max keeps the upper bound from falling below minX, which std::clamp requires, even
    // when the side views leave no room and the width is 0.
    x = std::clamp(x, minX, std::max(minX, maxX - width));
    return centredVertically(x, {width, titleFont_.lineHeight()}, b.height());
}

// Moves the views without resizing them, since the frame methods take each size from the view's
// current frame.
void NavigationBar::placeItemViews() {
    if (auto view = leftView())
        view->setFrame(leftItemFrame());
    if (auto view = rightView())
        view->setFrame(rightItemFrame());
    if (auto view = titleViewShown())
        view->setFrame(titleFrame());
}

void NavigationBar::layoutSubviews() {
    placeItemViews();
    // The title is drawn between the item views just placed.
    setNeedsDisplay();
}

// --- drawing ----------------------------------------------------------------------------

void NavigationBar::drawRect(DrawingContext& context, const Rect&) {
    // The background is chosen in order: image, tint, then bar style. The title is drawn over
    // whichever was used.
    Rect b = bounds();
    if (background_) {
        drawImage(context.native(), *background_, b);
    } else {
        Color top, bottom;
        if (!tint_.isClear()) {
            // A tint component of 0.5 becomes 0.675 at the top and 0.45 at the bottom.
            top = mix(tint_, Color::whiteColor(), 0.35);
            bottom = mix(tint_, Color::black(), 0.1);
        } else if (barStyle_ == BarStyle::Default) {
            top = Color::rgba(0.69, 0.74, 0.80);
            bottom = Color::rgba(0.43, 0.52, 0.64);
        } else {
            top = Color::white(0.32);
            bottom = Color::white(0.0);
        }
        // Applies to a tinted gradient as well as to the black one.
        if (barStyle_ == BarStyle::BlackTranslucent) {
            top = top.withAlpha(0.7);
            bottom = bottom.withAlpha(0.7);
        }
        // The saved state confines the clip to the gradient.
        context.save();
        context.clipToRect(b);
        context.drawLinearGradient({0, b.minY()}, {0, b.maxY()}, {{0, top}, {1, bottom}});
        context.restore();
        context.setFillColor(Color::white(0, 0.45));
        // A dark line on the bar's last point, y 43 to 44 at the standard height; a background
        // image gets none.
        context.fillRect({b.minX(), b.maxY() - 1, b.width(), 1});
    }
    auto top = topItem();
    if (!top || top->titleView() || top->title().empty())
        return;
    TextStyle style;
    style.font = titleFont_;
    style.color = titleColor_;
    style.alignment = TextAlignment::Center;
    style.lineBreakMode = LineBreakMode::TruncateTail;
    style.shadowColor = Color::white(0, 0.5);
    style.shadowOffset = {0, -1};
    // Takes the horizontal extent from titleFrame() but the full bar height. A title wider than
    // the room left for it is cut with an ellipsis at its tail.
    Rect frame = titleFrame();
    drawText(context.native(), top->title(), {frame.x(), 0, frame.width(), b.height()}, style);
}

}  // namespace platform
