/*
 * Keeps a rendered copy of the status bar and copies its pixels to the target while nothing it
 * shows has changed. Each paint compares a key of the bar's state with the stored one, renders
 * anew on a difference, announces the touched pixels to the overdraw filter and then copies.
 */
#include "platform/ui/StatusBarPicture.h"

#include <cairo.h>

#include <cmath>
#include <optional>

#include "platform/ui/DrawingContext.h"
#include "platform/ui/OverdrawFilter.h"
#include "platform/ui/Screen.h"

namespace platform {

StatusBarPicture::~StatusBarPicture() {
    if (surface_)
        cairo_surface_destroy(surface_);
}

void StatusBarPicture::paint(DrawingContext& context, const StatusBar& bar,
                             OverdrawFilter& filter) {
    cairo_t* cr = context.native();
    const double scale = context.scale();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The copy goes to device pixel (0, 0) unscaled, which fits a plain scale alone. Under any
    // other transform the whole target is announced, as the bar may land anywhere in it.
    if (!(scale > 0) || m.xy != 0 || m.yx != 0 || m.xx != scale || m.yy != scale || m.x0 != 0 ||
        m.y0 != 0) {
        filter.willPaint({0, 0, cairo_image_surface_get_width(cairo_get_target(cr)),
                          cairo_image_surface_get_height(cairo_get_target(cr))});
        bar.draw(context);
        return;
    }
    // The time is compared as text, so the local time causes one new picture a minute.
    Key key{bar.style(), bar.timeText(), bar.batteryLevel(), Screen::main().bounds().width(),
            scale};
    if (!surface_ || key != key_) {
        if (surface_)
            cairo_surface_destroy(surface_);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                              static_cast<int>(std::ceil(key.width * scale)),
                                              static_cast<int>(std::ceil(bar.height() * scale)));
        cairo_t* picture = cairo_create(surface_);
        cairo_scale(picture, scale, scale);
        {
            DrawingContext drawing(picture, scale);
            bar.draw(drawing);
        }
        cairo_destroy(picture);
        cairo_surface_flush(surface_);
        opaque_ = OverdrawFilter::isOpaque(surface_);
        key_ = key;
    }
    const PixelBox box{0, 0, cairo_image_surface_get_width(surface_),
                       cairo_image_surface_get_height(surface_)};
    // An opaque picture hides what lies under it, but within the clip alone; a translucent one is
    // announced as ordinary painting.
    std::optional<PixelBox> clip = opaque_ ? OverdrawFilter::pixelClip(cr) : std::nullopt;
    if (clip)
        filter.willCover(box.intersection(*clip));
    else
        filter.willPaint(box);
    cairo_save(cr);
    // The picture is already in device pixels; the context's scale would enlarge it again.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(surface_),
                    cairo_image_surface_get_height(surface_));
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace platform
