#include "platform/ui/OverdrawFilter.h"

#include <cairo.h>

#include <algorithm>

namespace platform {

namespace {

// Bounds on the lists, so a screen of many small fills costs little to keep track of: past
// them, clears are made early (always safe: nothing painted there yet) and knowledge dropped.
constexpr std::size_t kMaxUncleared = 16;
constexpr std::size_t kMaxKnown = 8;

// The parts of `a` outside `b` (at most four boxes), added to `out`.
void subtract(const PixelBox& a, const PixelBox& b, std::vector<PixelBox>& out) {
    if (!a.intersects(b)) {
        out.push_back(a);
        return;
    }
    if (a.y0 < b.y0)
        out.push_back({a.x0, a.y0, a.x1, b.y0});
    if (b.y1 < a.y1)
        out.push_back({a.x0, b.y1, a.x1, a.y1});
    const int top = std::max(a.y0, b.y0), bottom = std::min(a.y1, b.y1);
    if (a.x0 < b.x0)
        out.push_back({a.x0, top, b.x0, bottom});
    if (b.x1 < a.x1)
        out.push_back({b.x1, top, a.x1, bottom});
}

void paintBox(cairo_surface_t* target, const PixelBox& box, const Color& color) {
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    cairo_fill(cr);
    cairo_destroy(cr);
}

}  // namespace

OverdrawFilter::OverdrawFilter(cairo_surface_t* target, Color clearColor)
    : target_(target), clearColor_(clearColor) {
    uncleared_.push_back(
        {0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)});
}

void OverdrawFilter::clear(const PixelBox& box) {
    paintBox(target_, box, clearColor_);
    keep(box, clearColor_);
}

void OverdrawFilter::willPaint(const PixelBox& box) {
    if (box.isEmpty())
        return;
    for (std::size_t i = 0; i < uncleared_.size();) {
        if (uncleared_[i].intersects(box)) {
            clear(uncleared_[i]);
            uncleared_.erase(uncleared_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    forget(box);
}

void OverdrawFilter::fillOpaque(const PixelBox& box, const Color& color) {
    if (box.isEmpty())
        return;
    // What of the box does not hold the colour yet.
    std::vector<PixelBox> left{box}, next;
    for (const Known& k : known_) {
        if (k.color != color || left.empty())
            continue;
        next.clear();
        for (const PixelBox& part : left)
            subtract(part, k.box, next);
        left.swap(next);
    }
    if (left.empty())
        return;
    // The fill covers the whole box opaquely: what it covers of the clear owed is paid.
    next.clear();
    for (const PixelBox& u : uncleared_)
        subtract(u, box, next);
    uncleared_.swap(next);
    while (uncleared_.size() > kMaxUncleared) {
        auto smallest = std::min_element(
            uncleared_.begin(), uncleared_.end(),
            [](const PixelBox& a, const PixelBox& b) { return a.area() < b.area(); });
        PixelBox early = *smallest;
        uncleared_.erase(smallest);
        clear(early);
    }
    for (const PixelBox& part : left)
        paintBox(target_, part, color);
    forget(box, &color);
    keep(box, color);
}

void OverdrawFilter::forget(const PixelBox& box, const Color* painted) {
    std::vector<Known> kept;
    std::vector<PixelBox> parts;
    for (const Known& k : known_) {
        if (painted && k.color == *painted) {
            kept.push_back(k);
            continue;
        }
        parts.clear();
        subtract(k.box, box, parts);
        for (const PixelBox& part : parts)
            kept.push_back({part, k.color});
    }
    known_.swap(kept);
    if (known_.size() > kMaxKnown) {
        std::sort(known_.begin(), known_.end(),
                  [](const Known& a, const Known& b) { return a.box.area() > b.box.area(); });
        known_.resize(kMaxKnown);
    }
}

void OverdrawFilter::keep(const PixelBox& box, const Color& color) {
    known_.push_back({box, color});
    if (known_.size() > kMaxKnown) {
        auto smallest = std::min_element(
            known_.begin(), known_.end(),
            [](const Known& a, const Known& b) { return a.box.area() < b.box.area(); });
        known_.erase(smallest);
    }
}

void OverdrawFilter::finish() {
    for (const PixelBox& u : uncleared_)
        paintBox(target_, u, clearColor_);
    uncleared_.clear();
    known_.clear();
}

}  // namespace platform
