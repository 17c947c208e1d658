/*
 * Turns requests for shapes, gradients, shadows and text into Cairo and Pango calls on a context
 * it borrows. The shape helpers replace the current path and then paint it, while the bare fills
 * and the stroke use whatever path the caller has built and clear it. Colour and line width stay
 * set on the context afterwards. Measuring and drawing text share one layout routine, so a
 * measured width matches what is drawn with the same size and weight.
 */
#include "tools/artwork/Painter.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <string>

namespace artwork {

namespace {

void setSource(cairo_t* cr, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// A layout in the context's user space with unhinted metrics, so 1x and 2x agree.
PangoLayout* makeLayout(cairo_t* cr, std::string_view utf8, double size, Weight weight) {
    // The caller owns the returned layout and must unref it; the context fetched next is only
    // borrowed from it.
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoContext* context = pango_layout_get_context(layout);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // The layout has to be told that its context changed, or it could keep results computed with
    // the old options.
    pango_layout_context_changed(layout);

    PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC");
    pango_font_description_set_weight(
        font, weight == Weight::Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in the context's own units and ignores font resolution. Pango counts in
    // 1/1024 units, so 19 becomes 19456.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    // The length is passed because a string_view need not end in a null byte.
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    return layout;
}

}  // namespace

void Painter::roundedRect(Box b, double radius) {
    // Capped at half the shorter side so that corners can't overlap: a radius of 10 on a 55 by 14
    // box becomes 7. Zero or less gives square corners.
    double r = std::fmin(radius, std::fmin(b.w, b.h) / 2);
    cairo_new_path(cr_);
    if (r <= 0) {
        cairo_rectangle(cr_, b.x, b.y, b.w, b.h);
        return;
    }
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, b.right() - r, b.y + r, r, -kPi / 2, 0);
    cairo_arc(cr_, b.right() - r, b.bottom() - r, r, 0, kPi / 2);
    cairo_arc(cr_, b.x + r, b.bottom() - r, r, kPi / 2, kPi);
    cairo_arc(cr_, b.x + r, b.y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr_);
}

void Painter::circle(double cx, double cy, double radius) {
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, radius, 0, 2 * kPi);
    cairo_close_path(cr_);
}

void Painter::fill(Colour colour) {
    setSource(cr_, colour);
    cairo_fill(cr_);
}

// y0 and y1 are positions in the drawing, not fractions of the shape. Parts of the path beyond
// them take the nearer end colour.
void Painter::fillVertical(Colour top, Colour bottom, double y0, double y1) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, gradient);
    cairo_fill(cr_);
    cairo_pattern_destroy(gradient);
}

void Painter::stroke(Colour colour, double width) {
    setSource(cr_, colour);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Painter::fillRect(Box box, Colour colour) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, box.x, box.y, box.w, box.h);
    fill(colour);
}

void Painter::fillRectVertical(Box box, Colour top, Colour bottom) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, box.x, box.y, box.w, box.h);
    fillVertical(top, bottom, box.y, box.bottom());
}

void Painter::fillRoundedRect(Box box, double radius, Colour colour) {
    roundedRect(box, radius);
    fill(colour);
}

void Painter::fillRoundedRectVertical(Box box, double radius, Colour top, Colour bottom) {
    roundedRect(box, radius);
    fillVertical(top, bottom, box.y, box.bottom());
}

void Painter::strokeRoundedRect(Box box, double radius, Colour colour, double width) {
    // The path is inset by half the width and its radius reduced to match, so the stroke's outer
    // edge follows the box: radius 5 and width 1 give a path of radius 4.5.
    roundedRect(box.inset(width / 2), radius - width / 2);
    stroke(colour, width);
}

void Painter::line(double x0, double y0, double x1, double y1, Colour colour, double width) {
    cairo_new_path(cr_);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    stroke(colour, width);
    // The cap is set to butt rather than to its earlier value, so a caller wanting round caps must
    // set them again after this call.
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
}

void Painter::softShadow(Box box, double radius, double spread, Colour colour) {
    const int rings = 6;
    // Each pass fills a whole shape, so the layers add up towards the middle and fade outwards.
    // With alpha 0.28 the outermost band gets about 0.047 and the centre about 0.25.
    for (int i = rings; i >= 1; --i) {
        double grow = spread * i / rings;
        // A negative inset grows the box, and adding the same amount to the radius keeps the
        // corners concentric.
        roundedRect(box.inset(-grow), radius + grow);
        fill(colour.withAlpha(colour.a / rings));
    }
}

void Painter::text(std::string_view utf8, Box box, double size, Colour colour, Weight weight,
                   Align align) {
    PangoLayout* layout = makeLayout(cr_, utf8, size, weight);
    PangoRectangle ink, logical;
    // The logical width sets the horizontal place and the ink the vertical one, which centres the
    // visible glyphs rather than the font's line height.
    pango_layout_get_extents(layout, &ink, &logical);
    double inkY = ink.y / double(PANGO_SCALE), inkH = ink.height / double(PANGO_SCALE);
    double width = logical.width / double(PANGO_SCALE);
    double x = box.x;
    if (align == Align::Centre)
        x = box.midX() - width / 2;
    if (align == Align::Right)
        x = box.right() - width;
    // Pango draws from the layout's top, so the ink's middle is subtracted: with the box's middle
    // at 11.5 and ink from 5 to 21, y is 11.5 - 13 = -1.5.
    double y = box.midY() - (inkY + inkH / 2);
    cairo_new_path(cr_);
    cairo_move_to(cr_, x, y);
    setSource(cr_, colour);
    pango_cairo_show_layout(cr_, layout);
    g_object_unref(layout);
}

double Painter::textWidth(std::string_view utf8, double size, Weight weight) {
    PangoLayout* layout = makeLayout(cr_, utf8, size, weight);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    // The extents were copied into a local, so the layout can go before they are read.
    g_object_unref(layout);
    return logical.width / double(PANGO_SCALE);
}

void releaseTextResources() {
    // Call this after the last drawing, with no Cairo objects left alive. The order matters: the
    // font map and Cairo's caches hold Fontconfig data, so they are released before Fontconfig
    // shuts down.
    pango_cairo_font_map_set_default(nullptr);
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace artwork
