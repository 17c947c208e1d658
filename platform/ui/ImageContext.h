#pragma once
// Drawing into a new bitmap: begin at a size in points and a scale, draw through the Cairo
// context (user space in points, origin top-left), then take the result as an Image.

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

enum class ImageOpacity { Transparent, Opaque };

class ImageContext final {
  public:
    // The bitmap starts transparent, or black when opaque. Pixel sizes round to whole pixels.
    explicit ImageContext(Size size, double scale = 1,
                          ImageOpacity opacity = ImageOpacity::Transparent);
    ~ImageContext();
    ImageContext(const ImageContext&) = delete;
    ImageContext& operator=(const ImageContext&) = delete;

    // Borrowed; valid until the context ends. Its state (transform, clip) is the caller's.
    cairo_t* cairo() const { return cr_; }
    Size size() const { return size_; }
    double scale() const { return scale_; }

    // A snapshot of what is drawn so far; drawing may go on afterwards.
    ImagePtr image() const;

  private:
    Size size_;
    double scale_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace platform
