/*
 * Shows a FollowerList in a pull-to-refresh table and connects it to the service. Each appearance
 * or pull runs loadData, and the answers come back as notifications that are checked against the
 * account asked for before they touch the list. The list decides what changed, and this class then
 * reloads the whole table or just the rows named. A button tap only sends a request; the row
 * changes when the follow or unfollow result arrives. The isFollowingViewController flag selects
 * the request, the notification name and the failure type together.
 */
#include "microblog/sina/FollowerVC.h"

#include "core/ui/widgets/KVNetDataCacheManager.h"
#include "microblog/sina/DNFriendCell.h"
#include "microblog/sina/ProfileVC.h"
#include "microblog/sina/SinaRequestType.h"
#include "microblog/sina/User.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"

namespace microblog {

FollowerVC::FollowerVC() {
    setTitle(kTitle);
    tabBarItem()->setImage(platform::Image::imageNamed("first"));
}

FollowerVC::~FollowerVC() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

const char* FollowerVC::listNotification() const {
    // viewDidLoad registers under this name and viewDidUnload removes it again, so the flag must
    // not change in between, or the removal would miss the registration.
    return list_.isFollowingViewController ? kMMSinaGotFollowingUserList
                                           : kMMSinaGotFollowedUserList;
}

void FollowerVC::viewDidLoad() {
    PullRefreshTableViewController::viewDidLoad();
    // shared_from_this() needs a shared_ptr that already owns the screen, so this registration
    // cannot move into the constructor.
    auto self = std::static_pointer_cast<FollowerVC>(shared_from_this());
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(self, &FollowerVC::gotFollowUserList, listNotification());
    center.addObserver(self, &FollowerVC::gotAvatar, core::kKVNetDataCacheNotification);
    center.addObserver(self, &FollowerVC::gotFollowResult, kMMSinaFollowedByUserIDWithResult);
    center.addObserver(self, &FollowerVC::gotUnfollowResult, kUnfollowedByUserIDWithResult);
    center.addObserver(self, &FollowerVC::mmRequestFailed, kMMSinaRequestFailed);
}

void FollowerVC::viewWillAppear(bool animated) {
    PullRefreshTableViewController::viewWillAppear(animated);
    loadData();
}

void FollowerVC::viewDidUnload() {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this, listNotification());
    center.removeObserver(this, core::kKVNetDataCacheNotification);
    center.removeObserver(this, kMMSinaFollowedByUserIDWithResult);
    center.removeObserver(this, kUnfollowedByUserIDWithResult);
    center.removeObserver(this, kMMSinaRequestFailed);
    PullRefreshTableViewController::viewDidUnload();
}

void FollowerVC::loadData() {
    // beginLoad comes before the request because it records the id that the answer is checked
    // against; an answer that came first would be turned away.
    const std::int64_t uid = list_.beginLoad();
    auto manager = WeiBoMessageManager::getInstance();
    if (list_.isFollowingViewController)
        manager->getFollowingUserList(uid, FollowerList::kCount, 0);
    else
        manager->getFollowedUserList(uid, FollowerList::kCount, 0);
}

void FollowerVC::getAvatars() {
    list_.getAvatars();
}

void FollowerVC::refresh() {
    loadData();
}

void FollowerVC::gotFollowUserList(const platform::Notification& notification) {
    // Returns before stopLoading(), because this screen's own request may still be under way.
    if (!list_.isForAskedAccount(notification.userInfo))
        return;  // another account's list
    std::vector<std::shared_ptr<User>> accounts;
    for (const platform::Value& item : notification.object.list())
        if (auto account = item.objectAs<User>())
            accounts.push_back(std::move(account));
    if (list_.takeList(std::move(accounts)))
        if (auto table = tableView())
            table->reloadData();
    // Must follow takeList, because avatars are asked for by row and the rows have to be those of
    // the list now shown. After a kept list the requests still go out, but takeAvatar ignores
    // their answers.
    getAvatars();
    stopLoading();
}

