/*
 * Implements a button whose title, colours and images may differ per control state. Setters store
 * values by state, and updateContent resolves them for the current state and hands them to a label
 * and an image view. Layout then places those two side by side within the content insets, while
 * the background image or rounded box is painted by drawRect. Where a state has no image of its
 * own, a tinted copy is made and cached. Measuring uses the untinted images, whose size the copies
 * share.
 */
#include "platform/ui/Button.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/Value.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/ImageDrawing.h"
#include "platform/ui/TextLayout.h"

namespace platform {

namespace {

// The values start at 1 because adjusted() uses 0 for no change.
enum Adjustment { kDarker = 1, kLighter = 2 };

std::uint32_t key(ControlState state) {
    return static_cast<std::uint32_t>(state);
}

// Half-point positions, as the phone's two pixels per point.
double align(double v) {
    // For example, 10.3 doubles to 20.6, rounds to 21 and gives 10.5.
    return std::round(v * 2) / 2;
}

// Answers a tinted copy with the same size, scale and stretching behaviour. The image is drawn
// first and the tint painted over it: an opaque white pixel darkens to 0.67, an opaque black one
// lightens to 0.4.
ImagePtr drawAdjusted(const Image& image, Adjustment kind) {
    ImageContext context(image.size(), image.scale());
    cairo_t* cr = context.cairo();
    drawImage(cr, image, {{0, 0}, image.size()});
    // ATOP keeps the alpha already drawn, so transparent areas stay clear instead of turning into
    // a tinted rectangle.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    if (kind == kDarker)
        cairo_set_source_rgba(cr, 0, 0, 0, 0.33);
    else
        cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_paint(cr);
    ImagePtr out = context.image();
    if (!out || !image.isResizable())
        return out;
    // The fresh bitmap carries no stretching information, so it is put back in the form the source
    // used: cap sizes if either is set, else cap insets with the resizing mode.
    if (image.leftCapWidth() > 0 || image.topCapHeight() > 0)
        return out->stretchableImageWithLeftCapWidth(image.leftCapWidth(), image.topCapHeight());
    return out->resizableImageWithCapInsets(image.capInsets(), image.resizingMode());
}

const Color kRoundedRectTitle = Color::rgba(0.196, 0.310, 0.522);

}  // namespace

Button::Button() : Button(ButtonType::Custom, Rect{}) {}

Button::Button(const Rect& frame) : Button(ButtonType::Custom, frame) {}

Button::Button(ButtonType type, const Rect& frame) : Control(frame), type_(type) {
    imageView_ = std::make_shared<ImageView>();
    imageView_->setHidden(true);
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setBackgroundColor(Color::clear());
    titleLabel_->setOpaque(false);
    titleLabel_->setFont(Font::boldSystemFontOfSize(15));
    titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
    titleLabel_->setHidden(true);
    addSubview(imageView_);
    addSubview(titleLabel_);
    setOpaque(false);
    // This must follow the creation of both subviews, as it uses them without a null check.
    updateContent();
}

Button::~Button() = default;

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) {
    return std::make_shared<Button>(type);
}

// --- per-state values ---------------------------------------------------------------------

Button::StateContent& Button::content(ControlState state) {
    // Indexing creates an empty entry for a state not seen before. That is harmless to lookup,
    // which treats an unset field like a missing entry.
    return states_[key(state)];
}

// Finds one field for a state by trying the exact state, then single flags, then Normal. `get`
// must return something testable that is empty when default-made, such as an optional or an image
// pointer. Clearing a field with nullopt or null therefore brings the fallback back.
template <class Get>
auto Button::lookup(ControlState state, Get get) const
    -> decltype(get(std::declval<StateContent>())) {
    auto valueAt = [&](ControlState s) -> decltype(get(std::declval<StateContent>())) {
        auto it = states_.find(key(s));
        if (it == states_.end())
            return {};
        return get(it->second);
    };
    if (auto v = valueAt(state))
        return v;
    // A combination tries its disabled, then its selected flag alone.
    for (ControlState single : {ControlState::Disabled, ControlState::Selected}) {
        // Disabled plus selected tries the pair, then disabled, then selected. Highlighted plus
        // selected goes from the pair to selected; highlighted alone goes straight to Normal.
        if (hasState(state, single) && state != single) {
            if (auto v = valueAt(single))
                return v;
        }
    }
    return valueAt(ControlState::Normal);
}

