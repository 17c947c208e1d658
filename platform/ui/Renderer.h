#pragma once
// The renderer: paints the screen (every shown window by level and order, the status bar
// between the normal and the alert levels) into a canvas at the screen's scale, each layer
// tree with its presentation values at one moment: transform, group opacity, background
// (colour or tiled pattern), shadow, contents image (gravity, nine-part stretching), the
// owner view's own drawing, sublayers clipped by masksToBounds and corner radius, and the
// border on top. Pending layouts run first. The screen's passes paint each layer's own
// drawing from its kept picture (LayerContentCache), drawn again only when it changed; the
// other passes draw it directly. Cairo stays behind this header. Main thread only.

#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/Layer.h"

namespace platform {

class DrawingContext;
class View;

enum class LayerValues { Presentation, Model };

// Where the last screen render left a native-content hole (see Layer::isNativeContentHole):
// the layer's bounds as drawn (the bounding box after transforms) and the part of it left
// uncovered by its ancestors' clipping, both in screen points; the opacity is the product of
// the layer's and its ancestors' opacities. The layer pointer identifies it only.
struct NativeContentPlacement {
    const Layer* layer = nullptr;
    Rect frame;
    Rect clip;
    double opacity = 1;
};

class Renderer final {
  public:
    // A new canvas of the screen's pixel size with the whole screen painted; clears the
    // screen's redraw flag.
    static Canvas renderScreen();
    static void renderScreen(Canvas& canvas);
    // The same at `scale` pixels per point (the host's monitor scale); the canvas should be
    // the screen's size in points times `scale`.
    static void renderScreen(Canvas& canvas, double scale);
    // The holes of the last renderScreen, in painting order.
    static const std::vector<NativeContentPlacement>& nativeContentPlacements();

    // Paints `layer` and its sublayers into `context`, whose space is the layer's superlayer
    // space.
    static void renderLayer(DrawingContext& context, Layer& layer,
                            LayerValues values = LayerValues::Presentation);
    // Paints `layer` in its own bounds space, without its own position and transform (the
    // platform's render-in-context), with model values.
    static void renderInContext(DrawingContext& context, Layer& layer);

    // The view as an image of its bounds' size (model values); scale 0 takes the screen's.
    static ImagePtr snapshot(View& view, ImageOpacity opacity = ImageOpacity::Transparent,
                             double scale = 0);
};

}  // namespace platform
