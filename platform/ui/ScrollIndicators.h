#pragma once
// The thin bars that show where a scroll view's visible part lies in its content: one along
// the right edge for vertical scrolling, one along the bottom for horizontal, each only while
// the content is larger than the view along that axis and the view's flag allows it. They
// are subviews of the scroll view while it moves (kept in front of the content) and leave it
// shortly after it stops, so a resting scroll view holds only its own content.

#include <memory>

namespace platform {

class ScrollView;
class View;

class ScrollIndicators final {
  public:
    static constexpr double kThickness = 3;
    static constexpr double kMinimumLength = 7;
    static constexpr double kHideDelaySeconds = 0.4;

    ScrollIndicators();
    ~ScrollIndicators();
    ScrollIndicators(const ScrollIndicators&) = delete;
    ScrollIndicators& operator=(const ScrollIndicators&) = delete;

    // Places the indicators for the current offset and shows them.
    void show(ScrollView& view);
    // Takes them away after kHideDelaySeconds unless the view moves again first.
    void hideSoon();
    // Takes them away now.
    void hide();

    const std::shared_ptr<View>& horizontal() const { return horizontal_; }
    const std::shared_ptr<View>& vertical() const { return vertical_; }

  private:
    std::shared_ptr<View> horizontal_;
    std::shared_ptr<View> vertical_;
};

}  // namespace platform
