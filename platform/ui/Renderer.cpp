/*
 * Paints layer trees through two functions that call each other: paintLayer skips hidden or fully
 * transparent layers and applies the transform, and paintBody paints one layer's parts from back
 * to front, going back to paintLayer for the sublayers. A Pass carries the choice of values, the
 * moment and the aids of the screen's passes down the tree. Where a filter is present it must hear
 * of a paint before the paint happens. renderScreen lays out the windows, paints them with the
 * status bar in its place, and points `recording` at its own list only meanwhile, so holes met
 * outside a screen render are not recorded.
 */
#include "platform/ui/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ui/Animator.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/ImageDrawing.h"
#include "platform/ui/ImagePartCopies.h"
#include "platform/ui/LayerContentCache.h"
#include "platform/ui/LayerShadow.h"
#include "platform/ui/OverdrawFilter.h"
#include "platform/ui/PictureBuffers.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBarPicture.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

// Handed down by const reference; paintBody changes a copy for what lies inside a group, so the
// group's siblings still get the filter.
struct Pass {
    LayerValues values;
    double time;
    // Whether layers paint their own drawing from kept pictures (the screen's passes).
    bool keptPictures = false;
    // What is known of the screen's pixels (the screen's passes, outside transparency groups).
    OverdrawFilter* filter = nullptr;
};

// Set while renderScreen paints: where holes are recorded.
std::vector<NativeContentPlacement>* recording = nullptr;

// The list outlives each render, so a reference from nativeContentPlacements stays valid while the
// next renderScreen replaces its contents.
std::vector<NativeContentPlacement>& lastPlacements() {
    static std::vector<NativeContentPlacement> placements;
    return placements;
}

// The device-space bounding box of a user-space rectangle.
Rect deviceBox(cairo_t* cr, double x1, double y1, double x2, double y2) {
    // All four corners are needed because a rotation moves them apart: a 10 x 10 square at the
    // origin turned by 45 degrees spans about -7.1 to 7.1 across and 0 to 14.1 down.
    double xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        // The first corner sets all four limits; otherwise the starting zeros would pull the
        // origin into the box.
        if (i == 0 || xs[i] < minX)
            minX = xs[i];
        if (i == 0 || ys[i] < minY)
            minY = ys[i];
        if (i == 0 || xs[i] > maxX)
            maxX = xs[i];
        if (i == 0 || ys[i] > maxY)
            maxY = ys[i];
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Rounds away from the middle so that partly covered pixels count: 1.2 to 3.5 becomes 1 to 4.
PixelBox outwardPixels(const Rect& r) {
    return {static_cast<int>(std::floor(r.x())), static_cast<int>(std::floor(r.y())),
            static_cast<int>(std::ceil(r.maxX())), static_cast<int>(std::ceil(r.maxY()))};
}

// The device pixels that the clip may let paint reach.
PixelBox clipPixels(cairo_t* cr) {
    double x1, y1, x2, y2;
    // Cairo gives the extents in user space, so they go back to device space; under a rotation the
    // box can be larger than the clip but not smaller.
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    return outwardPixels(deviceBox(cr, x1, y1, x2, y2));
}

// The device pixels of a user-space rectangle and a pixel around (antialiasing), in the clip.
PixelBox paintPixels(cairo_t* cr, const Rect& r) {
    PixelBox box = outwardPixels(deviceBox(cr, r.x(), r.y(), r.maxX(), r.maxY()));
    return PixelBox{box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1}.intersection(clipPixels(cr));
}

void clearDeviceRect(cairo_surface_t* target, const Rect& r) {
    // A new context has neither the clip nor the transform of the one being painted with, so `r`
    // must already be in device pixels and cut to the clip.
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, std::floor(r.x()), std::floor(r.y()),
                    std::ceil(r.maxX()) - std::floor(r.x()),
                    std::ceil(r.maxY()) - std::floor(r.y()));
    cairo_fill(cr);
    cairo_destroy(cr);
}

