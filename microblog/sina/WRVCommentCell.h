#pragma once
// A comment row: the commenter's name, the relative time, the comment's text and a reply
// button. The owner fills the labels; the reply button tells the delegate, if there is one.
// Main thread only.

#include <memory>

#include "microblog/common/DNBaseCell.h"
#include "microblog/sina/WRVCommentCellDelegate.h"
#include "platform/ui/IndexPath.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

namespace microblog {

class WRVCommentCell : public DNBaseCell {
  public:
    static constexpr const char* kCellIdentifier = "WRVCommentCell";
    static constexpr double kHeight = 66;

    static std::shared_ptr<WRVCommentCell> fromLayout();
    WRVCommentCell();
    ~WRVCommentCell() override;

    void replyBtnClicked();

    std::shared_ptr<WRVCommentCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WRVCommentCellDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const platform::IndexPath& cellIndexPath() const { return cellIndexPath_; }
    void setCellIndexPath(const platform::IndexPath& path) { cellIndexPath_ = path; }

    const std::shared_ptr<platform::Label>& nameLB() const { return nameLB_; }
    const std::shared_ptr<platform::Label>& timeLB() const { return timeLB_; }
    const std::shared_ptr<platform::Label>& contentLB() const { return contentLB_; }
    const std::shared_ptr<platform::Button>& replyBtn() const { return replyBtn_; }

  private:
    std::weak_ptr<WRVCommentCellDelegate> delegate_;
    platform::IndexPath cellIndexPath_;
    std::shared_ptr<platform::Label> nameLB_;
    std::shared_ptr<platform::Label> timeLB_;
    std::shared_ptr<platform::Label> contentLB_;
    std::shared_ptr<platform::Button> replyBtn_;
};

}  // namespace microblog
