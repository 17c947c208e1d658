/*
 * Runs a home timeline screen by sending requests and taking their answers as notifications.
 * load() asks for the user id and the timeline; the id answer is stored and leads to the request
 * for that user's record, while the first timeline answer starts a repeating timer that asks for
 * the unread count. Without a valid token the load is put off through the shouldLoad flag, which
 * viewWillAppear clears once a token is there. userID_ links the steps: didGetUserID sets it and
 * the timer's requests read it.
 */
#include "microblog/sina/FirstViewController.h"

#include "microblog/sina/OAuthWebView.h"
#include "microblog/sina/SignedInAccount.h"
#include "microblog/sina/SinaSession.h"
#include "microblog/sina/TwitterVC.h"
#include "microblog/sina/User.h"
#include "microblog/sina/WRVHelpler.h"
#include "microblog/sina/WRVStatusBarAlertWindow.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace microblog {

namespace {

// The identity the delayed hide of the unread notice is cancelled by.
constexpr char kUnreadNoticeTarget = 0;
constexpr const char* kHideUnreadNotice = "hideUnreadNotice";

// What the screen hears besides its base.
constexpr const char* kAnswers[] = {kMMSinaGotUserID, kMMSinaGotHomeLine, kMMSinaGotUserInfo,
                                    kNeedToReLogin, kMMSinaGotUnreadCount};

}  // namespace

FirstViewController::FirstViewController(std::string layoutName)
    : StatusViewContrillerBase(std::move(layoutName)) {}

FirstViewController::~FirstViewController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // There is no timer until a timeline answer has come, hence the test. Its callback holds the
    // screen weakly, so a running timer does not keep this destructor from being reached.
    if (timer_)
        timer_->invalidate();
}

void FirstViewController::viewDidLoad() {
    StatusViewContrillerBase::viewDidLoad();
    // A strong pointer in the button's action would let the screen keep itself alive through its
    // own navigation item.
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    navigationItem()->setRightBarButtonItem(platform::BarButtonItem::withTitle(
        kWriteTitle, platform::BarButtonItemStyle::Plain, [weak] {
            if (auto self = std::static_pointer_cast<FirstViewController>(weak.lock()))
                self->twitter();
        }));
    if (!SignedInAccount::hasValidToken()) {
        // The load is only postponed: the flag stays set until viewWillAppear finds a valid token.
        setShouldLoad(true);
        openLogin();
    } else {
        load();
    }
    observe();
}

void FirstViewController::observe() {
    auto self = std::static_pointer_cast<FirstViewController>(shared_from_this());
    auto& center = platform::NotificationCenter::defaultCenter();
    // Clearing the names first leaves one registration for each even if observe() runs again on
    // the same screen; with two, a single id answer would send two record requests. Names that
    // only the base listens to are not touched.
    for (const char* name : kAnswers)
        center.removeObserver(this, name);
    center.addObserver(self, &FirstViewController::didGetUserID, kMMSinaGotUserID);
    center.addObserver(self, &FirstViewController::didGetHomeLine, kMMSinaGotHomeLine);
    center.addObserver(self, &FirstViewController::didGetUserInfo, kMMSinaGotUserInfo);
    center.addObserver(self, &FirstViewController::relogin, kNeedToReLogin);
    center.addObserver(self, &FirstViewController::didGetUnreadCount, kMMSinaGotUnreadCount);
}

void FirstViewController::viewWillAppear(bool animated) {
    StatusViewContrillerBase::viewWillAppear(animated);
    // Loaded only with a valid token, so a request without one cannot undo a login that has
    // just been made; the flag waits for the token.
    if (shouldLoad() && SignedInAccount::hasValidToken()) {
        // Cleared before the load, so later appearances do not ask again until something sets the
        // flag anew.
        setShouldLoad(false);
        load();
    }
}

void FirstViewController::viewDidUnload() {
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const char* name : kAnswers)
        center.removeObserver(this, name);
    StatusViewContrillerBase::viewDidUnload();
}

void FirstViewController::load() {
    auto manager = WeiBoMessageManager::getInstance();
    manager->getUserID();
    manager->getHomeLine(-1, -1, -1, -1, -1, -1);
    showBusySign();
}

void FirstViewController::openLogin() {
    if (modalViewController())
        return;  // the login page is up already
    presentModalViewController(
        std::make_shared<platform::NavigationController>(std::make_shared<OAuthWebView>()), true);
}

void FirstViewController::relogin() {
    // Set even when openLogin() finds the page already up, so a repeated expiry answer still leads
    // to a load after the login.
    setShouldLoad(true);
    openLogin();
}

void FirstViewController::twitter() {
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<TwitterVC>(TwitterVC::kLayoutName), true);
}

void FirstViewController::didGetUserID(const platform::Notification& notification) {
    const std::string uid = notification.object.description();
    // An answer without an id leaves both the current id and the stored one as they were.
    if (uid.empty())
        return;
    userID_ = uid;
    auto defaults = platform::UserDefaults::standardUserDefaults();
    defaults->setString(userID_, kSinaUserIDKey);
    (void)defaults->synchronize();
    WeiBoMessageManager::getInstance()->getUserInfoWithUserID(platform::leadingInteger(userID_));
}

void FirstViewController::didGetUserInfo(const platform::Notification& notification) {
    // Only the signed-in account's own record names it.
    auto user = notification.object.objectAs<User>();
    if (SignedInAccount::takeRecord(user))
        WRVHelpler::getInstance().setUser(user);
}

void FirstViewController::didGetHomeLine(const platform::Notification& notification) {
    takeTimeline(notification.object);
    // Later timeline answers keep the running timer, so refreshing neither adds a second one nor
    // pushes back the next check.
    if (timer_)
        return;
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    timer_ = platform::Timer::scheduled(kUnreadCheckSeconds, true, [weak](platform::Timer&) {
        if (auto self = std::static_pointer_cast<FirstViewController>(weak.lock()))
            self->timerOnActive();
    });
}

void FirstViewController::timerOnActive() {
    // The id is read at each tick, so a check made after a new id answer uses the new id.
    WeiBoMessageManager::getInstance()->getUnreadCount(userID_);
}

std::string FirstViewController::unreadText(const std::string& count) {
    return "有" + count + "条新微博";
}

void FirstViewController::didGetUnreadCount(const platform::Notification& notification) {
    const platform::Value& count = notification.object["status"];
    if (count.longLongValue() == 0)
        return;
    WRVStatusBarAlertWindow::getInstance().showWithString(unreadText(count.description()));
    // The notice goes after its time even when this screen has gone meanwhile.
    auto& loop = platform::RunLoop::main();
    // Drops a hide still pending from an earlier notice, so each notice gets its full time. With
    // notices at 0 s and 6 s, the hide runs at 16 s instead of cutting the second one off at 10 s.
    // The target's address and the name together identify the call, so both must match those given
    // to performAfterDelay.
    loop.cancelPerforms(&kUnreadNoticeTarget, kHideUnreadNotice);
    loop.performAfterDelay(&kUnreadNoticeTarget, kHideUnreadNotice, kUnreadNoticeSeconds,
                           [] { WRVStatusBarAlertWindow::getInstance().hide(); });
}

}  // namespace microblog
