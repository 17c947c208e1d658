#pragma once
// The embedded control bar of a movie player's view: a play/pause button, the time played, a
// scrubbing track and the time left. Dragging along the track scrubs; the bar tells its owner
// through its on... functions and draws what it was last told. Main thread only.

#include <functional>
#include <string>

#include "platform/ui/View.h"

namespace platform {

class MovieControlBar final : public View {
  public:
    static constexpr double kHeight = 36;

    MovieControlBar();

    // The button was tapped.
    std::function<void()> onPlayPause;
    // The finger is on the track at `seconds`; `finished` when it lifts.
    std::function<void(double seconds, bool finished)> onScrub;

    void setPlaying(bool playing);
    bool isPlaying() const { return playing_; }
    // Seconds; a duration of 0 (unknown) shows "--:--" and the track does nothing.
    void setTimes(double position, double duration);
    double position() const { return position_; }
    double duration() const { return duration_; }
    bool isScrubbing() const { return scrubbing_; }

    // Where the parts lie, in the bar's bounds.
    Rect buttonRect() const;
    Rect trackRect() const;

    // "m:ss", or "h:mm:ss" from an hour on; "--:--" for a negative or unknown time.
    static std::string formatTime(double seconds);

    void touchesBegan(const Touches& touches, const Event& event) override;
    void touchesMoved(const Touches& touches, const Event& event) override;
    void touchesEnded(const Touches& touches, const Event& event) override;
    void touchesCancelled(const Touches& touches, const Event& event) override;

  protected:
    void drawRect(DrawingContext& context, const Rect& rect) override;

  private:
    double secondsAt(Point point) const;
    void scrubTo(Point point, bool finished);

    bool playing_ = false;
    double position_ = 0;
    double duration_ = 0;
    bool scrubbing_ = false;
    bool pressingButton_ = false;
};

}  // namespace platform
