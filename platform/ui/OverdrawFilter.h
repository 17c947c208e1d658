#pragma once
// What the renderer knows of the screen's pixels while it paints one frame, so that it leaves
// out work that would not show: the screen's clear and opaque background fills where opaque
// paint later covers them (a list's white background under its rows, a picture's background
// under an opaque picture), and the parts of an opaque fill where the pixels already hold that
// colour (a white view on a white view). The frame painted is the same as without it, pixel
// for pixel.
//
// Everything the renderer paints into the screen must be announced first: willPaint with a box
// in device pixels that holds all the pixels it may change, or willCover for paint that sets
// every pixel of its box to an opaque colour; opaque fills of a device-pixel box go through
// fillOpaque. The clear and the opaque fills are owed, not painted at once: an owed box is
// painted when something is about to paint over it (willPaint), or at finish, and never where
// opaque paint covered it first. Main thread only.

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/foundation/Color.h"

typedef struct _cairo cairo_t;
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
    PixelBox intersection(const PixelBox& b) const {
        return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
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
    // Something is about to set every pixel of `box` to an opaque colour.
    void willCover(const PixelBox& box);
    // Fills `box` with the opaque `color` (alpha 1), leaving out what holds it already.
    void fillOpaque(const PixelBox& box, const Color& color);
    // Paints what is still owed; the frame is complete after it.
    void finish();

    // Whether every pixel of the image surface is opaque: painting it sets every pixel of its
    // box to an opaque colour (willCover).
    static bool isOpaque(cairo_surface_t* image);
    // The clip of `cr` as whole device pixels when it is a single box of them (or nothing):
    // then a fill of the clip paints exactly that box. Nullopt otherwise (a rounded, rotated
    // or between-pixel clip).
    static std::optional<PixelBox> pixelClip(cairo_t* cr);

  private:
    struct Part {
        PixelBox box;
        Color color;
    };
    // Paints an owed part; it is known from then on.
    void pay(const Part& part);
    // Drops what is known of `box`, but for parts of the colour `kept` when it is given.
    void forget(const PixelBox& box, const Color* kept);
    void keep(const Part& part);

    cairo_surface_t* target_;
    // Paint owed (the clear, opaque fills) and not made yet, disjoint.
    std::vector<Part> owed_;
    // Parts of the target painted this frame that hold one colour each.
    std::vector<Part> known_;
};

}  // namespace platform
