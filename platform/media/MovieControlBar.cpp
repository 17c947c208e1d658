/*
 * Draws the movie controls and turns touches into calls to the owner. The owner pushes state in
 * through setPlaying and setTimes, while a touch goes out through onPlayPause or onScrub. A touch
 * is claimed where it begins, by the button or by the track, and keeps that role until it ends or
 * is cancelled. During a scrub the bar sets its own position and ignores the owner's times.
 * Drawing and hit testing share the same rectangles, so the thumb lies where the finger points.
 */
#include "platform/media/MovieControlBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui/DrawingContext.h"
#include "platform/ui/TextDrawing.h"

namespace platform {

namespace {

constexpr double kButtonWidth = 40;
constexpr double kTimeWidth = 48;
constexpr double kThumbRadius = 7;

}  // namespace

MovieControlBar::MovieControlBar() {
    setBackgroundColor(Color::rgba(0.1, 0.1, 0.1, 0.75));
    setOpaque(false);
}

void MovieControlBar::setPlaying(bool playing) {
    if (playing_ == playing)
        return;
    playing_ = playing;
    setNeedsDisplay();
}

void MovieControlBar::setTimes(double position, double duration) {
    if (scrubbing_)
        return;  // the finger decides the position while it is on the track
    // Negative values become 0, and so does NaN: comparing with it is false, so max keeps its
    // first argument.
    position_ = std::max(0.0, position);
    duration_ = std::max(0.0, duration);
    setNeedsDisplay();
}

Rect MovieControlBar::buttonRect() const {
    return {0, 0, kButtonWidth, bounds().height()};
}

// The track fills what the button and the two time labels leave. In a bar 320 wide it starts at 40
// + 48 = 88 and is 320 - 88 - 48 = 184 wide; a bar too narrow for the labels gets width 0, not a
// negative one.
Rect MovieControlBar::trackRect() const {
    Rect b = bounds();
    double x = kButtonWidth + kTimeWidth;
    double w = std::max(0.0, b.width() - x - kTimeWidth);
    return {x, 0, w, b.height()};
}

std::string MovieControlBar::formatTime(double seconds) {
    // Written as a negation so that NaN, for which every comparison is false, also lands here. It
    // must come before the cast, since converting NaN or infinity to long is undefined.
    if (!(seconds >= 0) || std::isinf(seconds))
        return "--:--";
    // Fractions are dropped, not rounded: 65.9 gives "1:05", and 3725 gives "1:02:05".
    long total = static_cast<long>(std::floor(seconds));
    char text[32];
    if (total >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, (total / 60) % 60,
                      total % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    }
    return text;
}

// Maps a point to a time along the inset track and clamps it, so a finger past either end gives 0
// or the full duration. In a bar 320 wide the inset track runs from 95 for 170; x = 180 is (180 -
// 95) / 170 = 0.5, or 30 seconds of a 60 second movie.
double MovieControlBar::secondsAt(Point point) const {
    Rect track = trackRect().insetBy(kThumbRadius, 0);
    if (track.width() <= 0 || duration_ <= 0)
        return 0;
    double fraction = std::clamp((point.x - track.x()) / track.width(), 0.0, 1.0);
    return fraction * duration_;
}

void MovieControlBar::scrubTo(Point point, bool finished) {
    position_ = secondsAt(point);
    setNeedsDisplay();
    if (onScrub)
        onScrub(position_, finished);
}

void MovieControlBar::touchesBegan(const Touches& touches, const Event&) {
    if (touches.empty())
        return;
    Point p = touches.front()->locationInView(this);
    if (buttonRect().contains(p)) {
        pressingButton_ = true;
    } else if (trackRect().contains(p) && duration_ > 0) {
        scrubbing_ = true;
        scrubTo(p, false);
    }
}

void MovieControlBar::touchesMoved(const Touches& touches, const Event&) {
    if (scrubbing_ && !touches.empty())
        scrubTo(touches.front()->locationInView(this), false);
}

void MovieControlBar::touchesEnded(const Touches& touches, const Event&) {
    if (touches.empty())
        return;
    Point p = touches.front()->locationInView(this);
    if (scrubbing_) {
        // Cleared before the callback, so that times the owner sets in answer to the final scrub
        // are accepted by setTimes.
        scrubbing_ = false;
        scrubTo(p, true);
    } else if (pressingButton_) {
        pressingButton_ = false;
        // A press counts only if the finger also lifts on the button; sliding off it first drops
        // the tap.
        if (buttonRect().contains(p) && onPlayPause)
            onPlayPause();
    }
}

// A cancelled scrub still reports a finish, at the last position reached, so the owner is not left
// waiting for one. A cancelled button press does nothing.
void MovieControlBar::touchesCancelled(const Touches&, const Event&) {
    pressingButton_ = false;
    if (scrubbing_) {
        scrubbing_ = false;
        if (onScrub)
            onScrub(position_, true);
    }
}

void MovieControlBar::drawRect(DrawingContext& context, const Rect& rect) {
    View::drawRect(context, rect);
    Rect button = buttonRect();
    double cx = button.x() + button.width() / 2;
    double cy = button.y() + button.height() / 2;
    context.setFillColor(Color::whiteColor());
    if (playing_) {
        context.fillRect({cx - 6, cy - 7, 4, 14});
        context.fillRect({cx + 2, cy - 7, 4, 14});
    } else {
        context.beginPath();
        context.moveTo({cx - 5, cy - 8});
        context.lineTo({cx + 8, cy});
        context.lineTo({cx - 5, cy + 8});
        context.closePath();
        context.fillPath();
    }

    TextStyle style;
    style.font = Font::systemFontOfSize(11);
    style.color = Color::whiteColor();
    style.alignment = TextAlignment::Center;
    Rect b = bounds();
    drawText(context.native(), formatTime(position_), {kButtonWidth, 0, kTimeWidth, b.height()},
             style);
    double left = duration_ > 0 ? duration_ - position_ : -1;
    drawText(context.native(), duration_ > 0 ? "-" + formatTime(left) : formatTime(-1),
             {b.width() - kTimeWidth, 0, kTimeWidth, b.height()}, style);

    // The same inset as in secondsAt, which puts the thumb's centre under the finger and keeps the
    // whole thumb inside the track at both ends.
    Rect track = trackRect().insetBy(kThumbRadius, 0);
    if (track.width() <= 0)
        return;
    double ty = cy - 1.5;
    context.setFillColor(Color::white(1, 0.35));
    context.fillRect({track.x(), ty, track.width(), 3});
    double fraction = duration_ > 0 ? std::clamp(position_ / duration_, 0.0, 1.0) : 0;
    double thumbX = track.x() + fraction * track.width();
    context.setFillColor(Color::whiteColor());
    context.fillRect({track.x(), ty, thumbX - track.x(), 3});
    context.fillEllipse(
        {thumbX - kThumbRadius, cy - kThumbRadius, 2 * kThumbRadius, 2 * kThumbRadius});
}

}  // namespace platform