void FollowerVC::reloadRows(const std::vector<int>& rows) {
    auto table = tableView();
    // Also the usual way out when a follow result concerns no listed account and the row list is
    // empty.
    if (!table || rows.empty())
        return;
    std::vector<platform::IndexPath> paths;
    for (int row : rows)
        paths.push_back(platform::IndexPath::forRow(row, 0));
    table->reloadRowsAtIndexPaths(paths, platform::TableViewRowAnimation::None);
}

void FollowerVC::gotAvatar(const platform::Notification& notification) {
    // With ReloadRow, a valid row is redrawn even if the answer's address is not its account's;
    // its stored avatar then stays unchanged.
    if (auto row = list_.takeAvatar(notification.object.dictionary(),
                                    FollowerList::OnOtherAddress::ReloadRow))
        reloadRows({*row});
}

void FollowerVC::gotFollowResult(const platform::Notification& notification) {
    reloadRows(list_.takeFollowResult(notification.object, true));
}

void FollowerVC::gotUnfollowResult(const platform::Notification& notification) {
    reloadRows(list_.takeFollowResult(notification.object, false));
}

bool FollowerVC::isOwnFailure(const platform::Dictionary& request) const {
    // The type is needed besides the id: a follower request and a following request for the same
    // account carry the same uid, and only one of them belongs to this screen.
    const auto type = list_.isFollowingViewController ? SinaRequestType::FollowingUserList
                                                      : SinaRequestType::FollowedUserList;
    return request["requestType"].intValue() == static_cast<int>(type) &&
           list_.isForAskedAccount(request);
}

void FollowerVC::mmRequestFailed(const platform::Notification& notification) {
    if (!isOwnFailure(notification.userInfo))
        return;  // another request's failure
    // A failure ends the pull indicator and the notice but leaves the accounts on screen, so the
    // old list stays usable.
    stopLoading();
    list_.loadFailed();
}

int FollowerVC::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return list_.count();
}

std::shared_ptr<platform::TableViewCell> FollowerVC::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell = DNBaseCell::cellForTableViewFromNib<DNFriendCell>(tableView);
    // dnCellDidClicked finds the account through this index path, so it must be set each time a
    // cell is handed out for a row.
    cell->setDnCellIndexPath(indexPath);
    cell->setDelegate(std::static_pointer_cast<FollowerVC>(shared_from_this()));
    const int row = indexPath.row;
    if (auto account = list_.account(row)) {
        cell->nameLabel()->setText(account->screenName.value_or(""));
        cell->invitationBtn()->setTitle(std::string(account->following ? "取消关注" : "关注"),
                                        platform::ControlState::Normal);
    }
    // Two levels: an unset result leaves the header picture alone, while a set one is applied even
    // if it holds no image, which clears the picture.
    if (auto avatar = list_.avatarForRow(row))
        cell->headerView()->setImage(*avatar);
    return cell;
}

double FollowerVC::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                    const platform::IndexPath&) {
    return DNFriendCell::kHeight;
}

void FollowerVC::tableViewDidSelectRowAtIndexPath(platform::TableView&,
                                                  const platform::IndexPath& indexPath) {
    auto account = list_.account(indexPath.row);
    auto navigation = navigationController();
    // Without a navigation controller there is nothing to push onto, and a row past the end of the
    // list has no account; the tap then does nothing.
    if (!account || !navigation)
        return;
    auto profile = FollowerList::profileFor(account);
    // Set before the push, since the bar's visibility is settled as the screen is pushed.
    profile->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(profile, true);
}

void FollowerVC::dnCellDidClicked(DNFriendCell& cell) {
    auto account = list_.account(cell.dnCellIndexPath().row);
    if (!account)
        return;
    auto manager = WeiBoMessageManager::getInstance();
    // `following` is left alone here and changes only in takeFollowResult, once the service
    // reports success. Until then the title stays, and a second tap sends the same request again.
    if (account->following)
        manager->unfollowByUserID(account->userId);
    else
        manager->followByUserID(account->userId);
}

}  // namespace microblog
