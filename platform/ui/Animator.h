#pragma once
// The animator: ends layer animations on the run loop's clock and runs their completions.
//
// Presentation values are computed from the clock whenever they are read, so they are exact at
// any moment. The animator only has to notice ends: while an animation runs it keeps a
// one-shot timer armed for the next frame (frameInterval, 1/60 s) or the next end, whichever
// comes first; each tick stops the animations that are due, in order of their end time and
// then of their start, runs their stop callbacks and group completions, and asks for a
// repaint. The host may also call tick() from its frame clock. Under a virtual clock, advancing
// time fires the ticks at exactly those deadlines. Main thread only.

#include <memory>
#include <vector>

namespace platform {

class Layer;
class Timer;

class Animator final {
  public:
    static Animator& shared();

    // Seconds on the run loop's clock (the animations' time base).
    double mediaTime() const;
    // Whether any animation has not yet ended.
    bool isAnimating() const;
    // Ends the animations that are due now and re-arms the timer.
    void tick();

    double frameInterval() const { return frameInterval_; }
    void setFrameInterval(double seconds);

    // Called by a layer that got an animation.
    void track(Layer& layer);
    // Forgets every tracked layer and the timer (between tests).
    void reset();

    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

  private:
    Animator() = default;
    void arm();
    std::vector<std::weak_ptr<Layer>> layers_;
    std::shared_ptr<Timer> timer_;
    double timerDeadline_ = 0;
    double frameInterval_ = 1.0 / 60;
    bool ticking_ = false;
};

}  // namespace platform
