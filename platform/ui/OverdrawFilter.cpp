/*
 * Tracks a frame's pixels in two lists of one-colour boxes: paint still owed, and paint made and
 * not touched since. The constructor owes the clear over the whole target; fillOpaque adds to the
 * owed list, willCover cuts from it, and willPaint turns owed boxes into painted ones. Other
 * code's painting is seen only through these calls, so each must come before the paint it
 * announces, and finish after the last of them. No pixel lies in two boxes, within a list or
 * across both, so owed boxes can be painted in any order.
 */
#include "platform/ui/OverdrawFilter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// Bounds on the lists, so a screen of many small fills costs little to keep track of: past
// them, owed paint is made early and knowledge dropped (both always safe).
constexpr std::size_t kMaxOwed = 16;
constexpr std::size_t kMaxKnown = 8;

// The parts of `a` outside `b` (at most four boxes), added to `out`.
void subtract(const PixelBox& a, const PixelBox& b, std::vector<PixelBox>& out) {
    if (!a.intersects(b)) {
        out.push_back(a);
        return;
    }
    // The strips above and below take the full width of `a`, the side pieces only the shared rows,
    // so no pieces overlap. With `a` [0, 10) x [0, 10) and `b` [2, 4) x [3, 6) they cover 30, 40,
    // 6 and 18 pixels: 94, which is 100 less the 6 of `b`.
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

// `parts` less `b`, each piece keeping its part's colour; parts of the colour `kept` (when
// given) stay whole.
template <class Parts>
void subtractFromAll(Parts& parts, const PixelBox& b, const Color* kept = nullptr) {
    Parts next;
    std::vector<PixelBox> pieces;
    for (const auto& part : parts) {
        if (kept && part.color == *kept) {
            next.push_back(part);
            continue;
        }
        pieces.clear();
        subtract(part.box, b, pieces);
        for (const PixelBox& piece : pieces)
            next.push_back({piece, part.color});
    }
    parts.swap(next);
}

void paintBox(cairo_surface_t* target, const PixelBox& box, const Color& color) {
    cairo_t* cr = cairo_create(target);
    // SOURCE replaces the pixels, alpha included, instead of blending with what the target held.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    cairo_fill(cr);
    cairo_destroy(cr);
}

}  // namespace

OverdrawFilter::OverdrawFilter(cairo_surface_t* target, Color clearColor) : target_(target) {
    owed_.push_back(
        {{0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)},
         clearColor});
}

void OverdrawFilter::pay(const Part& part) {
    paintBox(target_, part.box, part.color);
    keep(part);
}

void OverdrawFilter::willPaint(const PixelBox& box) {
    if (box.isEmpty())
        return;
    // A touched part is painted whole, even if the box meets only a corner of it. Erasing moves
    // the next part to index i, so i advances only when nothing was erased.
    for (std::size_t i = 0; i < owed_.size();) {
        if (owed_[i].box.intersects(box)) {
            pay(owed_[i]);
            owed_.erase(owed_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Must follow the loop: pay() has just listed those parts as known, and the coming paint
    // spoils them inside the box.
    forget(box, nullptr);
}

void OverdrawFilter::willCover(const PixelBox& box) {
    if (box.isEmpty())
        return;
    subtractFromAll(owed_, box);
    forget(box, nullptr);
}

void OverdrawFilter::fillOpaque(const PixelBox& box, const Color& color) {
    if (box.isEmpty())
        return;
    // What of the box neither holds the colour nor is owed it already.
    std::vector<PixelBox> left{box}, next;
    auto leaveOut = [&](const Part& p) {
        if (p.color != color || left.empty())
            return;
        next.clear();
        for (const PixelBox& piece : left)
            subtract(piece, p.box, next);
        left.swap(next);
    };
    for (const Part& k : known_)
        leaveOut(k);
    for (const Part& o : owed_)
        leaveOut(o);
    // Nothing left means the whole box holds or is owed the colour, so neither list needs a
    // change.
    if (left.empty())
        return;
    // Paint owed in other colours under the box would never show; the rest is owed this colour.
    subtractFromAll(owed_, box, &color);
    forget(box, &color);
    for (const PixelBox& piece : left)
        owed_.push_back({piece, color});
    // The smallest part is paid first, so the larger ones keep their chance of being covered.
    while (owed_.size() > kMaxOwed) {
        auto smallest = std::min_element(
            owed_.begin(), owed_.end(),
            [](const Part& a, const Part& b) { return a.box.area() < b.box.area(); });
        // Copied because the erase invalidates the iterator.
        Part early = *smallest;
        owed_.erase(smallest);
        pay(early);
    }
}

// One cut can split a part into four, so the list may pass its bound by several; the largest parts
// stay. A dropped part costs at most a repeated fill.
void OverdrawFilter::forget(const PixelBox& box, const Color* kept) {
    subtractFromAll(known_, box, kept);
    if (known_.size() > kMaxKnown) {
        std::sort(known_.begin(), known_.end(),
                  [](const Part& a, const Part& b) { return a.box.area() > b.box.area(); });
        known_.resize(kMaxKnown);
    }
}

void OverdrawFilter::keep(const Part& part) {
    known_.push_back(part);
    if (known_.size() > kMaxKnown) {
        auto smallest = std::min_element(
            known_.begin(), known_.end(),
            [](const Part& a, const Part& b) { return a.box.area() < b.box.area(); });
        known_.erase(smallest);
    }
}

std::optional<PixelBox> OverdrawFilter::pixelClip(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0)
        return std::nullopt;
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    std::optional<PixelBox> box;
    // An empty clip gives an empty box, not nullopt: a fill through it paints nothing.
    if (list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 0) {
        box = PixelBox{};
    } else if (list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 1) {
        const cairo_rectangle_t& r = list->rectangles[0];
        double x1 = r.x, y1 = r.y, x2 = r.x + r.width, y2 = r.y + r.height;
        cairo_user_to_device(cr, &x1, &y1);
        cairo_user_to_device(cr, &x2, &y2);
        // A negative scale swaps the corners, so they are put in order again.
        const double xs[] = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                             std::max(y1, y2)};
        int whole[4];
        bool aligned = true;
        for (int i = 0; i < 4; ++i) {
            whole[i] = static_cast<int>(std::lround(xs[i]));
            // At scale 2 with no offset, an edge at 10.5 maps to pixel 21 and passes; one at 10.25
            // maps to 20.5 and gives nullopt.
            aligned = aligned && std::fabs(xs[i] - whole[i]) < 1e-6;
        }
        if (aligned)
            box = PixelBox{whole[0], whole[1], whole[2], whole[3]};
    }
    cairo_rectangle_list_destroy(list);
    return box;
}

bool OverdrawFilter::isOpaque(cairo_surface_t* image) {
    const cairo_format_t format = cairo_image_surface_get_format(image);
    if (format == CAIRO_FORMAT_RGB24)
        return true;
    if (format != CAIRO_FORMAT_ARGB32)
        return false;
    // Drawing still pending must reach the memory before it is read directly.
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // ARGB32 keeps alpha in the top byte of each native-endian word; the first pixel below
            // 255 ends the scan.
            if ((row[x] >> 24) != 0xff)
                return false;
        }
    }
    return true;
}

void OverdrawFilter::finish() {
    for (const Part& o : owed_)
        paintBox(target_, o.box, o.color);
    owed_.clear();
    known_.clear();
}

}  // namespace platform
