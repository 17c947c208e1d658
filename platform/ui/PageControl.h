#pragma once
// A row of dots, one per page, with the current page's dot lit, as the platform's page
// control.
//
// Each dot is an image view subview (7 x 7 points, 16 points from one dot's start to the
// next, the row centred in the bounds), so a screen may give the dots its own pictures by
// setting the subviews' images; a dot without an image is drawn as a round dot, white for the
// current page and dim otherwise. The dots are made again when the number of pages changes;
// changing the current page leaves the images alone. A tap on the left or right half of the
// control moves one page back or on and sends ValueChanged, as on the phone.
// Main thread only.

#include <memory>
#include <optional>

#include "platform/foundation/Color.h"
#include "platform/ui/Control.h"

namespace platform {

class ImageView;

class PageControl : public Control {
  public:
    static constexpr double kDotSize = 7;
    static constexpr double kDotSpacing = 16;  // from one dot's left edge to the next one's

    PageControl();
    explicit PageControl(const Rect& frame);

    int numberOfPages() const { return numberOfPages_; }
    // Negative counts as 0; the current page is clamped into the new range.
    void setNumberOfPages(int pages);
    int currentPage() const { return currentPage_; }
    // Clamped to 0 .. numberOfPages - 1 (0 without pages).
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides);

    // Colours of the drawn dots (nullopt: white, and white at 30 %).
    void setPageIndicatorTintColor(std::optional<Color> color);
    void setCurrentPageIndicatorTintColor(std::optional<Color> color);
    Color pageIndicatorColor() const;
    Color currentPageIndicatorColor() const;

    // The dots' image views, in page order (also the control's subviews).
    std::vector<std::shared_ptr<ImageView>> dotViews() const;
    // The size the dots of `pageCount` pages take.
    static Size sizeForNumberOfPages(int pageCount);
    Size sizeThatFits(Size size) const override;

    void touchesEnded(const Touches& touches, const Event& event) override;

  protected:
    void layoutSubviews() override;

  private:
    void rebuildDots();
    void refreshDots();
    void applyHidden();

    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    std::optional<Color> pageTint_;
    std::optional<Color> currentPageTint_;
    std::vector<std::shared_ptr<ImageView>> dots_;
};

}  // namespace platform
