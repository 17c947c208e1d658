#pragma once
// The motion of one axis of a scroll view once the finger has lifted: coasting with friction,
// a spring back to the edge after running (or being pulled) past it, and a spring into a
// target (paging, or a scroll back into range). Pure arithmetic on positions (the content
// offset along the axis) and velocities in points per second; the scroll view steps it on
// its timer.
//
// Coasting loses speed as the phone's normal deceleration rate does (0.998 per millisecond)
// and stops below kStopVelocity. Running past an edge hands over to a critically damped
// spring towards that edge when bouncing is on, or stops at the edge when it is off. The
// spring is solved exactly per step, so the result does not depend on the step length.

namespace platform {

class ScrollDecelerator final {
  public:
    static constexpr double kDecelerationRate = 0.998;  // per millisecond
    static constexpr double kStopVelocity = 10;         // points per second
    static constexpr double kBounceStiffness = 12;      // spring frequency, 1/s
    static constexpr double kSnapStiffness = 14;

    // Coasts from `position` with `velocity` between `min` and `max` (max >= min). Starting
    // outside the range springs back at once (or stops at the edge without bouncing).
    void start(double position, double velocity, double min, double max, bool bounces);
    // Springs from `position` into `target`; the start velocity is kept where it does not make
    // the motion overshoot the target.
    void snap(double position, double velocity, double target);
    // New limits while moving (the content inset or size changed); a coast that is now past an
    // edge springs back to it.
    void setLimits(double min, double max);
    // Stops where it is.
    void stop();

    // Advances by `seconds` and answers the new position.
    double step(double seconds);
    bool isFinished() const { return mode_ == Mode::Idle; }
    double position() const { return position_; }
    double velocity() const { return velocity_; }

  private:
    enum class Mode { Idle, Coasting, Spring };
    void coast(double seconds);
    void spring(double seconds);
    void springTo(double target, double stiffness, bool toEdge);

    Mode mode_ = Mode::Idle;
    double position_ = 0;
    double velocity_ = 0;
    double min_ = 0;
    double max_ = 0;
    bool bounces_ = true;
    double target_ = 0;
    double stiffness_ = kBounceStiffness;
    bool toEdge_ = false;  // the spring brings it back to an edge of the range
};

// How far content dragged `overshoot` points past an edge shows: less and less of each further
// point, never more than `dimension` (the scroll view's size along the axis).
double rubberBandOffset(double overshoot, double dimension);
// The overshoot that shows as `offset` (the inverse of rubberBandOffset), so a drag that
// catches the content past its edge goes on from where it shows.
double rubberBandOvershoot(double offset, double dimension);

}  // namespace platform
