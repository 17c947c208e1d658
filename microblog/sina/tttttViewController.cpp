/*
 * Requests one account's information whenever the screen is about to appear and puts the answer,
 * which arrives as a notification, into list_. viewDidLoad registers the observer and
 * viewWillAppear sends the request, so the listener is in place before an answer can come. The id
 * to ask for comes from list_.beginLoad(), and the same FollowerList later decides whether an
 * answer belongs to this screen. Avatars are asked for only after an accepted account is in the
 * list.
 */
#include "microblog/sina/tttttViewController.h"

#include "microblog/sina/ProfileVC.h"
#include "microblog/sina/User.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarItem.h"

namespace microblog {

tttttViewController::tttttViewController() {
    setTitle(kTitle);
    tabBarItem()->setImage(platform::Image::imageNamed("first"));
}

tttttViewController::~tttttViewController() {
    // Needed besides the removal in viewDidUnload, since the screen can be destroyed without being
    // unloaded first.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void tttttViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    platform::NotificationCenter::defaultCenter().addObserver(
        std::static_pointer_cast<tttttViewController>(shared_from_this()),
        &tttttViewController::gotFollowUserList, kMMSinaGotUserInfo);
}

void tttttViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    loadData();
}

void tttttViewController::viewDidUnload() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    platform::ViewController::viewDidUnload();
}

void tttttViewController::didReceiveMemoryWarning() {
    platform::ViewController::didReceiveMemoryWarning();
}

void tttttViewController::loadData() {
    WeiBoMessageManager::getInstance()->getUserInfoWithUserID(list_.beginLoad());
}

void tttttViewController::getAvatars() {
    list_.getAvatars();
}

void tttttViewController::gotFollowUserList(const platform::Notification& notification) {
    auto account = notification.object.objectAs<User>();
    // The notification goes out to whoever observes that name, so the object must be a User and
    // the request's parameters must match what this screen asked for; otherwise the list stays as
    // it was.
    if (!account || !list_.isForAskedAccount(notification.userInfo))
        return;  // another screen's account
    list_.takeList({std::move(account)});
    getAvatars();
}

void tttttViewController::gotFollowResult(const platform::Notification& notification) {
    (void)list_.takeFollowResult(notification.object, true);
}

void tttttViewController::gotUnfollowResult(const platform::Notification& notification) {
    (void)list_.takeFollowResult(notification.object, false);
}

void tttttViewController::gotAvatar(const platform::Notification& notification) {
    (void)list_.takeAvatar(notification.object.dictionary(), FollowerList::OnOtherAddress::Stop);
}

void tttttViewController::mmRequestFailed(const platform::Notification&) {
    platform::console("Failed");
}

void tttttViewController::loadSingleController(const platform::Notification& notification) {
    platform::console("sender.objet = " + notification.object.description());
    auto account = list_.account(kSingleRow);
    auto navigation = navigationController();
    if (!account || !navigation)
        return;
    auto profile = FollowerList::profileFor(account);
    // An avatar is handed over only when one is already stored for the row; otherwise the profile
    // opens without it.
    auto avatar = list_.userAvatarDic.find(kSingleRow);
    if (avatar != list_.userAvatarDic.end())
        profile->setAvatarImage(avatar->second);
    navigation->pushViewController(profile, true);
}

}  // namespace microblog
