#pragma once
// The status bar kept as a picture at the device scale, so that a screen copies it instead of
// drawing its gradient, bars and time again: drawn anew when its style, time text, battery
// level, the screen's width or the scale change. Main thread only.

#include <string>

#include "platform/ui/StatusBar.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class DrawingContext;
class OverdrawFilter;

class StatusBarPicture final {
  public:
    StatusBarPicture() = default;
    ~StatusBarPicture();
    StatusBarPicture(const StatusBarPicture&) = delete;
    StatusBarPicture& operator=(const StatusBarPicture&) = delete;

    // Paints `bar` (not hidden) into `context`, whose space is the screen's in points at the
    // context's scale; where that space is anything else the bar is drawn directly. What it
    // paints is announced to `filter` first.
    void paint(DrawingContext& context, const StatusBar& bar, OverdrawFilter& filter);

  private:
    struct Key {
        StatusBarStyle style = StatusBarStyle::Default;
        std::string time;
        double battery = 0;
        double width = 0;
        double scale = 0;
        bool operator==(const Key&) const = default;
    };
    cairo_surface_t* surface_ = nullptr;
    bool opaque_ = false;
    Key key_;
};

}  // namespace platform
