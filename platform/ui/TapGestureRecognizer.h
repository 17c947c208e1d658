#pragma once
// A discrete recognizer of taps: numberOfTapsRequired taps (default 1), each made with
// numberOfTouchesRequired fingers (default 1) down together. It recognizes when the last
// required tap lifts, and fails when a finger moves farther than kAllowableMovement from where
// it came down, when more fingers come down than required, when a press lasts longer than
// maximumTapDurationSeconds, or, between taps, when the next tap does not come down within
// kMaximumTapIntervalSeconds (a run loop timer) or kMaximumTapDistance of the first. While it
// waits for a further tap, the end of the earlier touches is held back from the hit view.

#include "platform/ui/GestureRecognizer.h"

namespace platform {

class TapGestureRecognizer : public GestureRecognizer {
  public:
    static constexpr double kAllowableMovement = 10;
    static constexpr double kMaximumTapIntervalSeconds = 0.35;
    static constexpr double kMaximumTapDistance = 45;

    using GestureRecognizer::GestureRecognizer;
    ~TapGestureRecognizer() override;

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps < 1 ? 1 : taps; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int touches) { touchesRequired_ = touches < 1 ? 1 : touches; }
    double maximumTapDurationSeconds() const { return maximumDuration_; }
    void setMaximumTapDurationSeconds(double seconds) { maximumDuration_ = seconds; }

  protected:
    void touchesBegan(const Touches& touches, const Event& event) override;
    void touchesMoved(const Touches& touches, const Event& event) override;
    void touchesEnded(const Touches& touches, const Event& event) override;
    void touchesCancelled(const Touches& touches, const Event& event) override;
    void reset() override;

  private:
    struct Start {
        const Touch* touch;
        Point location;  // window space
    };
    void fail();

    int tapsRequired_ = 1;
    int touchesRequired_ = 1;
    double maximumDuration_ = 0.75;
    int tapsDone_ = 0;
    int down_ = 0;
    int mostDown_ = 0;
    double pressStart_ = 0;
    double lastLift_ = 0;
    Point firstTap_;
    std::vector<Start> starts_;
};

}  // namespace platform
