#pragma once
// A post row: the author's avatar and name, the relative time, the text, the source line, the
// post's own picture or a box quoting the post it reposts (author, text and picture), and the
// buttons 评论 and 转发.
//
// setupCell fills the row; its owner computes the row's height. The picture is the list's
// decoded image (RowPicture, decoded once per address by StatusRowPictures): an image, none
// (the view shows no picture) or "keep" (the view keeps what it showed, hidden). A picture
// carries the address it came from as its source name. A tap on a picture view tells the
// delegate; the buttons post "sinacommentnotice" / "sinasharenotice"
// with {"status": the post} and no object. Main thread only.

#include <memory>
#include <vector>

#include "microblog/common/DNBaseCell.h"
#include "microblog/sina/StatusCellDelegate.h"
#include "microblog/sina/StatusRowPictures.h"
#include "platform/ui/IndexPath.h"

namespace platform {
class Button;
class GestureRecognizer;
class ImageView;
class Label;
class TextView;
class View;
}  // namespace platform

namespace microblog {

class Status;

inline constexpr const char* kSinaCommentNotice = "sinacommentnotice";
inline constexpr const char* kSinaShareNotice = "sinasharenotice";

class StatusCell : public DNBaseCell {
  public:
    static constexpr const char* kCellIdentifier = "StatusCell";
    static constexpr double kPictureHeight = 80;
    static constexpr double kWidth = 320;

    // A cell with its views placed and its actions connected.
    static std::shared_ptr<StatusCell> fromLayout();
    StatusCell();
    ~StatusCell() override;

    void setupCell(const std::shared_ptr<Status>& status, const platform::ImagePtr& avatar,
                   const RowPicture& picture);
    // Prepares the texts of rows that will show these posts (platform::DrawingPreparation: a
    // row made off-screen for each, in order), so the frames that first show them lay out and
    // make no text.
    static void prepareTexts(const std::vector<std::shared_ptr<Status>>& posts);
    // Places the text, picture and repost views; answers the text's content height.
    double setTFHeightWithImage(bool haveImage, bool haveRetwitterImage);

    void sinacomment();
    void sinashare();
    void tapDetected(platform::GestureRecognizer& recognizer);

    void layoutSubviews() override;

    std::shared_ptr<StatusCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<StatusCellDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<Status>& statusData() const { return statusData_; }
    const platform::IndexPath& cellIndexPath() const { return cellIndexPath_; }
    void setCellIndexPath(const platform::IndexPath& path) { cellIndexPath_ = path; }

    const std::shared_ptr<platform::ImageView>& avatarImage() const { return avatarImage_; }
    const std::shared_ptr<platform::TextView>& contentTF() const { return contentTF_; }
    const std::shared_ptr<platform::Label>& userNameLB() const { return userNameLB_; }
    const std::shared_ptr<platform::ImageView>& bgImage() const { return bgImage_; }
    const std::shared_ptr<platform::ImageView>& contentImage() const { return contentImage_; }
    const std::shared_ptr<platform::View>& retwitterMainV() const { return retwitterMainV_; }
    const std::shared_ptr<platform::ImageView>& retwitterBgImage() const {
        return retwitterBgImage_;
    }
    const std::shared_ptr<platform::TextView>& retwitterContentTF() const {
        return retwitterContentTF_;
    }
    const std::shared_ptr<platform::ImageView>& retwitterContentImage() const {
        return retwitterContentImage_;
    }
    const std::shared_ptr<platform::Label>& countLB() const { return countLB_; }
    const std::shared_ptr<platform::Label>& fromLB() const { return fromLB_; }
    const std::shared_ptr<platform::Label>& timeLB() const { return timeLB_; }
    const std::shared_ptr<platform::Button>& commentButton() const { return commentButton_; }
    const std::shared_ptr<platform::Button>& shareButton() const { return shareButton_; }

  private:
    void buildViews();
    void postWithStatus(const char* name) const;

    std::weak_ptr<StatusCellDelegate> delegate_;
    std::shared_ptr<Status> statusData_;
    platform::IndexPath cellIndexPath_;
    std::shared_ptr<platform::ImageView> avatarImage_;
    std::shared_ptr<platform::TextView> contentTF_;
    std::shared_ptr<platform::Label> userNameLB_;
    std::shared_ptr<platform::ImageView> bgImage_;
    std::shared_ptr<platform::ImageView> contentImage_;
    std::shared_ptr<platform::View> retwitterMainV_;
    std::shared_ptr<platform::ImageView> retwitterBgImage_;
    std::shared_ptr<platform::TextView> retwitterContentTF_;
    std::shared_ptr<platform::ImageView> retwitterContentImage_;
    std::shared_ptr<platform::Label> countLB_;
    std::shared_ptr<platform::Label> fromLB_;
    std::shared_ptr<platform::Label> timeLB_;
    std::shared_ptr<platform::Button> commentButton_;
    std::shared_ptr<platform::Button> shareButton_;
};

}  // namespace microblog
