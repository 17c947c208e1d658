#pragma once
// The status bar: a 20-point strip at the top of the screen with the time in the middle and
// the battery at the right, drawn by the renderer above the normal-level windows and below
// alert-level ones. It can be hidden. Main thread only.

#include <optional>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace platform {

class DrawingContext;

enum class StatusBarStyle { Default, BlackOpaque, BlackTranslucent };
// How the bar goes or comes; the bar is drawn at its new state at once in every case.
enum class StatusBarAnimation { None, Fade, Slide };

class StatusBar final {
  public:
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    StatusBarStyle style() const { return style_; }
    void setStyle(StatusBarStyle style);

    double height() const { return 20; }
    // (0, 0, screen width, 20), or an empty rectangle while hidden.
    Rect frame() const;

    // The time shown: a fixed text when set (screenshots, tests), else the local time "HH:mm".
    std::string timeText() const;
    void setFixedTimeText(std::optional<std::string> text);
    // 0..1.
    double batteryLevel() const { return batteryLevel_; }
    void setBatteryLevel(double level);

    // Paints the bar into `context` (screen space, points).
    void draw(DrawingContext& context) const;
    // The font of the time.
    static Font timeFont();

  private:
    bool hidden_ = false;
    StatusBarStyle style_ = StatusBarStyle::Default;
    std::optional<std::string> fixedTime_;
    double batteryLevel_ = 1;
};

}  // namespace platform
