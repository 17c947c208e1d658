#pragma once
// A bar that shows how far a task has come, as the platform's progress view: a track and,
// from its left end, the filled part for the progress (0 to 1), drawn within the bounds
// (a 1-point-high view is a thin line). Made with a style it is 150 x 9 points.
// Touches pass through it. Main thread only.

#include <optional>

#include "platform/foundation/Color.h"
#include "platform/ui/View.h"

namespace platform {

enum class ProgressViewStyle { Default, Bar };

class ProgressView : public View {
  public:
    explicit ProgressView(ProgressViewStyle style = ProgressViewStyle::Default);
    explicit ProgressView(const Rect& frame);

    ProgressViewStyle progressViewStyle() const { return style_; }
    void setProgressViewStyle(ProgressViewStyle style);
    double progress() const { return progress_; }
    // Clamped to 0..1 (NaN counts as 0). Not animated here either way.
    void setProgress(double progress);
    void setProgress(double progress, bool animated);
    // nullopt: the style's colours (a blue fill on a light grey track).
    const std::optional<Color>& progressTintColor() const { return progressTint_; }
    void setProgressTintColor(std::optional<Color> color);
    const std::optional<Color>& trackTintColor() const { return trackTint_; }
    void setTrackTintColor(std::optional<Color> color);

    // The filled part in the bounds.
    Rect progressRect() const;
    Size sizeThatFits(Size size) const override;

  protected:
    void drawRect(DrawingContext& context, const Rect& rect) override;
    void layoutSubviews() override;

  private:
    ProgressViewStyle style_;
    double progress_ = 0;
    std::optional<Color> progressTint_;
    std::optional<Color> trackTint_;
};

}  // namespace platform
