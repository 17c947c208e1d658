#pragma once
// A spinning wheel of twelve spokes that shows that work is under way, as the platform's
// activity indicator.
//
// Styles: large white (37 x 37 points), white and grey (20 x 20). Made with a style the view
// takes that size at the origin; made with a frame it keeps the frame and draws the wheel
// centred in it. While animating the brightest spoke steps round once a second on the run
// loop's clock. With hidesWhenStopped (the default) the view is hidden whenever it is not
// animating, from its creation on. Touches pass through it (user interaction off).
// Main thread only.

#include <memory>
#include <optional>

#include "platform/foundation/Color.h"
#include "platform/ui/View.h"

namespace platform {

class Timer;

enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
  public:
    explicit ActivityIndicatorView(
        ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    // The white style in `frame`.
    explicit ActivityIndicatorView(const Rect& frame);
    ~ActivityIndicatorView() override;

    ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    // Changes the colour and wheel size; the frame stays.
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
    // The spokes' colour; nullopt: the style's (white, or grey).
    const std::optional<Color>& color() const { return color_; }
    void setColor(std::optional<Color> color);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    // The spoke drawn brightest now (0 at the top, then clockwise), from the run loop clock.
    int currentStep() const;
    static Size sizeForStyle(ActivityIndicatorViewStyle style);

    Size sizeThatFits(Size size) const override;

  protected:
    void drawRect(DrawingContext& context, const Rect& rect) override;

  private:
    void applyHidden();

    ActivityIndicatorViewStyle style_;
    std::optional<Color> color_;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
    double start_ = 0;
    std::shared_ptr<Timer> timer_;
};

}  // namespace platform
