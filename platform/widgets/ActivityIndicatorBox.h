#pragma once
// A small dark box with a spinning wheel and a message ("正在载入..."), laid over a view while
// something loads there, and taken away when it is done.
//
// The screens that use it show one box at a time: showInView() puts the shared box over the
// given view (moving it from wherever it was) and starts its wheel; hide() takes it away and
// stops the wheel. The box sits centred in the view and stays centred when the view resizes;
// it takes the touches that land on it, the rest of the view keeps working. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/View.h"

namespace platform {

class ActivityIndicatorView;
class Label;

class ActivityIndicatorBox : public View {
  public:
    ActivityIndicatorBox();

    // The shared box over `view` with `message`; a null view shows nothing.
    static void showInView(const std::shared_ptr<View>& view, std::string_view message);
    // Takes the shared box away; nothing when it is not shown.
    static void hide();
    static const std::shared_ptr<ActivityIndicatorBox>& shared();
    static bool isShown();

    // This box over `view`, centred, in front of its other subviews.
    void showOver(const std::shared_ptr<View>& view, std::string_view message);
    void dismiss();

    const std::string& message() const;
    void setMessage(std::string_view message);
    const std::shared_ptr<ActivityIndicatorView>& spinner() const { return spinner_; }
    const std::shared_ptr<Label>& messageLabel() const { return label_; }

    static constexpr double kMinimumWidth = 120;
    static constexpr double kHeight = 100;

  private:
    // Sizes the box to its message (wider for long ones, within the view) and centres it.
    void place(const View& over);

    std::shared_ptr<ActivityIndicatorView> spinner_;
    std::shared_ptr<Label> label_;
};

}  // namespace platform