// Clears the layer's bounds (within the current clip) in the group being painted and in the
// surface under every group, so the native widget below shows through; records the place.
void punchHole(DrawingContext& ctx, const Layer& layer, const Rect& b, double opacity) {
    cairo_t* cr = ctx.native();
    Rect frame = deviceBox(cr, b.x(), b.y(), b.maxX(), b.maxY());
    double cx1, cy1, cx2, cy2;
    cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
    Rect clip = deviceBox(cr, cx1, cy1, cx2, cy2).intersection(frame);
    if (!clip.isEmpty()) {
        clearDeviceRect(cairo_get_group_target(cr), clip);
        // Outside a group both calls return the same surface, which is already cleared.
        if (cairo_get_group_target(cr) != cairo_get_target(cr))
            clearDeviceRect(cairo_get_target(cr), clip);
    }
    if (!recording)
        return;
    double s = ctx.scale() > 0 ? ctx.scale() : 1;
    auto toPoints = [s](const Rect& r) {
        return Rect{r.x() / s, r.y() / s, r.width() / s, r.height() / s};
    };
    // A hole that is clipped away completely is still recorded, with an empty clip. At scale 2 a
    // frame 200 pixels wide is stored as 100 points.
    recording->push_back(
        {&layer, toPoints(frame), clip.isEmpty() ? Rect{} : toPoints(clip), opacity});
}

LayerState stateOf(const Layer& layer, const Pass& pass) {
    return pass.values == LayerValues::Model ? layer.model() : layer.presentationAt(pass.time);
}

Path boundsPath(const Rect& b, double cornerRadius) {
    return cornerRadius > 0 ? Path::roundedRect(b, cornerRadius) : Path::rect(b);
}

// Where the contents image goes in the bounds, by the gravity.
Rect placeContents(ContentsGravity gravity, const Rect& b, Size natural) {
    double w = natural.width, h = natural.height;
    switch (gravity) {
        case ContentsGravity::Resize:
            return b;
        case ContentsGravity::ResizeAspect:
        case ContentsGravity::ResizeAspectFill: {
            if (w <= 0 || h <= 0)
                return b;
            // For a 100 x 50 image in 200 x 200 bounds sx is 2 and sy is 4: ResizeAspect gives 200
            // x 100 with 50 free above and below, ResizeAspectFill gives 400 x 200 reaching 100
            // past each side.
            double sx = b.width() / w, sy = b.height() / h;
            double s =
                gravity == ContentsGravity::ResizeAspect ? std::min(sx, sy) : std::max(sx, sy);
            return {b.midX() - w * s / 2, b.midY() - h * s / 2, w * s, h * s};
        }
        default:
            break;
    }
    // The other gravities keep the natural size: they start centred, and each case below moves
    // only the axes it names, so Top stays centred across.
    double x = b.midX() - w / 2, y = b.midY() - h / 2;
    switch (gravity) {
        case ContentsGravity::Top:
            y = b.minY();
            break;
        case ContentsGravity::Bottom:
            y = b.maxY() - h;
            break;
        case ContentsGravity::Left:
            x = b.minX();
            break;
        case ContentsGravity::Right:
            x = b.maxX() - w;
            break;
        case ContentsGravity::TopLeft:
            x = b.minX(), y = b.minY();
            break;
        case ContentsGravity::TopRight:
            x = b.maxX() - w, y = b.minY();
            break;
        case ContentsGravity::BottomLeft:
            x = b.minX(), y = b.maxY() - h;
            break;
        case ContentsGravity::BottomRight:
            x = b.maxX() - w, y = b.maxY() - h;
            break;
        default:
            break;
    }
    return {x, y, w, h};
}

