#pragma once
// What a navigation bar shows for one view controller: a title, or a title view of any kind in
// its place, and the left and right bar items. Setting an item or view to null clears it. Each
// view controller has one (ViewController::navigationItem()); the bar that shows an item
// redraws when it changes. Main thread only.

#include <memory>
#include <string>

namespace platform {

class BarButtonItem;
class NavigationBar;
class View;

class NavigationItem final {
  public:
    explicit NavigationItem(std::string title = {}) : title_(std::move(title)) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    // Shown centred in place of the title when set.
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view);

    const std::shared_ptr<BarButtonItem>& leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    const std::shared_ptr<BarButtonItem>& rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);

    // The item the back button of the next screen shows (its title), when set.
    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
    // Without a left item, the bar shows a back button to the previous item unless this is set.
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);

  private:
    friend class NavigationBar;
    void changed();

    std::string title_;
    std::shared_ptr<View> titleView_;
    std::shared_ptr<BarButtonItem> left_;
    std::shared_ptr<BarButtonItem> right_;
    std::shared_ptr<BarButtonItem> back_;
    bool hidesBackButton_ = false;
    std::weak_ptr<NavigationBar> bar_;  // the bar showing the item, if any
};

}  // namespace platform
