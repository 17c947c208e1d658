/*
 * Draws through one Cairo context, which holds the transform, clip, line settings and current
 * path. The fill and stroke colours live here instead and become Cairo's source just before a fill
 * or stroke, so save() and restore() keep saved_ in step with Cairo's own stack. One-call shapes
 * such as fillRect and strokeEllipse start a new path and discard one being built; moveTo, lineTo,
 * addRect and the like extend the current path until fillPath, strokePath or clip consumes it.
 */
#include "platform/ui/DrawingContext.h"

#include <cairo.h>

#include <numbers>

#include "platform/ui/CairoPath.h"
#include "platform/ui/Canvas.h"

namespace platform {

DrawingContext::DrawingContext(Canvas& canvas, double scale)
    : cr_(cairo_create(canvas.nativeSurface())), scale_(scale) {
    // Callers then work in points: at scale 2, a width of 10 covers 20 pixels.
    cairo_scale(cr_, scale, scale);
}

// No cairo_scale here, since the context's transform already includes the scale and a second one
// would multiply it. The reference taken balances the cairo_destroy in the destructor.
DrawingContext::DrawingContext(cairo_t* cr, double scale)
    : cr_(cairo_reference(cr)), scale_(scale) {}

DrawingContext::~DrawingContext() {
    cairo_destroy(cr_);
}

void DrawingContext::save() {
    cairo_save(cr_);
    saved_.push_back({fill_, stroke_});
}

void DrawingContext::restore() {
    // An unmatched restore is ignored; passed on, it would put the Cairo context into its error
    // state, after which drawing calls do nothing.
    if (saved_.empty())
        return;
    cairo_restore(cr_);
    fill_ = saved_.back().fill;
    stroke_ = saved_.back().stroke;
    saved_.pop_back();
}

void DrawingContext::translate(double dx, double dy) {
    cairo_translate(cr_, dx, dy);
}
void DrawingContext::scaleBy(double sx, double sy) {
    cairo_scale(cr_, sx, sy);
}
void DrawingContext::rotate(double radians) {
    cairo_rotate(cr_, radians);
}

// Points pass through `t` first and then through the transform already in place: after
// translate(10, 0), concatenating a scale of 2 takes x = 3 to 16.
void DrawingContext::concat(const AffineTransform& t) {
    cairo_matrix_t m;
    // Cairo's order is xx, yx, xy, yy, x0, y0, so x' = a*x + c*y + tx. currentTransform() reads
    // the fields back in the same order.
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr_, &m);
}

AffineTransform DrawingContext::currentTransform() const {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void DrawingContext::setLineWidth(double w) {
    cairo_set_line_width(cr_, w);
}

void DrawingContext::setLineCap(LineCap cap) {
    cairo_set_line_cap(cr_, cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                            : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                     : CAIRO_LINE_CAP_BUTT);
}

void DrawingContext::setLineJoin(LineJoin join) {
    cairo_set_line_join(cr_, join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                             : join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                       : CAIRO_LINE_JOIN_MITER);
}

void DrawingContext::setLineDash(const std::vector<double>& lengths, double phase) {
    // An empty vector passes a count of 0, which turns dashing off and gives solid lines again.
    cairo_set_dash(cr_, lengths.data(), static_cast<int>(lengths.size()), phase);
}

void DrawingContext::setSource(const Color& c) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
}

void DrawingContext::fillRect(const Rect& r) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height());
    setSource(fill_);
    cairo_fill(cr_);
}

void DrawingContext::strokeRect(const Rect& r) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height());
    setSource(stroke_);
    // The stroke is centred on the outline, so a line width of 2 reaches one unit outside `r`.
    cairo_stroke(cr_);
}

void DrawingContext::clearRect(const Rect& r) {
    // Keeps the CLEAR operator from outliving this call; later drawing would otherwise erase
    // instead of paint.
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height());
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void DrawingContext::fillEllipse(const Rect& r) {
    beginPath();
    addPath(Path::ellipse(r));
    fillPath();
}

void DrawingContext::strokeEllipse(const Rect& r) {
    beginPath();
    addPath(Path::ellipse(r));
    strokePath();
}

void DrawingContext::strokeLine(Point from, Point to) {
    cairo_new_path(cr_);
    cairo_move_to(cr_, from.x, from.y);
    cairo_line_to(cr_, to.x, to.y);
    setSource(stroke_);
    cairo_stroke(cr_);
}

void DrawingContext::beginPath() {
    cairo_new_path(cr_);
}

void DrawingContext::addPath(const Path& path) {
    appendPathToCairo(cr_, path);
}

void DrawingContext::moveTo(Point p) {
    cairo_move_to(cr_, p.x, p.y);
}
void DrawingContext::lineTo(Point p) {
    cairo_line_to(cr_, p.x, p.y);
}
void DrawingContext::curveTo(Point c1, Point c2, Point end) {
    cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}
void DrawingContext::addRect(const Rect& r) {
    cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height());
}
void DrawingContext::closePath() {
    cairo_close_path(cr_);
}

void DrawingContext::fillPath(FillRule rule) {
    // Cairo keeps the fill rule between calls, so it is set anew here rather than inherited from
    // an earlier fill.
    cairo_set_fill_rule(
        cr_, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    setSource(fill_);
    cairo_fill(cr_);
}

void DrawingContext::strokePath() {
    setSource(stroke_);
    cairo_stroke(cr_);
}

void DrawingContext::clip(FillRule rule) {
    cairo_set_fill_rule(
        cr_, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    // Clips can shrink but not grow: a wider area comes back only through a restore() to a state
    // saved before.
    cairo_clip(cr_);
}

void DrawingContext::clipToRect(const Rect& r) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height());
    cairo_clip(cr_);
}

Rect DrawingContext::clipBoundingBox() const {
    double x0, y0, x1, y1;
    cairo_clip_extents(cr_, &x0, &y0, &x1, &y1);
    // A clip that lets nothing through gives a default Rect rather than zero or negative sizes.
    // Otherwise corners become origin and size: (10, 20) to (110, 70) gives 10, 20, 100, 50.
    if (x1 <= x0 || y1 <= y0)
        return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void DrawingContext::drawLinearGradient(Point start, Point end,
                                        const std::vector<std::pair<double, Color>>& stops) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    for (const auto& [offset, c] : stops) {
        cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
    }
    // Cairo takes its own reference to the pattern, so the destroy below gives up just the local
    // one. The gradient stays the source until setSource or a restore replaces it.
    cairo_set_source(cr_, pattern);
    cairo_paint(cr_);
    cairo_pattern_destroy(pattern);
}

void DrawingContext::beginTransparencyLayer() {
    save();
    // Comes after save(), so that the state saved lies outside the group. Any save() made inside
    // the layer must be restored before the layer ends, or Cairo cannot pop the group.
    cairo_push_group(cr_);
}

void DrawingContext::endTransparencyLayer(double alpha) {
    // The finished group becomes the source and is painted as one image: two overlapping opaque
    // shapes at alpha 0.5 show no darker overlap. restore() then drops that source along with
    // colours set inside the layer.
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, alpha);
    restore();
}

}  // namespace platform
