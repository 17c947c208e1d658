#pragma once
// The renderer: paints the screen (every shown window by level and order, the status bar
// between the normal and the alert levels) into a canvas at the screen's scale, each layer
// tree with its presentation values at one moment: transform, group opacity, background
// (colour or tiled pattern), shadow, contents image (gravity, nine-part stretching), the
// owner view's own drawing, sublayers clipped by masksToBounds and corner radius, and the
// border on top. Pending layouts run first. Cairo stays behind this header. Main thread only.

#include "platform/ui/Canvas.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/Layer.h"

namespace platform {

class DrawingContext;
class View;

enum class LayerValues { Presentation, Model };

class Renderer final {
  public:
    // A new canvas of the screen's pixel size with the whole screen painted; clears the
    // screen's redraw flag.
    static Canvas renderScreen();
    static void renderScreen(Canvas& canvas);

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
