#include "platform/host/HeadlessScriptStage.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kFrameScale = 2;

}  // namespace

void HeadlessScriptStage::runFor(double seconds) {
    RunLoop::main().runFor(seconds);
}

void HeadlessScriptStage::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
    RunLoop::main().runUntil(done, timeoutSeconds);
}

void HeadlessScriptStage::drawFrames(double seconds,
                                     const std::function<bool(double, double)>& drawn) {
    RunLoop& loop = RunLoop::main();
    Size size = Screen::main().bounds().size;
    Canvas canvas(static_cast<int>(std::ceil(size.width * kFrameScale)),
                  static_cast<int>(std::ceil(size.height * kFrameScale)));
    const double end = loop.now() + seconds;
    while (loop.now() < end) {
        const double start = loop.now();
        // The work due (a bounded number of passes, so work that keeps posting more cannot
        // hold the frame forever), then the drawing, which lays the windows out first.
        for (int pass = 0; pass < 1000 && loop.runOnce(); ++pass) {
        }
        Renderer::renderScreen(canvas, kFrameScale);
        if (drawn(start, loop.now()))
            return;
        // Waits for what is due (an answer, a timer) until the next frame, not past it.
        if (double left = start + kFrameSeconds - loop.now(); left > 0)
            loop.runFor(left);
    }
}

}  // namespace platform
