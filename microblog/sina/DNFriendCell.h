#pragma once
// An account row of the follower lists: the avatar, the screen name and a follow or unfollow
// button. The owner fills the views; the button tells the delegate, if there is one, which
// finds the account from the row's index path. A cell taken back for reuse shows no avatar and
// no name until it is filled again. Main thread only.

#include <memory>
#include <string>

#include "microblog/common/DNBaseCell.h"
#include "microblog/sina/DNFriendCellDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/IndexPath.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

namespace microblog {

class DNFriendCell : public DNBaseCell {
  public:
    static constexpr const char* kCellIdentifier = "DNFriendCell";
    static constexpr double kHeight = 64;

    static std::shared_ptr<DNFriendCell> fromLayout();
    DNFriendCell();
    ~DNFriendCell() override;

    void reset() override;
    void cellButtonClicked();

    std::shared_ptr<DNFriendCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<DNFriendCellDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const platform::IndexPath& dnCellIndexPath() const { return dnCellIndexPath_; }
    void setDnCellIndexPath(const platform::IndexPath& path) { dnCellIndexPath_ = path; }

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Button>& invitationBtn() const { return invitationBtn_; }
    const std::shared_ptr<platform::ImageView>& headerView() const { return headerView_; }
    const std::shared_ptr<platform::ImageView>& cellBG() const { return cellBG_; }

    // Held for the screens; none of them reads these.
    std::string lidStr;
    platform::Value type;

  private:
    std::weak_ptr<DNFriendCellDelegate> delegate_;
    platform::IndexPath dnCellIndexPath_;
    std::shared_ptr<platform::ImageView> cellBG_;
    std::shared_ptr<platform::ImageView> headerView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Button> invitationBtn_;
};

}  // namespace microblog
