#pragma once
// Helpers for the tests of text fields and text views: a fixture with one visible key window
// over the 320 x 568 screen, taps through the touch fixture's finger, typing through the
// application's keyboard entries, and pixel searches in a rendered view.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/KindsTestSupport.h"
#include "tests/support/TouchInputFixture.h"

namespace textinput {

using namespace platform;
using Log = std::vector<std::string>;

class TextInputTest : public TouchInputTest {
  protected:
    void SetUp() override {
        TouchInputTest::SetUp();
        showEmptyWindow();
    }

    // A tap at the centre of `view` (the window covers the screen).
    void tap(const View& view) { tapAt(view.convertPointTo(view.bounds().center(), nullptr)); }

    Log log;
};

// The number of pixels of the rendered view for which `match` holds.
inline int countPixels(const Canvas& canvas, const std::function<bool(const Color&)>& match) {
    int n = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (match(canvas.pixel(x, y)))
                ++n;
        }
    }
    return n;
}

// The leftmost and rightmost columns holding a matching pixel (-1, -1 when none).
inline std::pair<int, int> matchingColumns(const Canvas& canvas,
                                           const std::function<bool(const Color&)>& match) {
    int first = -1, last = -1;
    for (int x = 0; x < canvas.width(); ++x) {
        for (int y = 0; y < canvas.height(); ++y) {
            if (match(canvas.pixel(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// Dark ink: text drawn in black.
inline bool isInk(const Color& c) {
    return c.a > 0.5 && c.r < 0.35 && c.g < 0.35 && c.b < 0.35;
}
// The caret's blue.
inline bool isCaretBlue(const Color& c) {
    return c.a > 0.5 && c.b > 0.8 && c.r < 0.4 && c.g < 0.55;
}

}  // namespace textinput
