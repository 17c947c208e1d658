#pragma once
// One Sina post with its comments. The header shows the author's avatar and name, the post's
// text, its picture, the box quoting the post it reposts (author, text, picture), the relative
// time and "评论:%d转发:%d"; under it one row per comment. The comments are asked for when the
// screen appears without them and again on every pull up past the end; the answer replaces
// them and its total becomes the first count. The right bar button follows or unfollows the
// author ("关注" / "取消关注", from the author's `following`); the header's 转发 opens the
// composer as a repost; the author's button goes back to the account timeline it came from; a
// picture tap opens the full-screen viewer with the large picture.
//
// Answers travel by notification name: the screen takes a comment list only for its own post,
// and a follow or unfollow result only for its own author. The opener hands over the post, the
// account's avatar and the row's picture. The author's avatar is read synchronously, within a
// bounded time. While the comments load the status-bar notice shows "正在载入，请稍后...".
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/widgets/ImageBrowserDelegate.h"
#include "core/ui/widgets/SynchronousPictureReader.h"
#include "microblog/common/PullRefreshTableViewController.h"
#include "microblog/sina/SinaPictureViewer.h"
#include "microblog/sina/SinaRequestType.h"
#include "platform/foundation/Value.h"

namespace platform {
struct Notification;
class BarButtonItem;
class Button;
class GestureRecognizer;
class ImageView;
class Label;
class TextView;
class View;
}  // namespace platform

namespace core {
class ImageBrowser;
}

namespace microblog {

class Comment;
class Status;
class User;

class WRVDetailStatusVC : public PullRefreshTableViewController, public core::ImageBrowserDelegate {
  public:
    static constexpr double kFontSize = 14;
    static constexpr double kCommentTextWidth = 233;
    static constexpr double kMinimumRowHeight = 66;
    static constexpr double kPictureHeight = 100;
    static constexpr const char* kFollowTitle = "关注";
    static constexpr const char* kUnfollowTitle = "取消关注";

    // The detail of `status`; `avatar` is the account's, `picture` the row's (the repost's
    // when the post quotes one). `fromProfileVC` when the account timeline opens it.
    static std::shared_ptr<WRVDetailStatusVC> detail(std::shared_ptr<Status> status,
                                                     platform::ImagePtr avatar,
                                                     platform::ImagePtr picture,
                                                     bool fromProfileVC);
    WRVDetailStatusVC();
    ~WRVDetailStatusVC() override;

