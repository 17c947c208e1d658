/*
 * Works out the body, arrow box and arrow tip of a popover by arithmetic alone, with no state kept
 * between calls. placePopover tries the permitted sides in a fixed order, using roomFor to measure
 * each, and passes the chosen side to placeFor. placeFor does the shrinking, sliding and arrow
 * placement, so a body that fits and one that does not take the same path. The side's own axis is
 * limited by the anchor and the arrow, the cross axis only by the area and its margins.
 */
#include "platform/widgets/PopoverPlacement.h"

#include <algorithm>

namespace platform {

namespace {

// Keeps [start, start + length) inside [low, high); a length longer than the room starts at low.
double clampSpan(double start, double length, double low, double high) {
    // In [10, 310) a span of 100 starting at 290 moves back to 210. A span of 400 gives -90 from
    // the min, and the max then puts it at 10; the order of the two makes the low edge win.
    return std::max(low, std::min(start, high - length));
}

bool isVertical(PopoverArrowDirection direction) {
    return direction == PopoverArrowDirection::Up || direction == PopoverArrowDirection::Down;
}

// Room for the body on the side of `direction`, along the arrow's axis.
double roomFor(PopoverArrowDirection direction, const Rect& anchor, const Rect& area,
               const PopoverMetrics& m) {
    // With an area 480 high, an anchor from y 100 to 140, margin 10 and arrow height 13, Up has
    // 480 - 10 - 140 - 13 = 317 and Down has 100 - 13 - 10 = 77. The result is negative when the
    // anchor is too close to that edge.
    switch (direction) {
        case PopoverArrowDirection::Up:
            return area.maxY() - m.margin - anchor.maxY() - m.arrowHeight;
        case PopoverArrowDirection::Down:
            return anchor.minY() - m.arrowHeight - (area.minY() + m.margin);
        case PopoverArrowDirection::Left:
            return area.maxX() - m.margin - anchor.maxX() - m.arrowHeight;
        case PopoverArrowDirection::Right:
            return anchor.minX() - m.arrowHeight - (area.minX() + m.margin);
        default:
            return 0;
    }
}

PopoverPlacement placeFor(PopoverArrowDirection direction, const Rect& anchor, Size size,
                          const Rect& area, const PopoverMetrics& m) {
    PopoverPlacement p;
    p.arrowDirection = direction;
    // Negative room counts as zero, so the body's size cannot turn negative below.
    double room = std::max(0.0, roomFor(direction, anchor, area, m));
    double crossLow = (isVertical(direction) ? area.minX() : area.minY()) + m.margin;
    double crossHigh = (isVertical(direction) ? area.maxX() : area.maxY()) - m.margin;
    double crossRoom = std::max(0.0, crossHigh - crossLow);
    // Each dimension is cut to its own limit; the proportions are not kept.
    if (isVertical(direction)) {
        size.height = std::min(size.height, room);
        size.width = std::min(size.width, crossRoom);
    } else {
        size.width = std::min(size.width, room);
        size.height = std::min(size.height, crossRoom);
    }

    // The arrow keeps clear of the body's rounded corners.
    double inset = m.cornerRadius + m.arrowBase / 2;
    // With the default metrics the inset is 8 + 13 = 21. On a body from 10 to 210 the tip stays
    // within 31 to 189, so an aim of 15 becomes 31. A body shorter than 42 takes its middle
    // instead; this check must come first, because std::clamp needs its low bound not above its
    // high one.
    auto arrowAlong = [&](double aim, double low, double length) {
        if (length < 2 * inset)
            return low + length / 2;
        return std::clamp(aim, low + inset, low + length - inset);
    };
    switch (direction) {
        case PopoverArrowDirection::Up:
        case PopoverArrowDirection::Down: {
            // Centred on the anchor first, then slid only as far as the margins demand.
            double x = clampSpan(anchor.midX() - size.width / 2, size.width, crossLow, crossHigh);
            // Leaves exactly the arrow's height between anchor and body, which the arrow's box
            // then fills.
            double y = direction == PopoverArrowDirection::Up
                           ? anchor.maxY() + m.arrowHeight
                           : anchor.minY() - m.arrowHeight - size.height;
            p.body = Rect(x, y, size.width, size.height);
            double tipX = arrowAlong(anchor.midX(), x, size.width);
            if (direction == PopoverArrowDirection::Up) {
                p.arrowTip = {tipX, anchor.maxY()};
                p.arrow = Rect(tipX - m.arrowBase / 2, anchor.maxY(), m.arrowBase, m.arrowHeight);
            } else {
                p.arrowTip = {tipX, anchor.minY()};
                p.arrow = Rect(tipX - m.arrowBase / 2, p.body.maxY(), m.arrowBase, m.arrowHeight);
            }
            break;
        }
        case PopoverArrowDirection::Left:
        case PopoverArrowDirection::Right: {
            double y = clampSpan(anchor.midY() - size.height / 2, size.height, crossLow, crossHigh);
            // The same steps as above with the axes exchanged: y slides, and x is fixed by the
            // anchor's edge.
            double x = direction == PopoverArrowDirection::Left
                           ? anchor.maxX() + m.arrowHeight
                           : anchor.minX() - m.arrowHeight - size.width;
            p.body = Rect(x, y, size.width, size.height);
            double tipY = arrowAlong(anchor.midY(), y, size.height);
            if (direction == PopoverArrowDirection::Left) {
                p.arrowTip = {anchor.maxX(), tipY};
                p.arrow = Rect(anchor.maxX(), tipY - m.arrowBase / 2, m.arrowHeight, m.arrowBase);
            } else {
                p.arrowTip = {anchor.minX(), tipY};
                p.arrow = Rect(p.body.maxX(), tipY - m.arrowBase / 2, m.arrowHeight, m.arrowBase);
            }
            break;
        }
        default:
            break;
    }
    return p;
}

}  // namespace

PopoverPlacement placePopover(const Rect& anchor, Size bodySize, PopoverArrowDirection permitted,
                              const Rect& area, const PopoverMetrics& metrics) {
    // A set with none of the four direction bits, such as Unknown, is treated as Any.
    if (!permits(permitted, PopoverArrowDirection::Any))
        permitted = PopoverArrowDirection::Any;
    const PopoverArrowDirection order[] = {PopoverArrowDirection::Up, PopoverArrowDirection::Down,
                                           PopoverArrowDirection::Left,
                                           PopoverArrowDirection::Right};
    double crossWidth = area.width() - 2 * metrics.margin;
    double crossHeight = area.height() - 2 * metrics.margin;
    PopoverArrowDirection roomiest = PopoverArrowDirection::Unknown;
    double most = -1;
    for (PopoverArrowDirection direction : order) {
        if (!permits(permitted, direction))
            continue;
        double room = roomFor(direction, anchor, area, metrics);
        // The room already allows for margin and arrow, so the plain body size is compared. A 216
        // x 144 body fits Up with 317 of room in an area 320 wide, as 216 is within 300.
        bool fits = isVertical(direction)
                        ? bodySize.height <= room && bodySize.width <= crossWidth
                        : bodySize.width <= room && bodySize.height <= crossHeight;
        // The first fit wins, even if a later side has more room.
        if (fits)
            return placeFor(direction, anchor, bodySize, area, metrics);
        // The strict comparison keeps the earlier side when two have equal room.
        if (room > most) {
            most = room;
            roomiest = direction;
        }
    }
    return placeFor(roomiest, anchor, bodySize, area, metrics);
}

}  // namespace platform
