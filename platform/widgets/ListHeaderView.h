#pragma once
// The pull-down header of the list screens, built by the list header layout ("ListHeader"):
// a title label and a spinner, 320 x 60 points. The list screens set the title as the pull
// goes on and start the spinner while a refresh runs. Main thread only.

#include <memory>
#include <string_view>

#include "platform/ui/View.h"

namespace platform {

class ActivityIndicatorView;
class Label;

class ListHeaderView : public View {
  public:
    static constexpr std::string_view kLayoutName = "ListHeader";
    static constexpr double kHeight = 60;

    ListHeaderView();

    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ActivityIndicatorView>& activityIndicator() const { return spinner_; }

    // Registers the list header layout (its one top-level object is a new ListHeaderView;
    // outlets "titleLabel" and "activityIndicator").
    static void registerLayout();

  private:
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
};

}  // namespace platform
