#pragma once
// What the renderer knows of the screen's pixels while it paints one frame, so that it leaves
// out work that would not show: the screen's clear where opaque fills cover it anyway, and the
// parts of an opaque background fill where the pixels already hold that colour (a white view
// on a white view). The frame painted is the same as without it, pixel for pixel.
//
// Everything the renderer paints into the screen must be announced first (willPaint), with a
// box in device pixels that holds all the pixels it may change; opaque fills of a device-pixel
// box go through fillOpaque. The screen's clear happens lazily: a part of the screen not yet
// cleared is cleared when something is about to paint over it, or at finish. Main thread only.

#include <vector>

#include "platform/foundation/Color.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// A box of device pixels, [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return isEmpty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool intersects(const PixelBox& b) const {
        return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1;
    }
    bool contains(const PixelBox& b) const {
        return x0 <= b.x0 && y0 <= b.y0 && b.x1 <= x1 && b.y1 <= y1;
    }
    bool operator==(const PixelBox&) const = default;
};

class OverdrawFilter final {
  public:
    // Paints into `target` (borrowed), which is to be cleared to the opaque `clearColor`.
    OverdrawFilter(cairo_surface_t* target, Color clearColor);
    OverdrawFilter(const OverdrawFilter&) = delete;
    OverdrawFilter& operator=(const OverdrawFilter&) = delete;

    // Something is about to paint pixels within `box` (an over-large box is safe).
    void willPaint(const PixelBox& box);
    // Fills `box` with the opaque `color` (alpha 1), leaving out what already holds it.
    void fillOpaque(const PixelBox& box, const Color& color);
    // Clears what nothing painted over; the frame is complete after it.
    void finish();

  private:
    struct Known {
        PixelBox box;
        Color color;
    };
    void clear(const PixelBox& box);
    // Drops what is known of `box`, but for boxes of the colour `painted` when it is given.
    void forget(const PixelBox& box, const Color* painted = nullptr);
    void keep(const PixelBox& box, const Color& color);

    cairo_surface_t* target_;
    Color clearColor_;
    // Parts of the target not cleared yet (the clear still owed), disjoint.
    std::vector<PixelBox> uncleared_;
    // Parts of the target painted this frame that hold one colour each, disjoint.
    std::vector<Known> known_;
};

}  // namespace platform
