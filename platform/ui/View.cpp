/*
 * Builds the view tree on top of a parallel layer tree: each view owns one layer, which stores its
 * geometry and appearance, and subviews_ runs from back to front in the order of the sublayers.
 * Insertions and reorderings go through attach, which keeps both trees in step and sends the move
 * hooks. A size change resizes the subviews by their masks at once and only flags layout, which
 * layoutIfNeeded runs later from parent to child. Hit testing searches from the front, and touches
 * a view does not handle climb to its superview.
 */
#include "platform/ui/View.h"

#include <algorithm>

#include "platform/foundation/Value.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
constexpr std::size_t npos = static_cast<std::size_t>(-1);
}

View::View() : View(Rect{}) {}

View::View(const Rect& frame) : layer_(Layer::create()) {
    layer_->setDelegate(this);
    // The delegate is already set here, so animation is switched off to let the view start at its
    // frame instead of moving there.
    performWithoutAnimation([&] { layer_->setFrame(frame); });
}

// The layer and the subviews are shared and can outlive this view. Their plain pointers back to it
// are cleared, or they would dangle.
View::~View() {
    layer_->setDelegate(nullptr);
    for (auto& sub : subviews_) {
        sub->superview_ = nullptr;
        sub->layer_->removeFromSuperlayer();
    }
}

// --- geometry and appearance ------------------------------------------------------------

Rect View::frame() const {
    return layer_->frame();
}

void View::setFrame(const Rect& frame) {
    // Sizes are compared in bounds, the space subviews are laid out in, so a change of origin
    // alone causes no autoresizing or layout.
    Size old = bounds().size;
    layer_->setFrame(frame);
    if (bounds().size != old)
        sizeDidChange(old);
}

void View::setBounds(const Rect& bounds) {
    Size old = this->bounds().size;
    layer_->setBounds(bounds);
    if (this->bounds().size != old)
        sizeDidChange(old);
}

void View::setCenter(Point center) {
    layer_->setPosition(center);
}
void View::setTransform(const AffineTransform& transform) {
    layer_->setAffineTransform(transform);
}
void View::setAlpha(double alpha) {
    layer_->setOpacity(alpha);
}
void View::setHidden(bool hidden) {
    layer_->setHidden(hidden);
}
void View::setBackgroundColor(const Color& color) {
    layer_->setBackgroundColor(color);
}
void View::setBackgroundPatternImage(ImagePtr image) {
    layer_->setBackgroundPattern(std::move(image));
}
void View::setClipsToBounds(bool clips) {
    layer_->setMasksToBounds(clips);
}

void View::setContentMode(ContentMode mode) {
    contentMode_ = mode;
    // Indexed by the numeric value of the mode, so the entries must stay in the order of the
    // ContentMode enumeration, and a mode added there needs one here.
    static constexpr ContentsGravity gravities[] = {
        ContentsGravity::Resize,
        ContentsGravity::ResizeAspect,
        ContentsGravity::ResizeAspectFill,
        ContentsGravity::Resize,
        ContentsGravity::Center,
        ContentsGravity::Top,
        ContentsGravity::Bottom,
        ContentsGravity::Left,
        ContentsGravity::Right,
        ContentsGravity::TopLeft,
        ContentsGravity::TopRight,
        ContentsGravity::BottomLeft,
        ContentsGravity::BottomRight,
    };
    layer_->setContentsGravity(gravities[static_cast<int>(mode)]);
}

void View::setContentStretch(const Rect& unitRect) {
    if (unitRect == layer_->contentsCenter())
        return;
    layer_->setContentsCenter(unitRect);
    // Views that draw their image themselves stretch it by this rectangle.
    setNeedsDisplay();
}

// Subviews are autoresized first; layoutSubviews runs in a later pass and can therefore override
// the frames the masks produced.
void View::sizeDidChange(Size oldSize) {
    Size newSize = bounds().size;
    if (autoresizesSubviews_) {
        for (auto& sub : subviews())
            sub->autoresize(oldSize, newSize);
    }
    setNeedsLayout();
    if (contentMode_ == ContentMode::Redraw)
        setNeedsDisplay();
}

