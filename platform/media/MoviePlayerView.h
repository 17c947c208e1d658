#pragma once
// The view of a movie player: the current picture on black, placed by the player's scaling
// mode (aspect fit by default), and the control bar along the bottom for the embedded,
// fullscreen and default control styles. While the movie plays the bar's times refresh twice
// a second. The view holds its player weakly: once the player has gone it shows black only.
// Main thread only.

#include <memory>

#include "platform/media/MovieTypes.h"
#include "platform/ui/View.h"

namespace platform {

class MovieControlBar;
class MoviePlayer;
class Timer;

// Where a picture of `content` size goes in `bounds` for `mode`.
Rect moviePictureRect(Size content, const Rect& bounds, MovieScalingMode mode);

class MoviePlayerView final : public View {
  public:
    explicit MoviePlayerView(std::weak_ptr<MoviePlayer> player);
    ~MoviePlayerView() override;

    const std::shared_ptr<MovieControlBar>& controlBar() const { return bar_; }

    // The player's state, style or time changed: refreshes the bar and the picture.
    void playerStateChanged();

  protected:
    void drawRect(DrawingContext& context, const Rect& rect) override;
    void layoutSubviews() override;

  private:
    void refreshTimes();
    void updateTimer(bool playing);

    std::weak_ptr<MoviePlayer> player_;
    std::shared_ptr<MovieControlBar> bar_;
    std::shared_ptr<Timer> timer_;
};

}  // namespace platform
