#pragma once
// The bar at the top of a navigation controller: 44 points high, showing the top item of its
// stack of navigation items.
//
// The top item's title is drawn centred (bold 20-point white text), or its title view is hosted
// centred in its place; its left item sits at x 5 and its right item ends 5 points before the
// right edge, both centred vertically. Without a left item, and unless the item hides it, a
// back button titled after the previous item stands at the left and calls `onBack`. The
// background is the image set for the default metrics (a resizable image stretches by its cap
// insets, any other is stretched over the bar), else a gradient in the bar style's colours.
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

class BarButtonView;
class NavigationItem;

enum class BarStyle { Default, Black, BlackTranslucent };
enum class BarMetrics { Default, LandscapePhone };

class NavigationBar final : public View {
  public:
    static constexpr double kHeight = 44;
    static constexpr double kItemMargin = 5;

    NavigationBar();
    explicit NavigationBar(const Rect& frame);
    ~NavigationBar() override;

    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style);
    // Tints the drawn gradient; clear (the default) uses the style's colours.
    Color tintColor() const { return tint_; }
    void setTintColor(const Color& color);
    ImagePtr backgroundImage(BarMetrics metrics = BarMetrics::Default) const;
    void setBackgroundImage(ImagePtr image, BarMetrics metrics = BarMetrics::Default);
    // The title's font and colour (bold 20-point white by default).
    Font titleFont() const { return titleFont_; }
    void setTitleFont(const Font& font);
    Color titleColor() const { return titleColor_; }
    void setTitleColor(const Color& color);

    // --- items ---------------------------------------------------------------------------
    const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated = false);
    void pushNavigationItem(std::shared_ptr<NavigationItem> item, bool animated = false);
    std::shared_ptr<NavigationItem> popNavigationItem(bool animated = false);
    std::shared_ptr<NavigationItem> topItem() const;
    // The item below the top one, if any.
    std::shared_ptr<NavigationItem> backItem() const;

    // Runs when the back button is tapped (the navigation controller pops).
    std::function<void()> onBack;
    // The back button shown now, if any (tests and scripted taps reach it here).
    std::shared_ptr<BarButtonView> backButton() const;

    // Where the bar places the top item's views (in its bounds) and draws its title.
    Rect leftItemFrame() const;
    Rect rightItemFrame() const;
    Rect titleFrame() const;

    Size sizeThatFits(Size size) const override;

  protected:
    void layoutSubviews() override;
    void drawRect(DrawingContext& context, const Rect& rect) override;

  private:
    friend class NavigationItem;
    void itemDidChange(NavigationItem& item);
    void reloadItemViews();
    void placeItemViews();
    void adopt(const std::shared_ptr<NavigationItem>& item);
    void release(const std::shared_ptr<NavigationItem>& item);
    std::shared_ptr<View> leftView() const;
    std::shared_ptr<View> rightView() const;
    std::shared_ptr<View> titleViewShown() const;

    BarStyle barStyle_ = BarStyle::Default;
    Color tint_ = Color::clear();
    ImagePtr background_;
    ImagePtr landscapeBackground_;
    Font titleFont_ = Font::boldSystemFontOfSize(20);
    Color titleColor_ = Color::whiteColor();
    std::vector<std::shared_ptr<NavigationItem>> items_;
    std::vector<std::shared_ptr<View>> placed_;  // the item views the bar added as subviews
    std::shared_ptr<BarButtonView> backButton_;
};

}  // namespace platform