namespace {

// One axis of autoresizing: the flexible parts share the change in proportion to their sizes
// (evenly when those are all zero).
void resizeAxis(double& pos, double& len, double oldTotal, double newTotal, bool flexMin,
                bool flexLen, bool flexMax) {
    int count = int(flexMin) + int(flexLen) + int(flexMax);
    if (count == 0)
        return;
    double delta = newTotal - oldTotal;
    // Negative parts count as zero, so a view that overhangs its superview does not distort the
    // shares. For pos 20 and len 60 in a total of 100 that grows to 200, with both margins
    // flexible, the parts are 20 and 20 and delta is 100: each margin gains 50, so pos becomes 70,
    // len stays 60 and 70 remains behind it.
    double minPart = std::max(pos, 0.0), lenPart = std::max(len, 0.0);
    double maxPart = std::max(oldTotal - pos - len, 0.0);
    double sum = (flexMin ? minPart : 0) + (flexLen ? lenPart : 0) + (flexMax ? maxPart : 0);
    auto share = [&](bool flex, double part) {
        if (!flex)
            return 0.0;
        // Guards the division. When an empty view at 0 has a flexible length and far margin in a
        // superview growing from 0 to 100, each of the two gets 50.
        return sum > 0 ? delta * part / sum : delta / count;
    };
    double newPos = pos + share(flexMin, minPart);
    double newLen = len + share(flexLen, lenPart);
    pos = newPos;
    // A superview can shrink by more than the length can give: 60 with a delta of -80 and only the
    // length flexible would end at -20.
    len = std::max(newLen, 0.0);
}

}  // namespace

void View::autoresize(Size oldSuperSize, Size newSuperSize) {
    if (autoresizingMask_ == AutoresizingMask::None)
        return;
    using M = AutoresizingMask;
    Rect f = frame();
    double x = f.x(), w = f.width(), y = f.y(), h = f.height();
    resizeAxis(x, w, oldSuperSize.width, newSuperSize.width,
               hasFlag(autoresizingMask_, M::FlexibleLeftMargin),
               hasFlag(autoresizingMask_, M::FlexibleWidth),
               hasFlag(autoresizingMask_, M::FlexibleRightMargin));
    resizeAxis(y, h, oldSuperSize.height, newSuperSize.height,
               hasFlag(autoresizingMask_, M::FlexibleTopMargin),
               hasFlag(autoresizingMask_, M::FlexibleHeight),
               hasFlag(autoresizingMask_, M::FlexibleBottomMargin));
    // When the size changes, setFrame calls sizeDidChange on this view, which carries the
    // autoresizing on to its own subviews.
    setFrame({x, y, w, h});
}

// --- hierarchy --------------------------------------------------------------------------

std::shared_ptr<View> View::superview() const {
    // The link upwards is a plain pointer, since the parent owns the child and a shared one would
    // form a cycle. A parent not held by a shared_ptr comes back as null.
    return superview_ ? superview_->weak_from_this().lock() : nullptr;
}

// The search starts at the view itself, so a window is its own window.
Window* View::windowPointer() const {
    for (const View* v = this; v; v = v->superview_) {
        if (auto* w = dynamic_cast<const Window*>(v))
            return const_cast<Window*>(w);
    }
    return nullptr;
}

std::shared_ptr<Window> View::window() const {
    Window* w = windowPointer();
    return w ? std::static_pointer_cast<Window>(w->weak_from_this().lock()) : nullptr;
}

// A view counts as a descendant of itself.
bool View::isDescendantOfView(const View* view) const {
    for (const View* v = this; v; v = v->superview_) {
        if (v == view)
            return true;
    }
    return false;
}

std::size_t View::indexOf(const View* view) const {
    for (std::size_t i = 0; i < subviews_.size(); ++i) {
        if (subviews_[i].get() == view)
            return i;
    }
    return npos;
}

void View::notifyWillMoveToWindow(Window* newWindow) {
    willMoveToWindow(newWindow);
    for (auto& sub : subviews())
        sub->notifyWillMoveToWindow(newWindow);
}

void View::notifyDidMoveToWindow() {
    didMoveToWindow();
    for (auto& sub : subviews())
        sub->notifyDidMoveToWindow();
}

// Unlinks view and layer without sending hooks or asking for layout; the callers do both around
// it.
void View::detachFromSuperview() {
    View* parent = superview_;
    if (!parent)
        return;
    // The parent's list may hold the last reference, so this one keeps the view alive through the
    // erase.
    auto keep = weak_from_this().lock();
    std::size_t i = parent->indexOf(this);
    superview_ = nullptr;
    layer_->removeFromSuperlayer();
    if (i != npos)
        parent->subviews_.erase(parent->subviews_.begin() + static_cast<std::ptrdiff_t>(i));
}

