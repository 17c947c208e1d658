#pragma once
// A horizontal strip of text tabs with a moving underline, put at the top of a list screen; it
// tells its delegate which tab was tapped.
//
// Each caption gets an 80-point tab (a button tagged 510 + its index); a 1-point light grey
// line runs under all of them and the underline ("moveline.png") lies under the selected tab.
// Right after creation the first tab shows as selected with a 2-point underline under it,
// while no tab counts as tapped (userSelectedChannelID() is 100). From the first tap on,
// exactly the tab last tapped is selected and the underline, 3 points thick, slides under it
// in 0.25 s. Every tap, also of the tab already selected, tells the delegate the tab's index.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ui/widgets/TopScrollViewDelegate.h"
#include "platform/ui/ScrollView.h"

namespace platform {
class Button;
class ImageView;
}  // namespace platform

namespace core {

class TopScrollView : public platform::ScrollView, public platform::ScrollViewDelegate {
  public:
    static constexpr int kFirstTabTag = 510;
    static constexpr int kNoChannel = 100;  // no tab has this tag
    static constexpr double kTabWidth = 80;
    static constexpr double kTabHeight = 35;
    static constexpr double kMoveSeconds = 0.25;

    // The plain scroll view with the frame; no tabs.
    explicit TopScrollView(const platform::Rect& frame);
    ~TopScrollView() override;

    // The strip with one tab per caption.
    static std::shared_ptr<TopScrollView> initWithFrame(const platform::Rect& frame,
                                                        std::vector<std::string> names);
    // One process-wide strip (0, 0, 320, 44) without tabs, made on first use.
    static std::shared_ptr<TopScrollView> shareInstance();

    // Builds the light grey line, the underline and the tab buttons.
    void initWithNameButtons();
    // The tabs' action.
    void selectNameButton(platform::Button& button);

    // Not owned.
    std::shared_ptr<TopScrollViewDelegate> TopScrolldelegate() const { return delegate_.lock(); }
    void setTopScrolldelegate(std::weak_ptr<TopScrollViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::vector<std::string>& nameArray() const { return nameArray_; }
    void setNameArray(std::vector<std::string> names) { nameArray_ = std::move(names); }
    // The tag of the tab whose underline move last finished.
    int scrollViewSelectedChannelID() const { return scrollViewSelectedChannelID_; }
    void setScrollViewSelectedChannelID(int tag) { scrollViewSelectedChannelID_ = tag; }
    // The tag of the tab last tapped.
    int userSelectedChannelID() const { return userSelectedChannelID_; }
    bool startClick() const { return startClick_; }
    const std::shared_ptr<platform::ImageView>& shadowImageView() const { return shadowImageView_; }

    // The content width for captions of `characterCount` characters in all: 5 + 25 each.
    static double contentWidthForCharacters(std::size_t characterCount);

  private:
    std::vector<std::string> nameArray_;
    int userSelectedChannelID_ = kNoChannel;
    int scrollViewSelectedChannelID_ = kNoChannel;
    std::shared_ptr<platform::ImageView> shadowImageView_;
    bool startClick_ = false;
    std::weak_ptr<TopScrollViewDelegate> delegate_;
};

}  // namespace core
