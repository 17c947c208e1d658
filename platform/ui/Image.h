#pragma once
// Shared, immutable bitmaps with a size in points and a scale (pixels per point).
//
// An Image holds a premultiplied ARGB32 bitmap. Its size in points is the pixel size divided by
// the scale, so a 40 x 40 pixel "icon@2x.png" is a 20 x 20 point image at scale 2. Images are
// never changed once made: the derived forms (resizable, scaled) are new images, sharing the
// bitmap where they can. Images decode PNG, JPEG and GIF (first frame; ImageFrames gives all of
// them) and encode PNG and JPEG. `imageNamed` finds images in the resource folder, preferring the
// "@2x" file, and keeps what it found by name; its PNG files decode on worker threads until the
// first use of their pixels.
//
// A resizable image carries cap insets (points) and a resizing mode; drawing it into a larger
// rectangle keeps the caps as they are and stretches or tiles the middle (see ImageDrawing.h).
//
// Main-thread use for `imageNamed`; images themselves may be read from any thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

using Bytes = std::vector<std::uint8_t>;

class Image;
class ImageDecoding;
using ImagePtr = std::shared_ptr<const Image>;

enum class ImageResizingMode { Tile, Stretch };

class Image final {
  public:
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // PNG, JPEG, GIF (first frame) and the other formats the decoder knows; the JPEG orientation
    // tag is applied. Null when the bytes are not an image.
    static ImagePtr imageWithData(const Bytes& data, double scale = 1);
    // Scale 2 when the file's name ends in "@2x" before its extension. Null when unreadable.
    static ImagePtr imageWithContentsOfFile(const std::string& path);
    // PNG only: an image whose size is known at once and whose pixels decode on a worker thread;
    // the first use of its bitmap (drawing, pixelAt, the encoders) takes them, waiting for the
    // worker if it has begun. Data that turns out damaged gives a transparent bitmap of the
    // header's size. Null when the bytes do not start as a PNG.
    static ImagePtr imageDecodingInBackground(const Bytes& data, double scale = 1);
    // A resource image: "foo.png" loads "foo@2x.png" at scale 2 when it exists, else "foo.png"
    // at scale 1; a name without extension means ".png"; a name already ending in "@2x" loads
    // that file at scale 2. Found images are kept by name. Null when there is no such file.
    static ImagePtr imageNamed(std::string_view name);
    static void purgeNamedImages();  // forgets the images kept by `imageNamed`

    // Adopts a new reference to an ARGB32 image surface (other surfaces are copied into one).
    static ImagePtr imageWithCairoSurface(cairo_surface_t* surface, double scale = 1);

    Size size() const;  // points
    double scale() const { return scale_; }
    int pixelWidth() const;
    int pixelHeight() const;
    // Premultiplied 0xAARRGGBB of a pixel; 0 outside the bitmap.
    std::uint32_t pixelAt(int x, int y) const;
    // The bitmap, for drawing. Borrowed: valid while the image lives; never write to it.
    cairo_surface_t* cairoSurface() const;

    // Cap insets in points, clamped to the image's size.
    ImagePtr resizableImageWithCapInsets(EdgeInsets insets,
                                         ImageResizingMode mode = ImageResizingMode::Tile) const;
    // Left and top caps as whole points; the single column after the left cap and the single row
    // after the top cap stretch, the rest is the right and bottom caps. A cap of 0 stretches the
    // whole image along that axis.
    ImagePtr stretchableImageWithLeftCapWidth(int leftCapWidth, int topCapHeight) const;
    bool isResizable() const { return resizable_; }
    EdgeInsets capInsets() const { return capInsets_; }
    ImageResizingMode resizingMode() const { return resizingMode_; }
    int leftCapWidth() const { return leftCapWidth_; }
    int topCapHeight() const { return topCapHeight_; }

    // Where the image came from, for view-tree dumps: the resource name given to `imageNamed`,
    // a remote URL set by whoever downloaded it (withSourceName), else empty. Derived forms
    // (resizable, stretchable) keep it.
    const std::string& sourceName() const { return sourceName_; }
    // The same bitmap and caps, labelled with `name`.
    ImagePtr withSourceName(std::string name) const;

    // The image redrawn stretched to `size` points in a new bitmap at `scale`.
    ImagePtr scaledToSize(Size size, double scale = 1) const;

    // Encoded forms; nullopt when the encoder fails. JPEG quality is 0..1 (0.8 is usual); JPEG
    // has no alpha, so transparent parts come out black.
    std::optional<Bytes> pngRepresentation() const;
    std::optional<Bytes> jpegRepresentation(double quality) const;

  private:
    Image(cairo_surface_t* adopted, double scale);
    Image(std::shared_ptr<ImageDecoding> decoding, double scale);
    std::shared_ptr<Image> derived() const;

    cairo_surface_t* surface_;                 // null while decoding_ has it
    std::shared_ptr<ImageDecoding> decoding_;  // shared with the derived forms
    double scale_;
    bool resizable_ = false;
    EdgeInsets capInsets_;
    ImageResizingMode resizingMode_ = ImageResizingMode::Stretch;
    int leftCapWidth_ = 0;
    int topCapHeight_ = 0;
    std::string sourceName_;
};

}  // namespace platform