void drawContents(cairo_t* cr, const Layer& layer, const LayerState& s) {
    const ImagePtr& image = layer.contents();
    if (!image)
        return;
    Rect part = s.contentsRect.intersection({0, 0, 1, 1});
    if (part.isEmpty())
        return;
    // The layer's own scale wins over the image's. An image 200 pixels wide at scale 2 is 100
    // points, and a part half as wide is 50. The gravity therefore places the part, not the whole
    // image.
    double scale = layer.contentsScale() > 0 ? layer.contentsScale() : image->scale();
    Size natural{image->pixelWidth() / scale * part.width(),
                 image->pixelHeight() / scale * part.height()};
    Rect dest = placeContents(layer.contentsGravity(), s.bounds, natural);
    if (dest.isEmpty())
        return;
    bool whole = part == Rect{0, 0, 1, 1};
    if (!whole) {
        // Show only `part`: draw the whole image scaled so that the part fills `dest`.
        cairo_save(cr);
        cairo_rectangle(cr, dest.x(), dest.y(), dest.width(), dest.height());
        cairo_clip(cr);
        // For a part from 0.5 to 1 across and a `dest` 100 wide at x = 0, the whole image is 200
        // wide and starts at -100, so its right half fills `dest` and the clip cuts the rest. This
        // route does not use contentsCenter.
        double fw = dest.width() / part.width(), fh = dest.height() / part.height();
        drawImage(cr, *image, {dest.x() - part.x() * fw, dest.y() - part.y() * fh, fw, fh});
        cairo_restore(cr);
        return;
    }
    if (s.contentsCenter != Rect{0, 0, 1, 1}) {
        drawImageWithContentStretch(cr, *image, dest, s.contentsCenter);
    } else {
        drawImage(cr, *image, dest);
    }
}

void paintBody(DrawingContext& ctx, Layer& layer, const LayerState& s, const Pass& pass,
               double opacity = 1);

void paintLayer(DrawingContext& ctx, Layer& layer, const Pass& pass, double opacity = 1) {
    if (layer.isHidden())
        return;
    LayerState s = stateOf(layer, pass);
    // This leaves out the whole subtree, so holes below a fully transparent layer are not recorded
    // either.
    if (s.opacity <= 0)
        return;
    ctx.save();
    ctx.concat(s.transformToSuperlayer());
    paintBody(ctx, layer, s, pass, opacity);
    ctx.restore();
}

void paintBackground(DrawingContext& ctx, Layer& layer, const LayerState& s, const Path& outline,
                     OverdrawFilter* filter) {
    cairo_t* cr = ctx.native();
    const Rect& b = s.bounds;
    ctx.save();
    ctx.beginPath();
    ctx.addPath(outline);
    // The background is clipped to the rounded outline even when the layer does not mask its
    // sublayers.
    ctx.clip();
    if (!s.backgroundColor.isClear()) {
        // The filter may take over the fill only for an opaque colour with square corners, and
        // only if pixelClip can give the clip as a pixel box. It looks at the clip just set, so
        // the box already takes in the layer's outline. Any other fill is announced and painted
        // the usual way.
        std::optional<PixelBox> exact;
        if (filter && s.backgroundColor.a >= 1 && s.cornerRadius <= 0)
            exact = OverdrawFilter::pixelClip(cr);
        if (exact) {
            filter->fillOpaque(*exact, s.backgroundColor);
        } else {
            if (filter)
                filter->willPaint(clipPixels(cr));
            ctx.setFillColor(s.backgroundColor);
            ctx.fillRect(b);
        }
    }
    if (const auto& pattern = layer.backgroundPattern()) {
        if (filter)
            filter->willPaint(clipPixels(cr));
        drawImageTiled(cr, *pattern, b);
    }
    ctx.restore();
}