// Reordering within the same parent sends no hooks. A real move sends the "will" hooks while the
// old links stand, then unlinks, links and sends the "did" hooks.
void View::attach(const std::shared_ptr<View>& view, std::size_t index) {
    // The last test refuses an ancestor of this view, which would close a loop in the tree.
    if (!view || view.get() == this || isDescendantOfView(view.get()))
        return;
    // The argument can refer to an element of subviews_ itself, as when called from
    // bringSubviewToFront, and the erase below would change what it refers to. This copy stays
    // valid.
    auto keep = view;
    // Must run after the view is in subviews_: its layer goes just below that of the next sibling,
    // or on top when there is none.
    auto placeLayer = [this](std::size_t k) {
        const auto& layer = subviews_[k]->layer_;
        if (k + 1 < subviews_.size()) {
            layer_->insertSublayerBelow(layer, subviews_[k + 1]->layer_.get());
        } else {
            layer_->addSublayer(layer);
        }
    };
    if (view->superview_ == this) {
        std::size_t old = indexOf(view.get());
        subviews_.erase(subviews_.begin() + static_cast<std::ptrdiff_t>(old));
        // The index counts positions before the removal, so taking out an earlier element shifts
        // it by one. In [a, b, c], moving a to index 2 inserts at 1 and gives [b, a, c]; index 3
        // inserts at 2 and gives [b, c, a].
        if (old < index && index > 0)
            --index;
        index = std::min(index, subviews_.size());
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
        placeLayer(index);
        setNeedsLayout();
        return;
    }
    // Both windows are read before anything moves. The window hooks are sent only when they
    // differ, so a move within one window reports just the change of superview.
    Window* oldWindow = view->windowPointer();
    Window* newWindow = windowPointer();
    view->willMoveToSuperview(this);
    if (oldWindow != newWindow)
        view->notifyWillMoveToWindow(newWindow);
    if (View* oldParent = view->superview_) {
        oldParent->willRemoveSubview(view.get());
        view->detachFromSuperview();
        oldParent->setNeedsLayout();
    }
    // The hooks above can have changed the list, so the index is limited against its present
    // count. An index past the end means the front.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->superview_ = this;
    placeLayer(index);
    // Views and layers are linked by now, so these hooks see the final tree.
    if (oldWindow != newWindow)
        keep->notifyDidMoveToWindow();
    keep->didMoveToSuperview();
    didAddSubview(keep.get());
    setNeedsLayout();
    keep->setNeedsLayout();
}

void View::addSubview(const std::shared_ptr<View>& view) {
    // For a view that is already a subview this count includes it; attach corrects for that, and
    // the view moves to the front.
    std::size_t end = subviews_.size();
    attach(view, end);
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    attach(view, index);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling) {
    // When the sibling is not a subview here, the view goes to the front.
    std::size_t i = indexOf(sibling);
    if (i == npos)
        return addSubview(view);
    attach(view, i);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling) {
    std::size_t i = indexOf(sibling);
    if (i == npos)
        return addSubview(view);
    attach(view, i + 1);
}

void View::bringSubviewToFront(const View* view) {
    std::size_t i = indexOf(view);
    if (i == npos)
        return;
    attach(subviews_[i], subviews_.size());
}

void View::sendSubviewToBack(const View* view) {
    std::size_t i = indexOf(view);
    if (i == npos)
        return;
    attach(subviews_[i], 0);
}

void View::exchangeSubviews(std::size_t index1, std::size_t index2) {
    if (index1 >= subviews_.size() || index2 >= subviews_.size() || index1 == index2)
        return;
    // The two moves below rely on a standing before b. Swapping 0 and 2 in [a, x, b] gives [b, a,
    // x] and then [b, x, a].
    if (index1 > index2)
        std::swap(index1, index2);
    auto a = subviews_[index1], b = subviews_[index2];
    attach(b, index1);      // b now at index1, a at index1 + 1
    attach(a, index2 + 1);  // the count includes a itself, so index2 + 1 lands at index2
}

void View::removeFromSuperview() {
    View* parent = superview_;
    if (!parent)
        return;
    // The parent may hold the last reference, and the hooks after the detaching still need the
    // view.
    auto keep = weak_from_this().lock();
    Window* oldWindow = windowPointer();
    parent->willRemoveSubview(this);
    willMoveToSuperview(nullptr);
    if (oldWindow)
        notifyWillMoveToWindow(nullptr);
    if (superview_ != parent)
        return;  // a hook moved the view elsewhere
    detachFromSuperview();
    if (oldWindow)
        notifyDidMoveToWindow();
    didMoveToSuperview();
    parent->setNeedsLayout();
}