    void setStatus(std::shared_ptr<Status> status) { status_ = std::move(status); }
    void setIsFromProfileVC(bool fromProfileVC) { isFromProfileVC_ = fromProfileVC; }
    void setAvatarImage(platform::ImagePtr image) { avatarImage_ = std::move(image); }
    void setContentImage(platform::ImagePtr image) { contentImage_ = std::move(image); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    // The comments again (the pull-up hook).
    void refresh() override;

    // The height of `text` in the 14-point system font wrapped within `width`; 0 without text.
    static double cellHeight(const std::string& text, double width);
    // The height of a row showing `comment`: its text's height plus 42, at least 66.
    static double rowHeight(const Comment& comment);

    int numberOfSectionsInTableView(platform::TableView&) override { return 1; }
    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;

    // The screen's actions.
    void follow();
    void addComment();
    void gotoProfileView();
    void popViewC();
    void backToFaController();
    void tapDetected(platform::GestureRecognizer& recognizer);

    // The answers the screen hears.
    void didGetComments(const platform::Notification& notification);
    void didFollowByUserID(const platform::Notification& notification);
    void didUnfollowByUserID(const platform::Notification& notification);
    void mmRequestFailed(const platform::Notification& notification);

    void browserDidGetOriginImage(const platform::Dictionary& answer) override;

    const std::shared_ptr<Status>& status() const { return status_; }
    const std::shared_ptr<User>& user() const { return user_; }
    bool isFromProfileVC() const { return isFromProfileVC_; }
    const platform::ImagePtr& avatarImage() const { return avatarImage_; }
    const platform::ImagePtr& contentImage() const { return contentImage_; }
    // Unset until the first answer.
    const std::optional<std::vector<std::shared_ptr<Comment>>>& commentArr() const {
        return commentArr_;
    }
    const std::shared_ptr<platform::BarButtonItem>& followItem() const { return followItem_; }
    const std::shared_ptr<core::ImageBrowser>& browserView() const { return viewer_.browserView(); }

    const std::shared_ptr<platform::View>& headerView() const { return headerView_; }
    const std::shared_ptr<platform::ImageView>& avatarImageV() const { return avatarImageV_; }
    const std::shared_ptr<platform::Label>& twitterNameLB() const { return twitterNameLB_; }
    const std::shared_ptr<platform::TextView>& contentTF() const { return contentTF_; }
    const std::shared_ptr<platform::ImageView>& contentImageV() const { return contentImageV_; }
    const std::shared_ptr<platform::View>& retwitterMainV() const { return retwitterMainV_; }
    const std::shared_ptr<platform::TextView>& retwitterTF() const { return retwitterTF_; }
    const std::shared_ptr<platform::ImageView>& retwitterImageV() const { return retwitterImageV_; }
    const std::shared_ptr<platform::Label>& timeLB() const { return timeLB_; }
    const std::shared_ptr<platform::Label>& countLB() const { return countLB_; }
    const std::shared_ptr<platform::ImageView>& mainViewBackView() const {
        return mainViewBackView_;
    }
    const std::shared_ptr<platform::Button>& authorButton() const { return authorButton_; }
    const std::shared_ptr<platform::Button>& commentButton() const { return commentButton_; }

  private:
    void buildHeader();
    void fillHeader();
    void setViewsHeight();
    void observeAnswers();
    void requestComments();
    void showCounts(int comments);
    bool isForThisPost(const platform::Dictionary& request) const;
    bool isForThisAuthor(const platform::Dictionary& request) const;
    void setFollowing(bool following);
    // Takes a follow (or unfollow) answer of `type` for this author: "result" 0 is done.
    void takeFollowAnswer(const platform::Notification& notification, SinaRequestType type,
                          bool following);

    std::shared_ptr<Status> status_;
    bool isFromProfileVC_ = false;
    platform::ImagePtr avatarImage_;
    platform::ImagePtr contentImage_;
    std::shared_ptr<User> user_;
    std::optional<std::vector<std::shared_ptr<Comment>>> commentArr_;
    bool hasRetwitter_ = false;
    bool hasImage_ = false;
    bool haveRetwitterImage_ = false;
    // A comment list of this screen was asked for and has not been answered.
    bool commentsOut_ = false;
    SinaPictureViewer viewer_;
    core::SynchronousPictureReader avatarReader_;
    std::shared_ptr<platform::BarButtonItem> followItem_;

    std::shared_ptr<platform::View> headerView_;
    std::shared_ptr<platform::ImageView> avatarImageV_;
    std::shared_ptr<platform::Label> twitterNameLB_;
    std::shared_ptr<platform::TextView> contentTF_;
    std::shared_ptr<platform::ImageView> contentImageV_;
    std::shared_ptr<platform::View> retwitterMainV_;
    std::shared_ptr<platform::TextView> retwitterTF_;
    std::shared_ptr<platform::ImageView> retwitterImageV_;
    std::shared_ptr<platform::Label> timeLB_;
    std::shared_ptr<platform::Label> countLB_;
    std::shared_ptr<platform::ImageView> mainViewBackView_;
    std::shared_ptr<platform::ImageView> headerBackgroundView_;
    std::shared_ptr<platform::Button> authorButton_;
    std::shared_ptr<platform::Button> commentButton_;
};

}  // namespace microblog
