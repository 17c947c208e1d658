#pragma once
// The load-more footer of the list screens, built by the list footer layout ("ListFooter"):
// a spinner and an information label (hidden until a screen shows it, when nothing more can
// be loaded), 320 x 50 points. Main thread only.

#include <memory>
#include <string_view>

#include "platform/ui/View.h"

namespace platform {

class ActivityIndicatorView;
class Label;

class ListFooterView : public View {
  public:
    static constexpr std::string_view kLayoutName = "ListFooter";
    static constexpr double kHeight = 50;
    static constexpr std::string_view kInfoText = "没有更多内容了";

    ListFooterView();

    const std::shared_ptr<ActivityIndicatorView>& activityIndicator() const { return spinner_; }
    const std::shared_ptr<Label>& infoLabel() const { return infoLabel_; }

    // Registers the list footer layout (its one top-level object is a new ListFooterView;
    // outlets "activityIndicator" and "infoLabel").
    static void registerLayout();

  private:
    std::shared_ptr<ActivityIndicatorView> spinner_;
    std::shared_ptr<Label> infoLabel_;
};

}  // namespace platform
