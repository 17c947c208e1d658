#pragma once
// An item of a navigation bar: a custom view the bar hosts as it is, or a button the bar draws
// from a title or an image (plain, bordered or done style) that runs its action when tapped.
//
// The item makes its drawn button on first use of view() and keeps it; a custom view is the
// caller's own view. Items are shared; the bar that shows one only holds it. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Image.h"

namespace platform {

class View;
class BarButtonView;

enum class BarButtonItemStyle { Plain, Bordered, Done };

class BarButtonItem final : public std::enable_shared_from_this<BarButtonItem> {
  public:
    using Action = std::function<void()>;

    BarButtonItem() = default;
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
    static std::shared_ptr<BarButtonItem> withTitle(std::string title, BarButtonItemStyle style,
                                                    Action action);
    static std::shared_ptr<BarButtonItem> withImage(ImagePtr image, BarButtonItemStyle style,
                                                    Action action);

    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image);
    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle style);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    const Action& action() const { return action_; }
    void setAction(Action action) { action_ = std::move(action); }
    // Runs the action (what a tap on the drawn button does); nothing while disabled.
    void sendAction();

    // The view a bar places: the custom view, else the item's drawn button.
    std::shared_ptr<View> view();

  private:
    void refreshButton();

    std::shared_ptr<View> customView_;
    std::shared_ptr<BarButtonView> button_;
    std::string title_;
    ImagePtr image_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    bool enabled_ = true;
    int tag_ = 0;
    Action action_;
};

}  // namespace platform
