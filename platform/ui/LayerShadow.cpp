/*
 * Rasterises a shape into a blurred alpha mask, then stamps the mask in the shadow colour.
 * paintShadow gets the mask from one process-wide cache keyed by shape, radius and scale; offset,
 * colour and opacity come in only at paint time, so changing them reuses the mask. The cache takes
 * no lock, so calls must not overlap between threads.
 */
#include "platform/ui/LayerShadow.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <vector>

#include "platform/ui/CairoPath.h"

namespace platform {

namespace {

// One box-blur pass of radius `r` along rows (step 1) or columns (step stride).
void boxBlur(std::uint8_t* data, int length, int lines, int step, int lineStep, int r,
             std::vector<std::uint8_t>& scratch) {
    if (r <= 0)
        return;
    scratch.resize(static_cast<std::size_t>(length));
    // The window is odd, so it centres on a pixel: r = 2 averages 5. Adding half the window rounds
    // to nearest: a sum of 8 gives (8 + 2) / 5 = 2.
    int window = 2 * r + 1;
    for (int line = 0; line < lines; ++line) {
        std::uint8_t* p = data + static_cast<std::ptrdiff_t>(line) * lineStep;
        int sum = 0;
        // Pixels past either end count as zero but the divisor stays whole, so coverage fades out
        // at the edges.
        for (int i = -r; i <= r; ++i)
            sum += (i >= 0 && i < length) ? p[i * step] : 0;
        for (int i = 0; i < length; ++i) {
            scratch[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>((sum + window / 2) / window);
            // Slides the window without summing again: with r = 2, going from pixel 5 to 6 drops 3
            // and adds 8. Results wait in scratch because p must still hold unblurred values here.
            int out = i - r, in = i + r + 1;
            if (out >= 0)
                sum -= p[out * step];
            if (in < length)
                sum += p[in * step];
        }
        for (int i = 0; i < length; ++i)
            p[i * step] = scratch[static_cast<std::size_t>(i)];
    }
}

struct Mask {
    Path shape;
    double radius;
    double scale;
    // Owned by MaskCache; copying a Mask copies only the pointer.
    cairo_surface_t* surface;  // A8, device scale set
    double originX, originY;   // user-space position of the mask's top-left corner
};

class MaskCache {
  public:
    ~MaskCache() {
        for (auto& m : masks_)
            cairo_surface_destroy(m.surface);
    }
    // Most recently used first. The reference holds until a later call evicts that mask.
    const Mask& get(const Path& shape, double radius, double scale) {
        for (auto it = masks_.begin(); it != masks_.end(); ++it) {
            if (it->radius == radius && it->scale == scale && it->shape == shape) {
                masks_.splice(masks_.begin(), masks_, it);
                return masks_.front();
            }
        }
        masks_.push_front(make(shape, radius, scale));
        if (masks_.size() > 8) {
            cairo_surface_destroy(masks_.back().surface);
            masks_.pop_back();
        }
        return masks_.front();
    }

  private:
    static Mask make(const Path& shape, double radius, double scale) {
        Rect box = shape.boundingBox();
        // Three passes of radius * scale / 2 pixels spread ink by 1.5 * radius points. Radius 3 at
        // scale 2 spreads 9 pixels; the pad is 6 points, or 12 pixels.
        double pad = std::ceil(radius * 1.5) + 1;
        int width = std::max(1, static_cast<int>(std::ceil((box.width() + 2 * pad) * scale)));
        int height = std::max(1, static_cast<int>(std::ceil((box.height() + 2 * pad) * scale)));
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, scale, scale);
        cairo_translate(cr, pad - box.x(), pad - box.y());
        appendPathToCairo(cr, shape);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        cairo_destroy(cr);
        // Cairo needs a flush before its pixels are touched directly and mark_dirty afterwards.
        cairo_surface_flush(surface);
        int r = static_cast<int>(std::lround(radius * scale / 2));
        if (r > 0) {
            std::uint8_t* data = cairo_image_surface_get_data(surface);
            int stride = cairo_image_surface_get_stride(surface);
            std::vector<std::uint8_t> scratch;
            for (int pass = 0; pass < 3; ++pass) {
                boxBlur(data, width, height, 1, stride, r, scratch);
                boxBlur(data, height, width, stride, 1, r, scratch);
            }
            cairo_surface_mark_dirty(surface);
        }
        // Set only after drawing, which cairo_scale has already scaled; from here the mask
        // measures in points.
        cairo_surface_set_device_scale(surface, scale, scale);
        return {shape, radius, scale, surface, box.x() - pad, box.y() - pad};
    }
    std::list<Mask> masks_;
};

MaskCache& cache() {
    static auto* c = new MaskCache();  // lives for the whole run
    return *c;
}

}  // namespace

void paintShadow(cairo_t* cr, const Path& shape, Size offset, double radius, const Color& color,
                 double opacity, double scale) {
    if (shape.isEmpty() || opacity <= 0 || color.a <= 0)
        return;
    const Mask& mask = cache().get(shape, std::max(radius, 0.0), scale > 0 ? scale : 1);
    cairo_save(cr);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a * std::min(opacity, 1.0));
    // The mask is blurred already: the nearest pixel is as good as a filtered one, and faster.
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask.surface);
    // A pattern matrix maps user space to the pattern, hence the minus signs: with originX 4 and
    // offset 2, user x = 6 reads mask x = 0.
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, -(mask.originX + offset.width),
                                -(mask.originY + offset.height));
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_FAST);
    cairo_mask(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

}  // namespace platform
