/*
 * Shows the player's current picture with the control bar over it, and links the two. The player
 * calls playerStateChanged after a change, which brings the bar, its times and the refresh timer
 * into line; taps and scrubs on the bar go back to the player. Each use locks the weak player
 * pointer first, and a player that has gone is treated as stopped, with no controls.
 */
#include "platform/media/MoviePlayerView.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/media/MovieControlBar.h"
#include "platform/media/MoviePlayer.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/ImageDrawing.h"

namespace platform {

// Scales the content and centres it in the bounds; content without a size takes the whole bounds.
// For 800 x 400 in 200 x 200 the ratios are 0.25 and 0.5: AspectFit takes the smaller and gives
// 200 x 100 at y = 50, AspectFill the larger and gives 400 x 200 at x = -100. None keeps scale 1,
// so the picture may overhang on all sides.
Rect moviePictureRect(Size content, const Rect& bounds, MovieScalingMode mode) {
    if (content.width <= 0 || content.height <= 0)
        return bounds;
    if (mode == MovieScalingMode::Fill)
        return bounds;
    double scale = 1;
    double sx = bounds.width() / content.width;
    double sy = bounds.height() / content.height;
    if (mode == MovieScalingMode::AspectFit)
        scale = std::min(sx, sy);
    else if (mode == MovieScalingMode::AspectFill)
        scale = std::max(sx, sy);
    double w = content.width * scale;
    double h = content.height * scale;
    return {bounds.x() + (bounds.width() - w) / 2, bounds.y() + (bounds.height() - h) / 2, w, h};
}

MoviePlayerView::MoviePlayerView(std::weak_ptr<MoviePlayer> player)
    : player_(std::move(player)), bar_(std::make_shared<MovieControlBar>()) {
    setBackgroundColor(Color::black());
    setClipsToBounds(true);
    addSubview(bar_);
    // The bar's functions capture the player weakly. The player owns this view and the view owns
    // the bar, so a strong capture would form a cycle and none of them would be freed.
    std::weak_ptr<MoviePlayer> weak = player_;
    bar_->onPlayPause = [weak] {
        if (auto p = weak.lock()) {
            if (p->playbackState() == MoviePlaybackState::Playing)
                p->pause();
            else
                p->play();
        }
    };
    // Each movement seeks at once, not just the last one, so the finished flag is not needed.
    bar_->onScrub = [weak](double seconds, bool /*finished*/) {
        if (auto p = weak.lock())
            p->setCurrentPlaybackTime(seconds);
    };
}

MoviePlayerView::~MoviePlayerView() {
    if (timer_)
        timer_->invalidate();
}

void MoviePlayerView::layoutSubviews() {
    View::layoutSubviews();
    Rect b = bounds();
    bar_->setFrame({0, b.height() - MovieControlBar::kHeight, b.width(), MovieControlBar::kHeight});
}

void MoviePlayerView::playerStateChanged() {
    auto player = player_.lock();
    MovieControlStyle style = player ? player->controlStyle() : MovieControlStyle::None;
    bar_->setHidden(style == MovieControlStyle::None);
    bool playing = player && player->playbackState() == MoviePlaybackState::Playing;
    bar_->setPlaying(playing);
    refreshTimes();
    updateTimer(playing);
    setNeedsDisplay();
}

void MoviePlayerView::refreshTimes() {
    auto player = player_.lock();
    if (player)
        bar_->setTimes(player->currentPlaybackTime(), player->duration());
    else
        bar_->setTimes(0, 0);
}

// Runs at most one timer: repeated calls with the same value change nothing. The callback holds
// the view weakly, so the repeating timer does not keep it alive.
void MoviePlayerView::updateTimer(bool playing) {
    if (playing && !timer_) {
        std::weak_ptr<View> weak = weak_from_this();
        timer_ = Timer::scheduled(0.5, true, [weak](Timer&) {
            if (auto self = std::static_pointer_cast<MoviePlayerView>(weak.lock()))
                self->refreshTimes();
        });
    } else if (!playing && timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

void MoviePlayerView::drawRect(DrawingContext& context, const Rect& rect) {
    View::drawRect(context, rect);
    auto player = player_.lock();
    if (!player)
        return;
    ImagePtr frame = player->currentFrame();
    if (!frame)
        return;
    context.save();
    // AspectFill and None can place the picture beyond the bounds; the clip cuts it there, and
    // restore lifts the clip again.
    context.clipToRect(bounds());
    drawImage(context.native(), *frame,
              moviePictureRect(frame->size(), bounds(), player->scalingMode()));
    context.restore();
}

}  // namespace platform
