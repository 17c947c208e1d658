#pragma once
// The Sina accounts that follow an account, or with isFollowingViewController the accounts it
// follows: the first 50, asked again at every appearance and on every pull up, in account rows
// with the avatar, the screen name and a follow or unfollow button. A row opens the account's
// timeline; its button asks the service to follow or unfollow, and the button's title changes
// when the service's result arrives. The notice "正在载入，请稍后..." shows while no list has
// arrived yet. No control opens this screen. Main thread only.

#include <memory>
#include <string>

#include "microblog/common/PullRefreshTableViewController.h"
#include "microblog/sina/DNFriendCellDelegate.h"
#include "microblog/sina/FollowerList.h"

namespace platform {
struct Notification;
}

namespace microblog {

class FollowerVC : public PullRefreshTableViewController, public DNFriendCellDelegate {
  public:
    static constexpr const char* kTitle = "粉丝列表";

    FollowerVC();
    ~FollowerVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    // Asks for the first 50 accounts of the list.
    void loadData();
    void getAvatars();
    // The pull-up hook: asks again.
    void refresh() override;

    // The answers the screen hears.
    void gotFollowUserList(const platform::Notification& notification);
    void gotFollowResult(const platform::Notification& notification);
    void gotUnfollowResult(const platform::Notification& notification);
    void gotAvatar(const platform::Notification& notification);
    void mmRequestFailed(const platform::Notification& notification);

    int numberOfSectionsInTableView(platform::TableView&) override { return 1; }
    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;
    void dnCellDidClicked(DNFriendCell& cell) override;

    // Set before the view loads.
    void setIsFollowingViewController(bool following) {
        list_.isFollowingViewController = following;
    }
    bool isFollowingViewController() const { return list_.isFollowingViewController; }
    void setUser(std::shared_ptr<User> user) { list_.user = std::move(user); }
    const FollowerList& list() const { return list_; }

  private:
    const char* listNotification() const;
    bool isOwnFailure(const platform::Dictionary& request) const;
    void reloadRows(const std::vector<int>& rows);

    FollowerList list_;
};

}  // namespace microblog
