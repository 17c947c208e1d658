#pragma once
// The latest 30 tweets of one Tencent account, through the client library's engine: logging in
// first when the engine holds no token. Each tweet is a WeiboCell; a row opens the tweet's
// detail, a cell's 评论 opens the reply screen. The first page is asked for once, at load or
// after the login; a pull past the end brings no more. Failures show an alert titled with the
// error's domain and its code as the message. An empty account id asks for nothing. Main
// thread only.

#include <memory>
#include <string>

#include "microblog/common/PullRefreshTableViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/tencent/TCWBError.h"

namespace core {
class SynchronousPictureReader;
}

namespace microblog {

class TCWeiboVC final : public PullRefreshTableViewController {
  public:
    static constexpr int kPageSize = 30;

    TCWeiboVC(std::string title, std::string accountId);
    ~TCWeiboVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void onSuccessLogin();
    void onFailureLogin(const platform::TCWBError& error);
    void successCallBack(const platform::Dictionary& answer);
    void failureCallBack(const platform::TCWBError& error);
    void commentTC(const platform::Notification& notification);

    static double heightForString(const std::string& text, double fontSize, double width);
    // The alert of a failed login or timeline.
    static void showFailure(const platform::TCWBError& error);

    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    const platform::List& listArray() const { return listArray_; }
    const std::string& nickName() const { return nickName_; }
    const std::string& idString() const { return idString_; }

  private:
    void requestTimeline();

    platform::List listArray_;
    std::string nickName_;
    std::string idString_;
    std::shared_ptr<core::SynchronousPictureReader> pictures_;
};

}  // namespace microblog
