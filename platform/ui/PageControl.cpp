/*
 * Keeps a row of dot subviews in step with a page count and a current page. Changing the count
 * builds new dots, colours them and lays them out at once, while changing the page or a tint only
 * recolours the dots already there. Both setters clamp, so the current page stays a valid index,
 * or 0 without pages. A finished tap goes through the same page setter and then sends
 * ValueChanged, which a page set from code does not.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

#include "platform/ui/DrawingContext.h"
#include "platform/ui/ImageView.h"

namespace platform {

namespace {

// A dot: its image when it has one, else a round dot in the colour its control gives it.
class PageDotView final : public ImageView {
  public:
    explicit PageDotView(const Rect& frame) : ImageView(frame) { setOpaque(false); }
    void setDotColor(const Color& color) {
        // refreshDots passes every dot its colour on each change, so this keeps dots whose colour
        // stays from being redrawn.
        if (color == color_)
            return;
        color_ = color;
        setNeedsDisplay();
    }

  protected:
    void drawRect(DrawingContext& context, const Rect& rect) override {
        if (displayedImage()) {
            ImageView::drawRect(context, rect);
            return;
        }
        context.setFillColor(color_);
        context.fillEllipse(bounds());
    }

  private:
    Color color_ = Color::whiteColor();
};

}  // namespace

PageControl::PageControl() : PageControl(Rect{}) {}

PageControl::PageControl(const Rect& frame) : Control(frame) {
    setOpaque(false);
}

Size PageControl::sizeForNumberOfPages(int pageCount) {
    // Spacing runs between left edges, so 3 pages take 16 * 2 + 7 = 39 points; without this check
    // 0 pages would come out as -9.
    if (pageCount <= 0)
        return {0, kDotSize};
    return {kDotSpacing * (pageCount - 1) + kDotSize, kDotSize};
}

Size PageControl::sizeThatFits(Size) const {
    Size dots = sizeForNumberOfPages(numberOfPages_);
    // The phone's control is 36 points high, with room round the dots for a finger.
    return {dots.width, 36};
}

void PageControl::setNumberOfPages(int pages) {
    pages = std::max(0, pages);
    if (pages == numberOfPages_)
        return;
    numberOfPages_ = pages;
    // Must come before rebuildDots, which lights the dot at currentPage_: going from 5 pages to 3
    // with page 4 current makes it page 2.
    currentPage_ = std::clamp(currentPage_, 0, std::max(0, pages - 1));
    rebuildDots();
    applyHidden();
}

void PageControl::setCurrentPage(int page) {
    page = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
    if (page == currentPage_)
        return;
    currentPage_ = page;
    refreshDots();
}

void PageControl::setHidesForSinglePage(bool hides) {
    hidesForSinglePage_ = hides;
    applyHidden();
}

void PageControl::applyHidden() {
    if (hidesForSinglePage_)
        setHidden(numberOfPages_ <= 1);
}

void PageControl::setPageIndicatorTintColor(std::optional<Color> color) {
    pageTint_ = color;
    refreshDots();
}

void PageControl::setCurrentPageIndicatorTintColor(std::optional<Color> color) {
    currentPageTint_ = color;
    refreshDots();
}

Color PageControl::pageIndicatorColor() const {
    return pageTint_.value_or(Color::white(1, 0.3));
}

Color PageControl::currentPageIndicatorColor() const {
    return currentPageTint_.value_or(Color::whiteColor());
}

std::vector<std::shared_ptr<ImageView>> PageControl::dotViews() const {
    return dots_;
}

void PageControl::rebuildDots() {
    for (auto& dot : dots_)
        dot->removeFromSuperview();
    dots_.clear();
    for (int i = 0; i < numberOfPages_; ++i) {
        auto dot = std::make_shared<PageDotView>(Rect{0, 0, kDotSize, kDotSize});
        dots_.push_back(dot);
        addSubview(dot);
    }
    refreshDots();
    setNeedsLayout();
    layoutIfNeeded();
}

void PageControl::refreshDots() {
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        // The cast holds because only rebuildDots fills dots_, and it makes each one a
        // PageDotView.
        auto* dot = static_cast<PageDotView*>(dots_[i].get());
        dot->setDotColor(static_cast<int>(i) == currentPage_ ? currentPageIndicatorColor()
                                                             : pageIndicatorColor());
    }
}

void PageControl::layoutSubviews() {
    Control::layoutSubviews();
    Rect b = bounds();
    Size row = sizeForNumberOfPages(numberOfPages_);
    // Three dots in bounds 100 wide starting at 0 give 50 - 39 / 2 = 30.5, so the dots start at
    // 30.5, 46.5 and 62.5.
    double x = b.midX() - row.width / 2;
    double y = b.midY() - kDotSize / 2;
    for (std::size_t i = 0; i < dots_.size(); ++i)
        dots_[i]->setFrame({x + kDotSpacing * static_cast<double>(i), y, kDotSize, kDotSize});
}

void PageControl::touchesEnded(const Touches& touches, const Event& event) {
    // Read before the base class handles the touch, so the test below does not depend on what that
    // does to the tracking state.
    bool wasTracking = isTracking() || isHighlighted();
    Point p{};
    if (!touches.empty() && touches.front())
        p = touches.front()->locationInView(this);
    bool inside = pointInsideForTracking(p);
    Control::touchesEnded(touches, event);
    if (!wasTracking || !inside || !isEnabled() || numberOfPages_ == 0)
        return;
    int page = currentPage_ + (p.x < bounds().midX() ? -1 : 1);
    // On the first or last page this can give the current page back, and then no event is sent.
    // The return for 0 pages above keeps the upper bound from being -1, which std::clamp does not
    // allow.
    page = std::clamp(page, 0, numberOfPages_ - 1);
    if (page == currentPage_)
        return;
    setCurrentPage(page);
    sendActionsForControlEvents(ControlEvents::ValueChanged);
}

}  // namespace platform
