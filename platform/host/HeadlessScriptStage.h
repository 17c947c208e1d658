#pragma once
// The headless stage of a script (ScriptStage.h): the run loop waits on its own, and each frame
// is the work due, the lay-out and the drawing of the screen at scale 2 into a picture of the
// script's own. Frames are drawn while a command draws them and while a touch moves, at the
// 60 Hz interval of the run loop's clock; between commands nothing is drawn.

#include "platform/host/ScriptStage.h"

namespace platform {

class Canvas;

class HeadlessScriptStage final : public ScriptStage {
  public:
    void runFor(double seconds) override;
    void runUntil(const std::function<bool()>& done, double timeoutSeconds) override;
    void drawFrames(double seconds,
                    const std::function<bool(double start, double end)>& drawn) override;
    void showMotion(const std::function<void()>& motion,
                    const std::function<void(double start, double end)>& drawn) override;

  private:
    // Where the frames of a motion are drawn, while one runs.
    Canvas* motionCanvas_ = nullptr;
    const std::function<void(double, double)>* motionDrawn_ = nullptr;
    double nextMotionFrame_ = 0;
};

}  // namespace platform
