#include "platform/ui/LayerContentCache.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ui/DrawingContext.h"
#include "platform/ui/Layer.h"
#include "platform/ui/OverdrawFilter.h"

namespace platform {

namespace {

// Every cache that holds a picture (or knows its layer draws nothing), linked through
// previous_/next_; and the round of the screen being painted.
LayerContentCache* first = nullptr;
std::uint64_t paintRound = 1;

// Whether `m` is the device scale and a translation only.
bool scaleAndTranslation(const cairo_matrix_t& m, double scale) {
    return m.xy == 0 && m.yx == 0 && std::fabs(m.xx - scale) < 1e-9 &&
           std::fabs(m.yy - scale) < 1e-9;
}

int pixels(double points, double scale) {
    return static_cast<int>(std::ceil(points * scale - 1e-6));
}

}  // namespace

LayerContentCache::LayerContentCache() = default;

LayerContentCache::~LayerContentCache() {
    release();
}

void LayerContentCache::link() {
    if (linked_)
        return;
    linked_ = true;
    previous_ = nullptr;
    next_ = first;
    if (first)
        first->previous_ = this;
    first = this;
}

void LayerContentCache::unlink() {
    if (!linked_)
        return;
    linked_ = false;
    if (previous_)
        previous_->next_ = next_;
    else
        first = next_;
    if (next_)
        next_->previous_ = previous_;
    previous_ = next_ = nullptr;
}

void LayerContentCache::release() {
    if (surface_)
        cairo_surface_destroy(surface_);
    surface_ = nullptr;
    drawn_ = false;
    unlink();
}

void LayerContentCache::draw(Layer& layer, const Key& key, int width, int height) {
    drawn_ = true;
    link();
    drawnKey_ = key;
    const Rect& bounds = key.bounds;
    const double scale = key.scale;
    // Record the drawing, then keep the pixels of the part it inked.
    cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
    cairo_surface_t* recording =
        cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, width > 0 ? &extents : nullptr);
    cairo_t* cr = cairo_create(recording);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -bounds.x(), -bounds.y());
    {
        DrawingContext context(cr, scale);
        layer.drawContent(context);
    }
    cairo_destroy(cr);
    double x = 0, y = 0, w = 0, h = 0;
    if (width > 0 && height > 0)
        cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
    // A pixel of margin: ink extents are the shapes', antialiasing may reach the next pixel.
    int left = std::max(0, static_cast<int>(std::floor(x)) - 1);
    int top = std::max(0, static_cast<int>(std::floor(y)) - 1);
    int right = std::min(width, static_cast<int>(std::ceil(x + w)) + 1);
    int bottom = std::min(height, static_cast<int>(std::ceil(y + h)) + 1);
    if (w <= 0 || h <= 0 || right <= left || bottom <= top) {
        cairo_surface_destroy(recording);
        if (surface_)
            cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return;
    }
    if (surface_ && (cairo_image_surface_get_width(surface_) != right - left ||
                     cairo_image_surface_get_height(surface_) != bottom - top)) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
    }
    if (!surface_)
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, right - left, bottom - top);
    left_ = left;
    top_ = top;
    cr = cairo_create(surface_);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, recording, -left, -top);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(recording);
    cairo_surface_flush(surface_);
    opaque_ = OverdrawFilter::isOpaque(surface_);
}

bool LayerContentCache::paint(DrawingContext& context, Layer& layer, OverdrawFilter* filter) {
    const double scale = context.scale();
    cairo_t* cr = context.native();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (!(scale > 0) || !scaleAndTranslation(m, scale))
        return false;
    const Rect bounds = layer.bounds();
    int width = pixels(bounds.width(), scale), height = pixels(bounds.height(), scale);
    if (static_cast<double>(width) * height > kMaxPixels) {
        release();
        return false;
    }
    usedInRound_ = paintRound;
    const Key key{layer.contentVersion(), bounds, scale};
    if (!drawn_ || drawnKey_ != key) {
        if (seenKey_ != key || seenInRound_ + 1 != paintRound) {
            // New content: drawn directly this time.
            release();
            seenKey_ = key;
            seenInRound_ = paintRound;
            return false;
        }
        draw(layer, key, width, height);
    }
    if (!surface_)
        return true;
    // The bounds' origin placed on the nearest device pixel, the picture where it inked.
    double x = std::floor(m.xx * bounds.x() + m.x0 + 0.5) + left_;
    double y = std::floor(m.yy * bounds.y() + m.y0 + 0.5) + top_;
    width = cairo_image_surface_get_width(surface_);
    height = cairo_image_surface_get_height(surface_);
    if (filter) {
        const int left = static_cast<int>(x), top = static_cast<int>(y);
        const PixelBox box{left, top, left + width, top + height};
        // An opaque picture sets every pixel it reaches, where the clip is whole pixels.
        std::optional<PixelBox> clip = opaque_ ? OverdrawFilter::pixelClip(cr) : std::nullopt;
        if (clip)
            filter->willCover(box.intersection(*clip));
        else
            filter->willPaint(box);
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, surface_, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
}

void LayerContentCache::releaseUnused() {
    for (LayerContentCache* c = first; c;) {
        LayerContentCache* next = c->next_;
        if (c->usedInRound_ != paintRound)
            c->release();
        c = next;
    }
    ++paintRound;
}

std::size_t LayerContentCache::keptBytes() {
    std::size_t bytes = 0;
    for (const LayerContentCache* c = first; c; c = c->next_) {
        if (c->surface_) {
            bytes += static_cast<std::size_t>(cairo_image_surface_get_stride(c->surface_)) *
                     static_cast<std::size_t>(cairo_image_surface_get_height(c->surface_));
        }
    }
    return bytes;
}

}  // namespace platform