// Searches depth first, starting with the view itself and taking subviews from back to front; the
// first match wins when tags repeat.
std::shared_ptr<View> View::viewWithTag(int tag) {
    if (tag_ == tag)
        return weak_from_this().lock();
    for (const auto& sub : subviews_) {
        if (auto found = sub->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

void View::willMoveToSuperview(View*) {}
void View::didMoveToSuperview() {}
void View::willMoveToWindow(Window*) {}
void View::didMoveToWindow() {}
void View::didAddSubview(View*) {}
void View::willRemoveSubview(View*) {}

// --- layout -----------------------------------------------------------------------------

void View::setNeedsLayout() {
    needsLayout_ = true;
    Screen::main().setNeedsRedraw();
}

void View::layoutIfNeeded() {
    auto keep = weak_from_this().lock();
    if (needsLayout_) {
        // Cleared before the call, so a setNeedsLayout made during layoutSubviews stays recorded
        // for the next pass.
        needsLayout_ = false;
        layoutSubviews();
    }
    // Subviews come after their parent, whose layout may just have resized and flagged them. They
    // are visited even when this view needed no layout, since one deeper down may.
    for (auto& sub : subviews())
        sub->layoutIfNeeded();
}

void View::layoutSubviews() {}

Size View::sizeThatFits(Size) const {
    return bounds().size;
}

void View::sizeToFit() {
    Rect f = frame();
    setFrame({f.origin, sizeThatFits(bounds().size)});
}

// --- drawing ----------------------------------------------------------------------------

void View::setNeedsDisplay() {
    layer_->setNeedsDisplay();
}
void View::setNeedsDisplayInRect(const Rect&) {
    // The rectangle is ignored and the whole layer is redrawn.
    layer_->setNeedsDisplay();
}

void View::drawRect(DrawingContext&, const Rect&) {}

void View::describe(Dictionary&) const {}

void View::drawLayer(Layer& layer, DrawingContext& context) {
    Rect b = layer.bounds();
    // The clip keeps drawRect inside the bounds, and restoring the context stops its state changes
    // from reaching later drawing.
    context.save();
    context.clipToRect(b);
    drawRect(context, b);
    context.restore();
}

// --- coordinates ------------------------------------------------------------------------

namespace {

// A null target means the view's window, or the root of its tree when it has none.
const View* resolveTarget(const View* self, const View* target) {
    if (target)
        return target;
    if (Window* w = self->windowPointer())
        return w;
    const View* root = self;
    while (root->superviewPointer())
        root = root->superviewPointer();
    return root;
}

}  // namespace

Point View::convertPointTo(Point point, const View* view) const {
    return layer_->convertPointTo(point, resolveTarget(this, view)->layer().get());
}

Point View::convertPointFrom(Point point, const View* view) const {
    return layer_->convertPointFrom(point, resolveTarget(this, view)->layer().get());
}

Rect View::convertRectTo(const Rect& rect, const View* view) const {
    return layer_->convertRectTo(rect, resolveTarget(this, view)->layer().get());
}

Rect View::convertRectFrom(const Rect& rect, const View* view) const {
    return layer_->convertRectFrom(rect, resolveTarget(this, view)->layer().get());
}

// --- hit testing and touches ------------------------------------------------------------

bool View::pointInside(Point point, const Event*) const {
    return bounds().contains(point);
}

std::shared_ptr<View> View::hitTest(Point point, const Event* event) {
    // A point outside the view rules out its whole subtree, so the part of a subview that
    // overhangs its superview gets no touches even when it is visible.
    if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01 || !pointInside(point, event)) {
        return nullptr;
    }
    auto subs = subviews();
    // The last subview lies in front and is asked first. The view itself answers only when no
    // subview takes the point.
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        Point local = (*it)->convertPointFrom(point, this);
        if (auto hit = (*it)->hitTest(local, event))
            return hit;
    }
    return weak_from_this().lock();
}

// The default for the four touch methods hands the same touches to the superview, so they climb
// until an override handles them or the root is reached. An override that does not call this ends
// the climb.
void View::touchesBegan(const Touches& touches, const Event& event) {
    if (auto next = superview())
        next->touchesBegan(touches, event);
}
void View::touchesMoved(const Touches& touches, const Event& event) {
    if (auto next = superview())
        next->touchesMoved(touches, event);
}
void View::touchesEnded(const Touches& touches, const Event& event) {
    if (auto next = superview())
        next->touchesEnded(touches, event);
}
void View::touchesCancelled(const Touches& touches, const Event& event) {
    if (auto next = superview())
        next->touchesCancelled(touches, event);
}

}  // namespace platform
