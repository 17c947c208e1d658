#pragma once
// A continuous recognizer of drags: it begins once the centroid of its fingers has moved more
// than kHysteresis points from where they came down (with at least minimumNumberOfTouches
// down), changes with every move, and ends when fewer fingers than the minimum remain. It
// fails when the fingers lift before it began or more than maximumNumberOfTouches come down
// first.
//
// The translation runs from where the fingers came down (so at Began it already holds the
// first kHysteresis points) until setTranslation replaces it; the velocity comes from the
// event times of the recent moves, and is near zero when the fingers rested before lifting.
// Both convert into any view's coordinates, through its transform. Subclasses (a scroll
// view's pan) may refine when it begins through View::gestureRecognizerShouldBegin or a
// delegate.

#include <cstddef>
#include <limits>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/VelocityEstimator.h"

namespace platform {

class PanGestureRecognizer : public GestureRecognizer {
  public:
    static constexpr double kHysteresis = 10;

    using GestureRecognizer::GestureRecognizer;

    std::size_t minimumNumberOfTouches() const { return minimumTouches_; }
    void setMinimumNumberOfTouches(std::size_t n) { minimumTouches_ = n < 1 ? 1 : n; }
    std::size_t maximumNumberOfTouches() const { return maximumTouches_; }
    void setMaximumNumberOfTouches(std::size_t n) { maximumTouches_ = n; }

    // In `view`'s bounds space (null: the window's).
    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);
    // Points per second in `view`'s bounds space (null: the window's).
    Point velocityInView(const View* view) const;

  protected:
    void touchesBegan(const Touches& touches, const Event& event) override;
    void touchesMoved(const Touches& touches, const Event& event) override;
    void touchesEnded(const Touches& touches, const Event& event) override;
    void touchesCancelled(const Touches& touches, const Event& event) override;
    void reset() override;

  private:
    bool inProgress() const;
    // The centroid of the touches down, leaving out `leaving` (window space).
    Point centroidWithout(const Touches& leaving) const;

    std::size_t minimumTouches_ = 1;
    std::size_t maximumTouches_ = std::numeric_limits<std::size_t>::max();
    Point translation_;  // window space, as setTranslation left it
    Point moved_;        // window space, since the fingers came down
    Point last_;         // the centroid the next move is measured from
    VelocityEstimator velocity_;
};

}  // namespace platform