void Button::setTitle(std::optional<std::string> title, ControlState state) {
    content(state).title = std::move(title);
    updateContent();
}

void Button::setTitleColor(std::optional<Color> color, ControlState state) {
    content(state).titleColor = color;
    updateContent();
}

void Button::setTitleShadowColor(std::optional<Color> color, ControlState state) {
    content(state).titleShadowColor = color;
    updateContent();
}

void Button::setImage(ImagePtr image, ControlState state) {
    content(state).image = std::move(image);
    updateContent();
}

void Button::setBackgroundImage(ImagePtr image, ControlState state) {
    content(state).backgroundImage = std::move(image);
    updateContent();
}

std::string Button::titleForState(ControlState state) const {
    // An empty string that was set for a state counts as found, so it hides the title there and
    // does not fall back to Normal's.
    return lookup(state, [](const StateContent& c) { return c.title; }).value_or(std::string{});
}

Color Button::titleColorForState(ControlState state) const {
    if (auto c = lookup(state, [](const StateContent& c) { return c.titleColor; }))
        return *c;
    // White while highlighted, because drawRect then fills the box with blue.
    if (type_ == ButtonType::RoundedRect)
        return hasState(state, ControlState::Highlighted) ? Color::whiteColor() : kRoundedRectTitle;
    return Color::whiteColor();
}

std::optional<Color> Button::titleShadowColorForState(ControlState state) const {
    return lookup(state, [](const StateContent& c) { return c.titleShadowColor; });
}

ImagePtr Button::imageForState(ControlState state) const {
    return lookup(state, [](const StateContent& c) { return c.image; });
}

ImagePtr Button::backgroundImageForState(ControlState state) const {
    return lookup(state, [](const StateContent& c) { return c.backgroundImage; });
}

// Looks at the exact state only, without lookup's fallbacks. An image set for selected is
// therefore not an own image of highlighted plus selected, and the tint still applies there.
bool Button::hasOwnImage(ControlState state, bool background) const {
    auto it = states_.find(key(state));
    if (it == states_.end())
        return false;
    return background ? it->second.backgroundImage != nullptr : it->second.image != nullptr;
}

// Chooses the picture to show now. Disabled is checked before highlighted, so at most one tint is
// applied, and an image set for precisely this state is shown as supplied.
ImagePtr Button::adjusted(const ImagePtr& image, bool background) const {
    if (!image)
        return image;
    ControlState s = state();
    int kind = 0;
    if (!isEnabled() && adjustsWhenDisabled_ && !hasOwnImage(s, background))
        kind = kLighter;
    else if (isHighlighted() && adjustsWhenHighlighted_ && !hasOwnImage(s, background))
        kind = kDarker;
    if (kind == 0)
        return image;
    auto cacheKey = std::make_pair(image.get(), kind);
    auto it = adjustedCache_.find(cacheKey);
    // The key holds a raw address, which a new image may reuse after the old one is freed. The
    // entry counts only if its weak source still leads to this same image.
    if (it != adjustedCache_.end() && it->second.source.lock() == image)
        return it->second.image;
    // A simple bound: the cache reaches nine entries at most, and the next miss empties it before
    // adding its own.
    if (adjustedCache_.size() > 8)
        adjustedCache_.clear();
    ImagePtr out = drawAdjusted(*image, static_cast<Adjustment>(kind));
    // If no copy could be made, the untinted image is shown.
    if (!out)
        return image;
    adjustedCache_[cacheKey] = Adjusted{image, out};
    return out;
}

// --- insets and flags ---------------------------------------------------------------------

