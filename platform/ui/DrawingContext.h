#pragma once
// The drawing context handed to drawRect overrides and to image and text drawing: a current
// transform (in points; the device scale is already applied), a clip, fill and stroke colours,
// a line width, and a current path. save()/restore() nest the whole state.
//
// Cairo stays behind this header; image and text drawing inside platform/ui reach the Cairo
// context through native().

#include <utility>
#include <vector>

#include "platform/foundation/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Path.h"

typedef struct _cairo cairo_t;

namespace platform {

class Canvas;

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };
enum class FillRule { Winding, EvenOdd };

class DrawingContext final {
  public:
    // Draws into `canvas`; one point is `scale` pixels.
    DrawingContext(Canvas& canvas, double scale);
    // Draws through an existing Cairo context (a reference is taken); `scale` is what the
    // context's current transform already applies, for pixel alignment.
    DrawingContext(cairo_t* cr, double scale);
    ~DrawingContext();
    DrawingContext(const DrawingContext&) = delete;
    DrawingContext& operator=(const DrawingContext&) = delete;

    // Pixels per point of the target.
    double scale() const { return scale_; }

    void save();
    void restore();

    void translate(double dx, double dy);
    void scaleBy(double sx, double sy);
    void rotate(double radians);
    void concat(const AffineTransform& t);
    // Points of the current space to device pixels.
    AffineTransform currentTransform() const;

    void setFillColor(const Color& c) { fill_ = c; }
    void setStrokeColor(const Color& c) { stroke_ = c; }
    const Color& fillColor() const { return fill_; }
    const Color& strokeColor() const { return stroke_; }
    void setLineWidth(double w);
    void setLineCap(LineCap cap);
    void setLineJoin(LineJoin join);
    void setLineDash(const std::vector<double>& lengths, double phase = 0);

    void fillRect(const Rect& r);
    void strokeRect(const Rect& r);
    void clearRect(const Rect& r);  // makes the area transparent
    void fillEllipse(const Rect& r);
    void strokeEllipse(const Rect& r);
    void strokeLine(Point from, Point to);

    // Current path.
    void beginPath();
    void addPath(const Path& path);
    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point c1, Point c2, Point end);
    void addRect(const Rect& r);
    void closePath();
    void fillPath(FillRule rule = FillRule::Winding);
    void strokePath();
    // Intersects the clip with the current path, which is consumed.
    void clip(FillRule rule = FillRule::Winding);
    void clipToRect(const Rect& r);
    // Clip extents in the current space (empty when nothing can be drawn).
    Rect clipBoundingBox() const;

    // Vertical or any-direction linear gradient through `stops` (offset 0..1, colour), painted
    // over the current clip.
    void drawLinearGradient(Point start, Point end,
                            const std::vector<std::pair<double, Color>>& stops);

    // Draws everything until the matching endTransparencyLayer() into a group that is then
    // composited with `alpha` (the platform's group opacity).
    void beginTransparencyLayer();
    void endTransparencyLayer(double alpha);

    // The Cairo context (borrowed), for image and text drawing in platform/ui.
    cairo_t* native() const { return cr_; }

  private:
    void setSource(const Color& c);
    cairo_t* cr_;
    double scale_;
    Color fill_ = Color::black();
    Color stroke_ = Color::black();
    struct Saved {
        Color fill, stroke;
    };
    std::vector<Saved> saved_;
};

}  // namespace platform
