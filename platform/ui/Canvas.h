#pragma once
// A bitmap in device pixels (32-bit, premultiplied ARGB) that drawing goes into: the renderer's
// frame, a snapshot, an offscreen image. Cairo stays behind this header.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Color.h"
#include "platform/foundation/Result.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Canvas final {
  public:
    // A transparent canvas; a non-positive size makes a 1 x 1 pixel canvas.
    Canvas(int widthPixels, int heightPixels);
    // Adopts a reference to an existing Cairo image surface.
    explicit Canvas(cairo_surface_t* surface);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;

    int width() const;
    int height() const;
    // The pixel at (x, y) with its alpha undone (straight colour); transparent outside.
    Color pixel(int x, int y) const;
    // The raw premultiplied 0xAARRGGBB word at (x, y); 0 outside.
    std::uint32_t argb(int x, int y) const;
    void clear(const Color& color = Color::clear());

    Status writePng(const std::string& path) const;

    // The Cairo image surface (borrowed).
    cairo_surface_t* nativeSurface() const { return surface_; }

  private:
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace platform
