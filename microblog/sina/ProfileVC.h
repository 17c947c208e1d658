#pragma once
// The timeline of one Sina account, by its screen name: five posts a page, newest first, in
// post rows; a pull up past the end asks for the next page. Without a valid token the screen
// shows the login page first and asks for the timeline when it appears again with one.
//
// Answers travel by notification name; the screen takes a timeline answer only when it is for
// its account and for the page it asked last, so a late answer to another screen or an older
// request changes nothing. Likewise it takes only its account's record (by screen name), and the
// stored account name changes only when that record is the signed-in account's own.
//
// Row pictures come from the URL data cache by row index: a row asks only for the picture it
// shows (its repost's when it quotes one, else its own). Authors' avatars are read synchronously,
// each address once, within a bounded time. A picture tap opens the full-screen viewer on the
// application's main window with the large picture. While a request runs the status-bar notice
// shows "正在载入，请稍后...". Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/widgets/SynchronousPictureReader.h"
#include "microblog/sina/StatusListViewController.h"
#include "platform/foundation/Value.h"

namespace platform {
struct Notification;
}

namespace microblog {

class Status;
class User;

class ProfileVC : public StatusListViewController {
  public:
    static constexpr int kPageSize = 5;
    static constexpr const char* kViewerLoadingText = SinaPictureViewer::kLoadingText;

    // The screen for the account `nickname`, observing what it hears from its creation.
    static std::shared_ptr<ProfileVC> initWithNickname(const std::string& nickname);
    explicit ProfileVC(std::string nickname);
    ~ProfileVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    // The next page (the pull-up hook).
    void refresh() override;
    void backToFaController();

    // The height of a row showing `status`.
    static double rowHeight(const Status& status);

    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    // The answers the screen hears.
    void didGetHomeLine(const platform::Notification& notification);
    void didGetUserInfo(const platform::Notification& notification);
    void getAvatar(const platform::Notification& notification);
    void mmRequestFailed(const platform::Notification& notification);
    void commentsinaweibo(const platform::Notification& notification);
    void sharesinaweibo(const platform::Notification& notification);

    // What a post's row opens: the detail of a post (WRVDetailStatusVC, as opened from this
    // timeline) and the composer (AddCommentVC; kind 2 comment, 0 repost). An empty one opens
    // nothing.
    struct Openers {
        std::function<std::shared_ptr<platform::ViewController>(
            const std::shared_ptr<Status>& status, const platform::ImagePtr& avatar,
            const platform::ImagePtr& picture)>
            detail;
        std::function<std::shared_ptr<platform::ViewController>(
            int vctype, const std::shared_ptr<Status>& status, const std::string& weiboID)>
            composer;
    };
    static Openers& openers();

    const std::string& checkname() const { return checkname_; }
    int page() const { return page_; }
    bool shouldLoad() const { return shouldLoad_; }
    const std::shared_ptr<User>& user() const { return user_; }
    // What an opening screen hands over: the account and its id as decimal text (neither
    // changes which timeline is asked for), and the account's avatar.
    void setUser(std::shared_ptr<User> user) { user_ = std::move(user); }
    const std::string& userID() const { return userID_; }
    void setUserID(std::string userID) { userID_ = std::move(userID); }
    const platform::ImagePtr& avatarImage() const { return avatarImage_; }
    void setAvatarImage(platform::ImagePtr image) { avatarImage_ = std::move(image); }

  protected:
    double statusRowHeight(const Status& status) const override { return rowHeight(status); }

  private:
    static bool hasValidToken();
    void observeAnswers();
    void requestPage(int page);
    void requestFirstPage();
    void getImages();
    platform::ImagePtr avatarOf(const Status& status);
    void pushOnNavigation(std::shared_ptr<platform::ViewController> controller);
    void openComposer(int vctype, const platform::Notification& notification);

    std::string checkname_;
    int page_ = 1;
    // The page asked last and not yet answered.
    std::optional<int> pendingPage_;
    bool shouldLoad_ = false;
    bool isFirstCell_ = true;
    bool shouldLoadAvatar_ = false;
    std::shared_ptr<User> user_;
    platform::ImagePtr avatarImage_;
    std::string userID_;
    core::SynchronousPictureReader avatarReader_;
    std::map<std::string, platform::ImagePtr> avatars_;
};

}  // namespace microblog
