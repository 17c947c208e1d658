#include "platform/host/HeadlessScriptStage.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kFrameScale = 2;

Canvas screenCanvas() {
    Size size = Screen::main().bounds().size;
    return Canvas(static_cast<int>(std::ceil(size.width * kFrameScale)),
                  static_cast<int>(std::ceil(size.height * kFrameScale)));
}

// The work due (a bounded number of passes, so work that keeps posting more cannot hold the
// frame forever), then the drawing, which lays the windows out first.
void drawFrame(Canvas& canvas) {
    for (int pass = 0; pass < 1000 && RunLoop::main().runOnce(); ++pass) {
    }
    Renderer::renderScreen(canvas, kFrameScale);
}

}  // namespace

void HeadlessScriptStage::runFor(double seconds) {
    RunLoop& loop = RunLoop::main();
    if (!motionCanvas_) {
        loop.runFor(seconds);
        return;
    }
    // A frame at each 1/60 s of the motion when something changed, as a window's frame clock
    // draws one; the waits in between run what is due.
    const double end = loop.now() + seconds;
    while (loop.now() < end) {
        if (const double start = loop.now(); start >= nextMotionFrame_) {
            if (Screen::main().needsRedraw() || Animator::shared().isAnimating()) {
                drawFrame(*motionCanvas_);
                if (motionDrawn_ && *motionDrawn_)
                    (*motionDrawn_)(start, loop.now());
            }
            nextMotionFrame_ = start + kFrameSeconds;
        }
        if (double left = std::min(end, nextMotionFrame_) - loop.now(); left > 0)
            loop.runFor(left);
    }
}

void HeadlessScriptStage::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
    RunLoop::main().runUntil(done, timeoutSeconds);
}

void HeadlessScriptStage::drawFrames(double seconds,
                                     const std::function<bool(double, double)>& drawn) {
    RunLoop& loop = RunLoop::main();
    Canvas canvas = screenCanvas();
    const double end = loop.now() + seconds;
    while (loop.now() < end) {
        const double start = loop.now();
        drawFrame(canvas);
        if (drawn(start, loop.now()))
            return;
        // Waits for what is due (an answer, a timer) until the next frame, not past it.
        if (double left = start + kFrameSeconds - loop.now(); left > 0)
            loop.runFor(left);
    }
}

void HeadlessScriptStage::showMotion(const std::function<void()>& motion,
                                     const std::function<void(double, double)>& drawn) {
    Canvas canvas = screenCanvas();
    struct Showing {
        HeadlessScriptStage& stage;
        ~Showing() {
            stage.motionCanvas_ = nullptr;
            stage.motionDrawn_ = nullptr;
        }
    } showing{*this};
    motionCanvas_ = &canvas;
    motionDrawn_ = &drawn;
    nextMotionFrame_ = RunLoop::main().now();
    motion();
}

}  // namespace platform