void paintBody(DrawingContext& ctx, Layer& layer, const LayerState& s, const Pass& pass,
               double opacity) {
    cairo_t* cr = ctx.native();
    const Rect& b = s.bounds;
    // The product serves only the hole records: a layer at 0.5 in a parent at 0.5 is recorded as
    // 0.25. The painting gets its opacity from the nested groups.
    opacity *= s.opacity;
    // A translucent layer is painted whole and then faded once, so overlapping parts do not show
    // through one another.
    bool group = s.opacity < 1;
    // Inside a transparency group paint goes to the group's own surface first; the screen's
    // pixels change when the group is put down, anywhere in the clip.
    Pass inner = pass;
    if (group && pass.filter) {
        pass.filter->willPaint(clipPixels(cr));
        inner.filter = nullptr;
    }
    OverdrawFilter* filter = inner.filter;
    if (group)
        ctx.beginTransparencyLayer();

    // The shadow comes before the masksToBounds clip, which would cut off what lies outside the
    // bounds.
    if (s.shadowOpacity > 0) {
        if (filter)
            filter->willPaint(clipPixels(cr));
        Path shape = layer.shadowPath() ? *layer.shadowPath() : boundsPath(b, s.cornerRadius);
        paintShadow(cr, shape, s.shadowOffset, s.shadowRadius, s.shadowColor, s.shadowOpacity,
                    ctx.scale());
    }

    Path outline = boundsPath(b, s.cornerRadius);
    // A hole has no background, contents or drawing of its own, but keeps its shadow, sublayers
    // and border. It is cleared before the sublayers are painted, so they stay visible over the
    // native widget.
    bool hole = layer.isNativeContentHole();
    if (hole) {
        if (filter)
            filter->willPaint(clipPixels(cr));
        punchHole(ctx, layer, b, opacity);
    }
    if (!hole && (!s.backgroundColor.isClear() || layer.backgroundPattern()))
        paintBackground(ctx, layer, s, outline, filter);

    ctx.save();
    // This clip holds for the contents, the layer's own drawing and the sublayers; the restore
    // before the border lifts it.
    if (layer.masksToBounds()) {
        ctx.beginPath();
        ctx.addPath(outline);
        ctx.clip();
    }
    if (!hole) {
        if (layer.contents() && filter)
            filter->willPaint(clipPixels(cr));
        drawContents(cr, layer, s);
        // The kept picture is tried only in the screen's passes and for layers with a delegate. If
        // the cache answers false, the layer draws directly, and then the filter has to be told
        // here.
        if (!inner.keptPictures || !layer.delegate() ||
            !layer.contentCache().paint(ctx, layer, filter)) {
            // A delegate draws inside the layer's model bounds (LayerDelegate).
            if (filter && layer.delegate())
                filter->willPaint(paintPixels(cr, layer.bounds()));
            // Keeps changes that the drawing makes to the context, such as a transform or clip,
            // away from the sublayers.
            ctx.save();
            layer.drawContent(ctx);
            ctx.restore();
        }
    }
    // List order is painting order, so later sublayers cover earlier ones.
    for (const auto& sub : layer.sublayers())
        paintLayer(ctx, *sub, inner, opacity);
    ctx.restore();

    if (s.borderWidth > 0 && !s.borderColor.isClear()) {
        if (filter)
            filter->willPaint(paintPixels(cr, b));
        // A stroke lies half on each side of its path, so the path moves in by half the width to
        // keep the border inside the bounds. With width 2 and corner radius 8 the path is 1
        // further in with radius 7, and the outer edge still has radius 8.
        double half = s.borderWidth / 2;
        ctx.save();
        ctx.beginPath();
        ctx.addPath(boundsPath(b.insetBy(half, half), std::max(s.cornerRadius - half, 0.0)));
        ctx.setLineWidth(s.borderWidth);
        ctx.setStrokeColor(s.borderColor);
        ctx.strokePath();
        ctx.restore();
    }

    // Ends after the border so that it fades too. It takes only this layer's opacity, because each
    // ancestor's group applies its own.
    if (group)
        ctx.endTransparencyLayer(s.opacity);
}

}  // namespace

