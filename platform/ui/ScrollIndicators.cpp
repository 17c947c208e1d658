/*
 * Derives the length and place of each bar from the scroll view's bounds, insets and offset, and
 * adds the bars to the view or takes them out. show() first cancels a pending removal, while
 * hideSoon() schedules one on the main run loop under a single selector, so a repeated call starts
 * the delay afresh. The frames are in the view's scrolled coordinates, so a bar has to be placed
 * again whenever the offset changes.
 */
#include "platform/ui/ScrollIndicators.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScrollView.h"

namespace platform {

namespace {

constexpr const char* kHideSelector = "hideScrollIndicators";
constexpr double kMargin = 2;

std::shared_ptr<View> makeBar() {
    auto bar = std::make_shared<View>();
    bar->setBackgroundColor(Color{0, 0, 0, 0.5});
    bar->layer()->setCornerRadius(ScrollIndicators::kThickness / 2);
    bar->setUserInteractionEnabled(false);
    bar->setOpaque(false);
    return bar;
}

// Where the bar lies along one axis: its start and length within the track, for a content of
// `contentLength` (insets included), a visible `visible` length, the offset past the minimum
// and the range the offset rests in.
std::pair<double, double> place(double track, double visible, double contentLength, double offset,
                                double min, double max) {
    // The bar is to its track as the visible part is to the content: track 476, visible 480,
    // content 960 gives 238. A pull past an edge then shortens it point for point, so 30 points
    // beyond leave 208.
    double length = contentLength > 0 ? track * visible / contentLength : track;
    if (offset < min)
        length -= min - offset;
    else if (offset > max)
        length -= offset - max;
    length = std::clamp(length, ScrollIndicators::kMinimumLength, std::max(track, 0.0));
    // Offset 240 in a range of 0 to 480 is progress 0.5, so a bar of 238 in a track of 476 starts
    // at 119. An empty range gives 0 instead of a division by zero.
    double progress = max > min ? std::clamp((offset - min) / (max - min), 0.0, 1.0) : 0;
    return {(track - length) * progress, length};
}

void showBar(ScrollView& view, const std::shared_ptr<View>& bar, const Rect& frame) {
    bar->setFrame(frame);
    if (bar->superviewPointer() != &view) {
        // Adding puts the bar on top; a bar already in place is raised only when another subview
        // has come above it.
        view.addSubview(bar);
    } else {
        auto subs = view.subviews();
        if (subs.empty() || subs.back() != bar)
            view.bringSubviewToFront(bar.get());
    }
}

}  // namespace

ScrollIndicators::ScrollIndicators() : horizontal_(makeBar()), vertical_(makeBar()) {}

ScrollIndicators::~ScrollIndicators() {
    RunLoop::main().cancelPerforms(this);
}

void ScrollIndicators::show(ScrollView& view) {
    RunLoop::main().cancelPerforms(this, kHideSelector);
    Rect b = view.bounds();
    EdgeInsets inset = view.contentInset();
    Point offset = view.contentOffset();
    Point min = view.minimumContentOffset(), max = view.maximumContentOffset();
    Size content = view.contentSize();
    bool vertical = view.showsVerticalScrollIndicator() && max.y > min.y;
    bool horizontal = view.showsHorizontalScrollIndicator() && max.x > min.x;
    // With both bars showing, each track gives up this much at its end so that they do not meet in
    // the corner.
    double corner = kThickness + kMargin;

    if (vertical) {
        double track = b.height() - 2 * kMargin - (horizontal ? corner : 0);
        auto [start, length] = place(track, b.height(), content.height + inset.top + inset.bottom,
                                     offset.y, min.y, max.y);
        showBar(view, vertical_,
                {b.maxX() - corner, b.minY() + kMargin + start, kThickness, length});
    } else {
        vertical_->removeFromSuperview();
    }
    if (horizontal) {
        double track = b.width() - 2 * kMargin - (vertical ? corner : 0);
        auto [start, length] = place(track, b.width(), content.width + inset.left + inset.right,
                                     offset.x, min.x, max.x);
        showBar(view, horizontal_,
                {b.minX() + kMargin + start, b.maxY() - corner, length, kThickness});
    } else {
        horizontal_->removeFromSuperview();
    }
}

void ScrollIndicators::hideSoon() {
    RunLoop::main().cancelPerforms(this, kHideSelector);
    // Weak pointers keep the pending call from holding the bars after their owner is gone.
    std::weak_ptr<View> h = horizontal_, v = vertical_;
    RunLoop::main().performAfterDelay(this, kHideSelector, kHideDelaySeconds, [h, v] {
        if (auto bar = h.lock())
            bar->removeFromSuperview();
        if (auto bar = v.lock())
            bar->removeFromSuperview();
    });
}

void ScrollIndicators::hide() {
    RunLoop::main().cancelPerforms(this, kHideSelector);
    horizontal_->removeFromSuperview();
    vertical_->removeFromSuperview();
}

}  // namespace platform