void Button::setContentEdgeInsets(EdgeInsets insets) {
    contentInsets_ = insets;
    // Insets move things without changing what is shown, so a layout is enough; layoutSubviews
    // asks for the redraw.
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(EdgeInsets insets) {
    titleInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(EdgeInsets insets) {
    imageInsets_ = insets;
    setNeedsLayout();
}

void Button::setAdjustsImageWhenHighlighted(bool adjusts) {
    adjustsWhenHighlighted_ = adjusts;
    updateContent();
}

void Button::setAdjustsImageWhenDisabled(bool adjusts) {
    adjustsWhenDisabled_ = adjusts;
    updateContent();
}

void Button::stateDidChange() {
    Control::stateDidChange();
    updateContent();
}

// Brings the subviews in line with the stored values and the current state; whatever alters either
// must end here. Layout is requested because sizes may have changed, and a redraw because the
// background is painted by drawRect, not by a subview.
void Button::updateContent() {
    std::string title = currentTitle();
    titleLabel_->setText(title);
    titleLabel_->setTextColor(currentTitleColor());
    titleLabel_->setShadowColor(currentTitleShadowColor().value_or(Color::clear()));
    titleLabel_->setHidden(title.empty());
    ImagePtr image = adjusted(currentImage(), false);
    imageView_->setImage(image);
    imageView_->setHidden(image == nullptr);
    setNeedsLayout();
    setNeedsDisplay();
}

// --- geometry -----------------------------------------------------------------------------

Rect Button::backgroundRectForBounds(const Rect& b) const {
    return b;
}

Rect Button::contentRectForBounds(const Rect& b) const {
    // Only the title and image are inset; the background keeps the full bounds.
    return b.inset(contentInsets_);
}

Size Button::titleSize() const {
    std::string title = currentTitle();
    if (title.empty())
        return {};
    // Measured as one line in the label's own font. placeInGroup later narrows it to the room
    // available, and the label shortens the text in the middle.
    return sizeWithFont(title, titleLabel_->font(), {}, LineBreakMode::Clip, 1);
}

Size Button::imageSize(const Rect& contentRect) const {
    ImagePtr image = currentImage();
    if (!image)
        return {};
    Size s = image->size();
    // Each side is limited separately, so a large image is squeezed, not scaled in proportion.
    // Insets larger than the button make the rectangle negative, which counts as zero.
    return {std::min(s.width, std::max(0.0, contentRect.width())),
            std::min(s.height, std::max(0.0, contentRect.height()))};
}

// Lays the image and the title out side by side in `area` by the content alignment and
// answers the image's part (wantImage) or the title's.
Rect Button::placeInGroup(const Rect& area, Size image, Size title, bool wantImage) const {
    // The image has priority and the title gets what is left: in a width of 100 with an image of
    // 20, a title of 90 is cut to 80.
    title.width = std::min(title.width, std::max(0.0, area.width() - image.width));
    double total = image.width + title.width;
    double x = area.x();
    switch (contentHorizontalAlignment()) {
        case ControlContentHorizontalAlignment::Center:
            // With a width of 100, an image of 20 and a title of 50, the group is 70 wide and
            // starts at 15, so the title starts at 35. Aligned right, they start at 30 and 50.
            x = area.x() + (area.width() - total) / 2;
            break;
        case ControlContentHorizontalAlignment::Right:
            x = area.maxX() - total;
            break;
        case ControlContentHorizontalAlignment::Left:
            break;
        case ControlContentHorizontalAlignment::Fill:
            if (wantImage)
                image.width = std::max(0.0, area.width() - title.width);
            else
                title.width = std::max(0.0, area.width() - image.width);
            break;
    }
    Size part = wantImage ? image : title;
    double px = wantImage ? x : x + image.width;
    if (contentHorizontalAlignment() == ControlContentHorizontalAlignment::Fill && !wantImage)
        px = area.x() + image.width;
    double py = area.y();
    switch (contentVerticalAlignment()) {
        case ControlContentVerticalAlignment::Center:
            // Image and title are centred separately: in a height of 40, an image 20 high starts
            // at 10 and a title 18 high at 11.
            py = area.y() + (area.height() - part.height) / 2;
            break;
        case ControlContentVerticalAlignment::Bottom:
            py = area.maxY() - part.height;
            break;
        case ControlContentVerticalAlignment::Top:
            break;
        case ControlContentVerticalAlignment::Fill:
            part.height = std::max(0.0, area.height());
            break;
    }
    // Only the origin is snapped to half points; the size stays as measured.
    return {align(px), align(py), part.width, part.height};
}

Rect Button::imageRectForContentRect(const Rect& contentRect) const {
    Size image = imageSize(contentRect);
    // Without a visible image the answer is an empty rectangle at the centre.
    if (image.width <= 0 || image.height <= 0)
        return {contentRect.midX(), contentRect.midY(), 0, 0};
    return placeInGroup(contentRect.inset(imageInsets_), image, titleSize(), true);
}

Rect Button::titleRectForContentRect(const Rect& contentRect) const {
    Size title = titleSize();
    if (title.width <= 0 || title.height <= 0)
        return {contentRect.midX(), contentRect.midY(), 0, 0};
    // The title's insets shrink only its own area, so the image stays put. In the centred example
    // above, a left inset of 10 moves the title from 35 to 40, half the inset, because the group
    // is centred again in the narrower area.
    return placeInGroup(contentRect.inset(titleInsets_), imageSize(contentRect), title, false);
}

// Ignores the size offered. An image of 20 by 20, a title of 50 by 18 and content insets of 5 all
// round give 80 by 30; a background of 100 by 40 raises that to 100 by 40. Title and image insets
// are not counted.
Size Button::sizeThatFits(Size) const {
    ImagePtr image = currentImage();
    Size i = image ? image->size() : Size{};
    Size t = titleSize();
    Size s{i.width + t.width + contentInsets_.left + contentInsets_.right,
           std::max(i.height, t.height) + contentInsets_.top + contentInsets_.bottom};
    if (ImagePtr background = currentBackgroundImage()) {
        s.width = std::max(s.width, background->size().width);
        s.height = std::max(s.height, background->size().height);
    }
    return s;
}

void Button::layoutSubviews() {
    Control::layoutSubviews();
    // Both rectangles derive from the same content rectangle, which keeps the two parts beside
    // each other.
    Rect content = contentRectForBounds(bounds());
    imageView_->setFrame(imageRectForContentRect(content));
    titleLabel_->setFrame(titleRectForContentRect(content));
    setNeedsDisplay();
}

// --- drawing ------------------------------------------------------------------------------

void Button::describe(Dictionary& into) const {
    Control::describe(into);
    into.set("text", currentTitle());
    ImagePtr image = currentImage();
    // A button with only a background is described by that image's name. The untinted image is
    // asked, so the answer does not depend on a tint.
    if (!image)
        image = currentBackgroundImage();
    if (image)
        into.set("image", image->sourceName());
}

void Button::drawRect(DrawingContext& context, const Rect&) {
    Rect area = backgroundRectForBounds(bounds());
    if (ImagePtr background = adjusted(currentBackgroundImage(), true)) {
        drawImage(context.native(), *background, area);
        // A background image replaces the rounded box entirely, even for the RoundedRect type.
        return;
    }
    if (type_ != ButtonType::RoundedRect)
        return;
    // The half-point inset keeps the one-point outline inside the area: on a width of 100 the path
    // runs from 0.5 to 99.5 and the line covers 0 to 1 and 99 to 100.
    Path box = Path::roundedRect(area.insetBy(0.5, 0.5), 9);
    context.beginPath();
    context.addPath(box);
    context.setFillColor(isHighlighted() ? Color::rgba(0.02, 0.45, 0.93) : Color::whiteColor());
    context.fillPath();
    context.beginPath();
    context.addPath(box);
    context.setStrokeColor(Color::rgba(0.6, 0.6, 0.6));
    context.setLineWidth(1);
    context.strokePath();
}

}  // namespace platform