Canvas Renderer::renderScreen() {
    ScreenMode mode = Screen::main().currentMode();
    Canvas canvas(static_cast<int>(mode.size.width), static_cast<int>(mode.size.height));
    renderScreen(canvas);
    return canvas;
}

void Renderer::renderScreen(Canvas& canvas) {
    renderScreen(canvas, Screen::main().scale());
}

const std::vector<NativeContentPlacement>& Renderer::nativeContentPlacements() {
    return lastPlacements();
}

void Renderer::renderScreen(Canvas& canvas, double scale) {
    Screen& screen = Screen::main();
    Application& app = Application::shared();
    auto windows = app.windows();
    // Layout may move layers, so it is done for all windows before the first is painted.
    for (auto& w : windows)
        w->layoutIfNeeded();

    // The screen is cleared to black where nothing opaque covers it (OverdrawFilter).
    OverdrawFilter filter(canvas.nativeSurface(), Color::black());
    DrawingContext ctx(canvas, scale);
    std::vector<NativeContentPlacement> placements;
    recording = &placements;
    // One media time for the whole pass keeps animations in different windows at the same moment.
    Pass pass{LayerValues::Presentation, Animator::shared().mediaTime(), true, &filter};
    auto drawBar = [&] {
        const StatusBar& bar = app.statusBar();
        if (bar.isHidden())
            return;
        // Static, so that the picture lasts from one render to the next.
        static StatusBarPicture picture;
        picture.paint(ctx, bar, filter);
    };
    bool barDrawn = false;
    for (auto& w : windows) {
        // The bar goes in just before the first window at the status bar's level or above. This
        // relies on the windows coming in rising order of level.
        if (!barDrawn &&
            static_cast<int>(w->windowLevel()) >= static_cast<int>(WindowLevel::StatusBar)) {
            drawBar();
            barDrawn = true;
        }
        paintLayer(ctx, *w->layer(), pass);
    }
    // With no window that high, the bar goes on top of them all.
    if (!barDrawn)
        drawBar();
    // Comes after the windows and the bar, when no more paint will follow.
    filter.finish();
    // The pointer must not outlive the local list it points to.
    recording = nullptr;
    LayerContentCache::releaseUnused();
    agePictureBuffers();
    releaseUnusedImageCopies();
    // Published only when complete; until here readers still get the previous render's holes.
    lastPlacements() = std::move(placements);
    // Also drops requests raised by the layout and painting above, which this frame already went
    // through. Once the flag is down, the next change calls the redraw handler again.
    screen.takeNeedsRedraw();
}

void Renderer::renderLayer(DrawingContext& context, Layer& layer, LayerValues values) {
    // Leaves out the filter and the kept pictures, so every layer draws directly into the given
    // context.
    paintLayer(context, layer, {values, Animator::shared().mediaTime()});
}

void Renderer::renderInContext(DrawingContext& context, Layer& layer) {
    if (layer.isHidden())
        return;
    const LayerState& s = layer.model();
    if (s.opacity <= 0)
        return;
    context.save();
    // The layer's own opacity still applies, as a group in paintBody. The time is 0 because model
    // values do not read it.
    paintBody(context, layer, s, {LayerValues::Model, 0});
    context.restore();
}

ImagePtr Renderer::snapshot(View& view, ImageOpacity opacity, double scale) {
    // Written this way round so that NaN takes the screen's scale too, like zero and negative
    // values.
    if (!(scale > 0))
        scale = Screen::main().scale();
    view.layoutIfNeeded();
    Rect b = view.bounds();
    ImageContext image(b.size, scale, opacity);
    DrawingContext ctx(image.cairo(), scale);
    // Puts the bounds' origin in the image's corner: with bounds starting at y = 100, what lies at
    // 100 is drawn at 0.
    ctx.translate(-b.x(), -b.y());
    renderInContext(ctx, *view.layer());
    return image.image();
}

}  // namespace platform
