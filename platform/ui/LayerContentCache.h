#pragma once
// The kept picture of a layer's own drawing (its delegate's drawLayer), in device pixels, so
// that a screen where the layer's content did not change copies its pixels instead of drawing
// it again: a list scrolling moves pictures. The picture is current while the layer's content
// version (setNeedsDisplay), its model bounds and the device scale are those it was drawn at.
// Content new to a screen is drawn directly the first time, as it would be without pictures
// (a screen's first frame costs no more than that); the picture is made when the next screen
// paints the same content, and used from then on. Pictures of layers that the last screen did
// not paint are let go after it (releaseUnused), so only what is on screen is kept.
//
// Making a picture records the drawing first: a layer that draws nothing keeps no picture,
// and a picture covers only the part of the bounds that the drawing inked (a short text in a
// wide label keeps and copies only its text's pixels).
//
// Pictures take the pixel buffers of pictures let go (PictureBuffers.h): the rows a scrolling
// list brings in reuse the memory of those it let go, already paged in.
//
// A layer whose drawing is as cheap as copying its picture (LayerDelegate::isCheapToDraw: a
// stretched image, drawn from copies of its parts kept at their shown sizes) keeps none; it is
// drawn each time where its picture would stand, at the nearest device pixel.
//
// A picture stands only where drawing it is the same as drawing directly: the current space
// is the device scale and a translation (no rotation, no other scale). It is copied at whole
// device pixels: a layer between pixels (mid-scroll) shows its picture at the nearest one.
// Main thread only; the layer owns its cache (Layer::contentCache).

#include <cstddef>
#include <cstdint>

#include "platform/ui/Geometry.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_matrix cairo_matrix_t;

namespace platform {

class DrawingContext;
class Layer;
class OverdrawFilter;

class LayerContentCache final {
  public:
    // Pictures larger than this many pixels are not kept; such layers draw directly.
    static constexpr double kMaxPixels = 2048.0 * 1024;

    LayerContentCache();
    ~LayerContentCache();
    LayerContentCache(const LayerContentCache&) = delete;
    LayerContentCache& operator=(const LayerContentCache&) = delete;

    // Paints `layer`'s own drawing into `context` (whose space is the layer's bounds space)
    // from the kept picture, making the picture first when the last screen painted the same
    // content. False, with nothing painted, when the content is new to the screens or where a
    // picture cannot stand for the drawing (see above): the caller draws the layer directly.
    // The pixels it copies are announced to `filter` first, when there is one.
    bool paint(DrawingContext& context, Layer& layer, OverdrawFilter* filter = nullptr);

    // Whether a picture is kept now (a layer that draws nothing keeps none).
    bool holdsPicture() const { return surface_ != nullptr; }
    void release();

    // Lets go of the pictures that no paint used since the last call; the renderer calls it
    // after each screen.
    static void releaseUnused();
    // The pixel bytes of every picture kept now.
    static std::size_t keptBytes();

  private:
    struct Key {
        std::uint64_t version = 0;
        Rect bounds;
        double scale = 0;
        bool operator==(const Key&) const = default;
    };
    // Makes the picture of `key`'s content, `width` x `height` device pixels; false when there
    // is no memory for it (the caller draws directly).
    bool draw(Layer& layer, const Key& key, int width, int height);
    // Draws the content of a layer that is cheap to draw (LayerDelegate::isCheapToDraw) where
    // its picture would stand, `width` x `height` device pixels under the current space `m`.
    static void drawInPlace(cairo_t* cr, Layer& layer, const cairo_matrix_t& m, int width,
                            int height, OverdrawFilter* filter);

    cairo_surface_t* surface_ = nullptr;
    // Where the picture's first pixel lies from the bounds' origin, in device pixels.
    int left_ = 0, top_ = 0;
    // Whether every pixel of the picture is opaque.
    bool opaque_ = false;
    // What the picture (or the knowledge that there is nothing to draw) was made for.
    bool drawn_ = false;
    Key drawnKey_;
    // The content the last screen drew directly, and that screen's round.
    Key seenKey_;
    std::uint64_t seenInRound_ = 0;
    std::uint64_t usedInRound_ = 0;
    // The caches that hold something, for releaseUnused.
    void link();
    void unlink();
    bool linked_ = false;
    LayerContentCache* previous_ = nullptr;
    LayerContentCache* next_ = nullptr;
};

}  // namespace platform
