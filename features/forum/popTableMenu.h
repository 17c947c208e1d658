#pragma once
// The forum's drop-down filter menu: one of three menus (0: state, 1: digest, 2: period) that
// grows below its column (x = index x 80) with one 30-point item per row, the row chosen last
// time shown in red. Choosing an item stores its row under the menu's key ("0", "1", "2") as
// decimal text, calls the callback with that text in the menu's own slot (the other two
// empty) and takes the menu away; a tap beside the items takes it away without a call.
// The menu keeps itself alive through its own handlers. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class ImageView;
class TapGestureRecognizer;
}  // namespace platform

namespace features {

class popTableMenu final : public platform::View, public platform::GestureRecognizerDelegate {
  public:
    using Slot = std::optional<std::string>;
    using CallbackBlock = std::function<void(const Slot&, const Slot&, const Slot&)>;

    static constexpr double kColumnWidth = 80;
    static constexpr double kItemHeight = 30;
    static constexpr double kGrowSeconds = 0.1;
    static constexpr int kItemTagBase = 200100;

    // The items of menu `index`; none for an index other than 0, 1 and 2.
    static std::vector<std::string> itemsOfMenu(int index);

    // A clear menu view of `frame` for menu `index`, built at once.
    static std::shared_ptr<popTableMenu> initWithFrame(const platform::Rect& frame, int index,
                                                       CallbackBlock callback);
    explicit popTableMenu(const platform::Rect& frame);
    ~popTableMenu() override;

    void buildMenu();
    void btnClick(platform::Button& sender);
    void removeSelf();

    // Touches on the item buttons are theirs, not the tap-away recognizer's.
    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer& recognizer,
                                             const platform::Touch& touch) override;

    const std::vector<std::string>& content() const { return content_; }
    int count() const { return count_; }
    const CallbackBlock& callbackBlock() const { return callbackBlock_; }
    void setCallbackBlock(CallbackBlock callback) { callbackBlock_ = std::move(callback); }
    // The grown background that holds the items.
    const std::shared_ptr<platform::ImageView>& itemsView() const { return itemsView_; }

  private:
    std::vector<std::string> content_;
    int count_ = 0;
    CallbackBlock callbackBlock_;
    std::shared_ptr<platform::ImageView> itemsView_;
    std::shared_ptr<platform::TapGestureRecognizer> tap_;
};

}  // namespace features
