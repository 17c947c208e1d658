#include "platform/ui/LayerContentCache.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ui/DrawingContext.h"
#include "platform/ui/Layer.h"
#include "platform/ui/OverdrawFilter.h"
#include "platform/ui/PictureBuffers.h"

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

// The device pixel nearest to the bounds' origin under `m`, where a picture of the bounds stands.
Point pictureOrigin(const cairo_matrix_t& m, const Rect& bounds) {
    return {std::floor(m.xx * bounds.x() + m.x0 + 0.5), std::floor(m.yy * bounds.y() + m.y0 + 0.5)};
}

int pixels(double points, double scale) {
    return static_cast<int>(std::ceil(points * scale - 1e-6));
}

// Draws the layer's content at `scale` into `cr`, whose space is the picture's device pixels.
void drawContent(cairo_t* cr, Layer& layer, const Rect& bounds, double scale) {
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -bounds.x(), -bounds.y());
    DrawingContext context(cr, scale);
    layer.drawContent(context);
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

bool LayerContentCache::draw(Layer& layer, const Key& key, int width, int height) {
    drawn_ = true;
    link();
    drawnKey_ = key;
    if (surface_)
        cairo_surface_destroy(surface_);
    surface_ = nullptr;
    // Record the drawing, then keep the pixels of the part it inked.
    cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
    cairo_surface_t* recording =
        cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, width > 0 ? &extents : nullptr);
    cairo_t* cr = cairo_create(recording);
    drawContent(cr, layer, key.bounds, key.scale);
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
        return true;
    }
    // On the buffer of a picture let go, when one of about the size is kept: new memory would
    // cost a page fault for each of its pages as the recording is played into it.
    surface_ = createPictureSurface(right - left, bottom - top);
    if (!surface_) {
        cairo_surface_destroy(recording);
        release();
        return false;
    }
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
    return true;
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
    if (layer.delegate() && layer.delegate()->isCheapToDraw(layer)) {
        release();
        drawInPlace(cr, layer, m, width, height, filter);
        return true;
    }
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
        if (!draw(layer, key, width, height))
            return false;
    }
    if (!surface_)
        return true;
    // The bounds' origin placed on the nearest device pixel, the picture where it inked.
    const Point origin = pictureOrigin(m, bounds);
    const double x = origin.x + left_, y = origin.y + top_;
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

void LayerContentCache::drawInPlace(cairo_t* cr, Layer& layer, const cairo_matrix_t& m, int width,
                                    int height, OverdrawFilter* filter) {
    const Rect bounds = layer.bounds();
    const auto [x, y] = pictureOrigin(m, bounds);
    if (filter) {
        const int left = static_cast<int>(x), top = static_cast<int>(y);
        filter->willPaint({left, top, left + width, top + height});
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    drawContent(cr, layer, bounds, m.xx);
    cairo_restore(cr);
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
