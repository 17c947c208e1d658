#pragma once
// artwork::Painter: the drawing helpers every image is made with (rounded shapes, gradients,
// soft shadows, CJK text), over a Cairo context whose units are points.
//
// The caller scales the context for 1x or 2x; everything here works in points, so one paint
// function serves both sizes. Text goes through Pango with "Noto Sans CJK SC", unhinted, so
// the two scales lay out alike.

#include <cairo.h>

#include <numbers>
#include <string_view>

#include "tools/artwork/Colour.h"

namespace artwork {

inline constexpr double kPi = std::numbers::pi;

struct Box {
    double x = 0, y = 0, w = 0, h = 0;

    Box inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    Box inset(double dx, double dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
    Box moved(double dx, double dy) const { return {x + dx, y + dy, w, h}; }
    double midX() const { return x + w / 2; }
    double midY() const { return y + h / 2; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
};

enum class Weight { Regular, Bold };
enum class Align { Left, Centre, Right };

class Painter final {
  public:
    explicit Painter(cairo_t* cr) : cr_(cr) {}
    cairo_t* cr() const { return cr_; }

    // Paths (replacing the current path).
    void roundedRect(Box box, double radius);
    void circle(double cx, double cy, double radius);

    // Fill or stroke the current path, which is then cleared.
    void fill(Colour colour);
    void fillVertical(Colour top, Colour bottom, double y0, double y1);
    void stroke(Colour colour, double width);

    void fillRect(Box box, Colour colour);
    void fillRectVertical(Box box, Colour top, Colour bottom);
    void fillRoundedRect(Box box, double radius, Colour colour);
    void fillRoundedRectVertical(Box box, double radius, Colour top, Colour bottom);
    // A line of `width` drawn just inside the box's edge.
    void strokeRoundedRect(Box box, double radius, Colour colour, double width);
    void line(double x0, double y0, double x1, double y1, Colour colour, double width);
    // A blurred shadow of a rounded rectangle, built from a few widening translucent rings.
    void softShadow(Box box, double radius, double spread, Colour colour);

    // Text set on the box's middle line by its ink, aligned across the box.
    void text(std::string_view utf8, Box box, double size, Colour colour,
              Weight weight = Weight::Bold, Align align = Align::Centre);
    double textWidth(std::string_view utf8, double size, Weight weight = Weight::Bold);

  private:
    cairo_t* cr_;
};

// Lets go of the font map and the font caches, so a leak checker sees a clean exit.
void releaseTextResources();

}  // namespace artwork
