/*
 * Shows a fixed table of two sections and turns its rows into pushed screens or the login page.
 * Each appearance asks for the account's record; the answer comes back by notification to
 * didGetUserInfo, which lets SignedInAccount store the name and then reloads the name's row. The
 * cell reads that name from the user defaults, so the stored value links the two and the screen
 * keeps no copy.
 */
#include "microblog/sina/SettingVC.h"

#include "microblog/sina/AboutViewController.h"
#include "microblog/sina/OAuthWebView.h"
#include "microblog/sina/SignedInAccount.h"
#include "microblog/sina/SinaSession.h"
#include "microblog/sina/User.h"
#include "microblog/sina/WRVHotRepostViewController.h"
#include "microblog/sina/WeiBoMessageManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarItem.h"

namespace microblog {

namespace {

constexpr int kHotCommentType = 2;
constexpr int kHotRepostType = 0;

}  // namespace

// One factory for the whole process, returned by mutable reference: assigning to it changes what
// later taps open.
SettingVC::HotListFactory& SettingVC::hotListFactory() {
    static HotListFactory factory = [](int type) -> std::shared_ptr<platform::ViewController> {
        return WRVHotRepostViewController::initWithType(type);
    };
    return factory;
}

SettingVC::SettingVC(std::string layoutName) : TableViewController(std::move(layoutName)) {
    setTitle(kTitle);
    tabBarItem()->setImage(platform::Image::imageNamed("first"));
}

SettingVC::SettingVC(platform::TableViewStyle style) : TableViewController(style) {}

SettingVC::~SettingVC() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void SettingVC::viewDidLoad() {
    TableViewController::viewDidLoad();
    // Done here and not in the constructor, because shared_from_this needs an owning shared
    // pointer. viewDidUnload takes the observer off again, so a reloaded view does not register
    // twice.
    platform::NotificationCenter::defaultCenter().addObserver(
        std::static_pointer_cast<SettingVC>(shared_from_this()), &SettingVC::didGetUserInfo,
        kMMSinaGotUserInfo);
}

void SettingVC::viewWillAppear(bool animated) {
    TableViewController::viewWillAppear(animated);
    WeiBoMessageManager::getInstance()->getUserInfoWithUserID(SinaSession::storedUserId());
}

void SettingVC::viewDidUnload() {
    platform::NotificationCenter::defaultCenter().removeObserver(this, kMMSinaGotUserInfo);
    TableViewController::viewDidUnload();
}

int SettingVC::numberOfSectionsInTableView(platform::TableView&) {
    return 2;
}

int SettingVC::tableViewNumberOfRowsInSection(platform::TableView&, int section) {
    // These counts, the cell texts and the selection branches all rely on the same row order, so a
    // new row means changing all three.
    return section == 0 ? 2 : 3;
}

std::shared_ptr<platform::TableViewCell> SettingVC::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(kCellIdentifier);
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                         kCellIdentifier);
    // A reused cell keeps its former settings, so the arrow is set each time before the name's row
    // removes it.
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    std::string text;
    if (indexPath.section == 0) {
        text = indexPath.row == 0 ? "今日热门评论" : "今日热门转发";
    } else if (indexPath.row == 0) {
        auto name = platform::UserDefaults::standardUserDefaults()->stringForKey(kSinaUserNameKey);
        // With no name stored yet the row shows the prefix alone.
        text = std::string(kAccountFormat) + name.value_or("");
        cell->setAccessoryType(platform::TableViewCellAccessoryType::None);
    } else {
        text = indexPath.row == 1 ? "更换账号" : AboutViewController::kTitle;
    }
    cell->textLabel()->setText(text);
    return cell;
}

void SettingVC::tableViewDidSelectRowAtIndexPath(platform::TableView&,
                                                 const platform::IndexPath& indexPath) {
    // Row 0 of section 1, the account's name, matches no branch below, so tapping it does nothing.
    if (indexPath.section == 0) {
        // An emptied factory tests false here, which avoids calling an empty std::function.
        if (const HotListFactory& factory = hotListFactory())
            push(factory(indexPath.row == 0 ? kHotCommentType : kHotRepostType));
        return;
    }
    if (indexPath.row == 1) {
        auto alert = std::make_shared<platform::AlertView>(
            "", kChangeAccountMessage, std::static_pointer_cast<SettingVC>(shared_from_this()),
            "取消", std::vector<std::string>{"更换"});
        alert->show();
    } else if (indexPath.row == 2) {
        push(std::make_shared<AboutViewController>(AboutViewController::kLayoutName));
    }
}

void SettingVC::push(std::shared_ptr<platform::ViewController> screen) {
    auto nav = navigationController();
    // Covers a factory that answers null as well as a controller outside a navigation stack.
    if (!screen || !nav)
        return;
    // Set before the push, since the navigation controller consults it while pushing.
    screen->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(std::move(screen), true);
}

// Only presents the login page; nothing stored is cleared here.
void SettingVC::logout() {
    auto login = std::make_shared<platform::NavigationController>(std::make_shared<OAuthWebView>());
    presentModalViewController(login, true);
}

void SettingVC::didGetUserInfo(const platform::Notification& notification) {
    // Only this account's record with a name replaces the stored name.
    if (!SignedInAccount::takeRecord(notification.object.objectAs<User>()))
        return;
    // The name is already stored by now, so a view loaded later reads it when its cell is made.
    if (!isViewLoaded())
        return;
    // Section 1, row 0 is the name's row.
    if (auto table = tableView())
        table->reloadRowsAtIndexPaths({{1, 0}}, platform::TableViewRowAnimation::None);
}

void SettingVC::alertViewClickedButtonAtIndex(platform::AlertView&, int buttonIndex) {
    // Index 0 is the cancel button, so the first further button, "更换", is 1.
    if (buttonIndex == 1)
        logout();
}

}  // namespace microblog
