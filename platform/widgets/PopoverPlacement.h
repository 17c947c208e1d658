#pragma once
// Where a popover goes: beside the rectangle it points at, its arrow on the side that faces
// that rectangle, its body inside the screen area less a margin.
//
// The arrow directions are the phone platform's: "up" means the arrow points up, so the body
// lies below the rectangle. Of the permitted directions the first whose body fits without
// shrinking is taken, in the order up, down, left, right; when none fits, the one with the
// most room, and the body shrinks to that room. The body slides along its side to stay inside
// the area, and the arrow slides along the body to keep pointing at the rectangle's middle.

#include "platform/ui/Geometry.h"

namespace platform {

enum class PopoverArrowDirection : unsigned {
    Unknown = 0,
    Up = 1 << 0,
    Down = 1 << 1,
    Left = 1 << 2,
    Right = 1 << 3,
    Any = (1 << 4) - 1,
};
constexpr PopoverArrowDirection operator|(PopoverArrowDirection a, PopoverArrowDirection b) {
    return static_cast<PopoverArrowDirection>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool permits(PopoverArrowDirection set, PopoverArrowDirection one) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}

struct PopoverPlacement {
    PopoverArrowDirection arrowDirection = PopoverArrowDirection::Unknown;
    Rect body;       // the popover without its arrow, in the area's space
    Rect arrow;      // the arrow's box, on the body's edge that faces the anchor
    Point arrowTip;  // where the arrow points (on the anchor's edge)
};

struct PopoverMetrics {
    double arrowBase = 26;    // the arrow's width along the body's edge
    double arrowHeight = 13;  // how far it stands out of the body
    double cornerRadius = 8;
    double margin = 10;  // between the body and the area's edges
};

// `anchor` and `area` in one coordinate space; `bodySize` is the popover's size without arrow.
PopoverPlacement placePopover(const Rect& anchor, Size bodySize, PopoverArrowDirection permitted,
                              const Rect& area, const PopoverMetrics& metrics = {});

}  // namespace platform
