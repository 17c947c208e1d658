#pragma once
// Small helpers for the tests of the view kinds (controls, labels, image views, alerts): a
// finger that calls a view's touch hooks directly, solid and framed test images, and
// rendering one view tree into a canvas.

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace kinds {

using namespace platform;

// One finger on `view`, located in window coordinates of `window`; each call runs the view's
// hook for that phase with the same Touch object, as the touch delivery does.
class Finger {
  public:
    Finger(std::shared_ptr<Window> window, std::shared_ptr<View> view)
        : window_(std::move(window)), view_(std::move(view)), touch_(std::make_shared<Touch>()) {
        touch_->window = window_;
        touch_->view = view_;
    }
    void began(Point p, int tapCount = 1) {
        touch_->tapCount = tapCount;
        step(TouchPhase::Began, p);
        view_->touchesBegan({touch_}, event());
    }
    void moved(Point p) {
        step(TouchPhase::Moved, p);
        view_->touchesMoved({touch_}, event());
    }
    void ended(Point p) {
        step(TouchPhase::Ended, p);
        view_->touchesEnded({touch_}, event());
    }
    void cancelled() {
        step(TouchPhase::Cancelled, touch_->locationInWindow);
        view_->touchesCancelled({touch_}, event());
    }
    // A tap at the centre of the view.
    void tap() {
        Point c = view_->convertPointTo(view_->bounds().center(), nullptr);
        began(c);
        ended(c);
    }

  private:
    void step(TouchPhase phase, Point p) {
        touch_->phase = phase;
        touch_->previousLocationInWindow = touch_->locationInWindow;
        touch_->locationInWindow = p;
    }
    Event event() const {
        Event e;
        e.allTouches = {touch_};
        return e;
    }
    std::shared_ptr<Window> window_;
    std::shared_ptr<View> view_;
    std::shared_ptr<Touch> touch_;
};

inline ImagePtr solidImage(Size size, const Color& color, double scale = 1) {
    ImageContext context(size, scale);
    DrawingContext draw(context.cairo(), scale);
    draw.setFillColor(color);
    draw.fillRect({{0, 0}, size});
    return context.image();
}

// `size` filled with `inner`, with a `border`-wide frame of `outer` round it.
inline ImagePtr framedImage(Size size, double border, const Color& outer, const Color& inner,
                            double scale = 1) {
    ImageContext context(size, scale);
    DrawingContext draw(context.cairo(), scale);
    draw.setFillColor(outer);
    draw.fillRect({{0, 0}, size});
    draw.setFillColor(inner);
    draw.fillRect({border, border, size.width - 2 * border, size.height - 2 * border});
    return context.image();
}

// The view's tree drawn at its frame's origin into a canvas of `canvasSize` points.
inline Canvas renderTree(View& view, Size canvasSize, double scale = 1) {
    view.layoutIfNeeded();
    Canvas canvas(static_cast<int>(canvasSize.width * scale),
                  static_cast<int>(canvasSize.height * scale));
    canvas.clear(Color::clear());
    DrawingContext context(canvas, scale);
    Renderer::renderLayer(context, *view.layer(), LayerValues::Model);
    return canvas;
}

inline ::testing::AssertionResult near(const Color& actual, const Color& expected,
                                       double tolerance = 3.0 / 255) {
    if (std::fabs(actual.r - expected.r) > tolerance ||
        std::fabs(actual.g - expected.g) > tolerance ||
        std::fabs(actual.b - expected.b) > tolerance ||
        std::fabs(actual.a - expected.a) > tolerance) {
        return ::testing::AssertionFailure()
               << "rgba(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
               << ") instead of rgba(" << expected.r << ", " << expected.g << ", " << expected.b
               << ", " << expected.a << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kinds
