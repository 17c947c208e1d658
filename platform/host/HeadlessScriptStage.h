#pragma once
// The headless stage of a script (ScriptStage.h): the run loop waits on its own, and each frame
// is the work due, the lay-out and the drawing of the screen at scale 2 into a picture of the
// script's own.

#include "platform/host/ScriptStage.h"

namespace platform {

class HeadlessScriptStage final : public ScriptStage {
  public:
    void runFor(double seconds) override;
    void runUntil(const std::function<bool()>& done, double timeoutSeconds) override;
    void drawFrames(double seconds,
                    const std::function<bool(double start, double end)>& drawn) override;
};

}  // namespace platform
