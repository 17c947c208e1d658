#pragma once
// A continuous recognizer of two-finger pinches: it begins once the distance between the two
// fingers has changed by more than kHysteresis points, changes with every move and ends when
// a finger lifts. scale() is the distance now over the distance when both fingers were down
// (times the value setScale gave), velocity() the change of that ratio per second from the
// recent event times. A third finger before it began makes it fail; so does lifting the
// fingers before it began. Application::sendPinch makes such two-finger events.

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/VelocityEstimator.h"

namespace platform {

class PinchGestureRecognizer : public GestureRecognizer {
  public:
    static constexpr double kHysteresis = 4;

    using GestureRecognizer::GestureRecognizer;

    double scale() const { return scale_; }
    // Makes `scale` the value now; later moves scale it by the change in distance from here.
    void setScale(double scale);
    // Scale per second.
    double velocity() const { return velocity_.velocity().x; }

  protected:
    void touchesBegan(const Touches& touches, const Event& event) override;
    void touchesMoved(const Touches& touches, const Event& event) override;
    void touchesEnded(const Touches& touches, const Event& event) override;
    void touchesCancelled(const Touches& touches, const Event& event) override;
    void reset() override;

  private:
    bool inProgress() const;
    double span() const;  // distance between the first two touches, window space

    double scale_ = 1;
    double base_ = 1;             // the scale when baseSpan_ was taken
    double baseSpan_ = 0;         // distance the scale is measured against
    double startSpan_ = 0;        // distance when both fingers came down
    VelocityEstimator velocity_;  // of span / startSpan_ (x)
};

}  // namespace platform
