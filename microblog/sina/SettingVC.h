#pragma once
// The Sina client's settings table: section 0 the two hot lists (今日热门评论, 今日热门转发),
// section 1 the signed-in account's name ("SinaUserName"), 更换账号 (after a confirmation, the
// login page, which signs out) and 关于. Each appearance asks for the account's record
// ("SinaUserID"); a record of that account with a name updates the stored name and its row. A
// record of another account, or without an id or a name, changes nothing. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/TableViewController.h"

namespace microblog {

class SettingVC final : public platform::TableViewController, public platform::AlertViewDelegate {
  public:
    static constexpr const char* kTitle = "更多...";
    static constexpr const char* kCellIdentifier = "Cell";
    static constexpr const char* kAccountFormat = "当前登陆账号：";
    static constexpr const char* kChangeAccountMessage = "确定要更换账号吗？";

    // The hot list of a type (2 most commented, 0 most reposted): WRVHotRepostViewController
    // unless replaced; without one, choosing a hot list row opens nothing.
    using HotListFactory = std::function<std::shared_ptr<platform::ViewController>(int type)>;
    static HotListFactory& hotListFactory();

    // As made from a layout (none: a plain table): the title "更多..." and the tab bar image
    // "first".
    explicit SettingVC(std::string layoutName = {});
    // A plain table controller of the style.
    explicit SettingVC(platform::TableViewStyle style);
    ~SettingVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    void logout();
    void didGetUserInfo(const platform::Notification& notification);
    void alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) override;

  private:
    void push(std::shared_ptr<platform::ViewController> screen);
};

}  // namespace microblog
