#pragma once
// The phone's screen: 320 points wide, 480 or 568 tall (the two profiles), two pixels per
// point. It also holds the one "needs redraw" flag that every visible change raises and the
// host reads to repaint only when something changed. Main thread only.

#include <functional>

#include "platform/ui/Geometry.h"

namespace platform {

enum class ScreenProfile {
    Phone35,  // 320 x 480 points, 640 x 960 pixels
    Phone40,  // 320 x 568 points, 640 x 1136 pixels
};

struct ScreenMode {
    Size size;  // pixels
    bool operator==(const ScreenMode&) const = default;
};

class Screen final {
  public:
    static Screen& main();

    Rect bounds() const { return {0, 0, 320, profile_ == ScreenProfile::Phone35 ? 480.0 : 568.0}; }
    double scale() const { return 2; }
    ScreenMode currentMode() const {
        return {{bounds().width() * scale(), bounds().height() * scale()}};
    }
    // The screen below the status bar (all of it when the status bar is hidden).
    Rect applicationFrame() const;

    ScreenProfile profile() const { return profile_; }
    void setProfile(ScreenProfile profile);

    void setNeedsRedraw() {
        if (needsRedraw_)
            return;
        needsRedraw_ = true;
        if (redrawHandler_)
            redrawHandler_();
    }
    bool needsRedraw() const { return needsRedraw_; }
    // Answers the flag and clears it.
    bool takeNeedsRedraw();
    // Called when the flag goes up (the host asks for a frame there); empty removes it.
    void setRedrawHandler(std::function<void()> handler) { redrawHandler_ = std::move(handler); }

    // While one lives, changes ask the host for no frame, and the flag is left as it was: for
    // work on views of no window (texts prepared ahead of their rows).
    class QuietChanges final {
      public:
        QuietChanges();
        ~QuietChanges();
        QuietChanges(const QuietChanges&) = delete;
        QuietChanges& operator=(const QuietChanges&) = delete;

      private:
        bool needed_;
        std::function<void()> handler_;
    };

    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

  private:
    Screen() = default;
    ScreenProfile profile_ = ScreenProfile::Phone40;
    bool needsRedraw_ = true;
    std::function<void()> redrawHandler_;
};

}  // namespace platform
