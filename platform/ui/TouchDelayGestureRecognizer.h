#pragma once
// Holds the touches of its view's subviews back for a short delay, as a scroll view does
// with its content: the hit view sees nothing of a touch until the delay has passed, and if
// a recognizer of the same touches that cancels touches in the view (the scroll view's pan)
// begins meanwhile, the hit view never sees the touch at all. After the delay, or when the
// touch lifts first, this recognizer fails and the hit view gets what it missed at once
// (a quick tap: began and ended together). It never recognizes and sends no actions.
//
// A scroll view attaches one next to its pan; removing or disabling it turns the delay off.

#include "platform/ui/GestureRecognizer.h"

namespace platform {

class TouchDelayGestureRecognizer final : public GestureRecognizer {
  public:
    static constexpr double kDefaultDelaySeconds = 0.15;

    TouchDelayGestureRecognizer();
    ~TouchDelayGestureRecognizer() override;

    double delaySeconds() const { return delay_; }
    void setDelaySeconds(double seconds) { delay_ = seconds; }

  protected:
    void touchesBegan(const Touches& touches, const Event& event) override;
    void touchesEnded(const Touches& touches, const Event& event) override;
    void touchesCancelled(const Touches& touches, const Event& event) override;
    void reset() override;

  private:
    void fail();

    double delay_ = kDefaultDelaySeconds;
    bool waiting_ = false;
};

}  // namespace platform
