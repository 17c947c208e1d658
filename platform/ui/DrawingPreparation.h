#pragma once
// Texts that will be shown soon (a list's rows below the screen) prepared ahead of their first
// drawing while the main thread has little else to do: one step at a time (a step makes the
// views of one row, as the row will, and prepares the texts of each and of the shown views
// inside it: labels and text views, View::prepareTextForDrawing), the first a while after the
// call so the screen's own frames come first, the next a short while after each, so a frame
// meets at most one step. While the screen has a frame to draw (it scrolls, it animates) a step
// waits a frame and looks again, half a second at most in all until a step meets a still screen
// (so a screen that never stills, a spinner's, still gets its texts prepared). The frame that
// first draws a prepared text lays out nothing and makes no glyphs; what it draws is the same.
// A step holds no screen: it makes views of no window from the row's data. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class View;

class DrawingPreparation final {
  public:
    static constexpr double kFirstDelaySeconds = 0.1;
    static constexpr double kSpacingSeconds = 0.004;
    static constexpr double kBusyRetrySeconds = 1.0 / 60;
    static constexpr int kMostBusyRetries = 30;

    using Views = std::function<std::vector<std::shared_ptr<View>>()>;

    // Adds a step to the end of the queue.
    static void prepareLater(Views makeViews);
    // The same for a step that makes views of one kind (a row's labels).
    template <class Make>
    static void prepareLater(Make makeViews) {
        prepareLater(Views([make = std::move(makeViews)]() {
            auto made = make();
            return std::vector<std::shared_ptr<View>>(made.begin(), made.end());
        }));
    }
    // Steps waiting.
    static std::size_t pending();
};

}  // namespace platform
