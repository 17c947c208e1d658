#pragma once
// The latest 30 tweets of the fixed Tencent account (the `tencent_fixed_account_name`
// setting), titled with the fixed company name, in WeiboCell rows; a tapped picture opens the
// viewer on the large picture (the relayed tweet's when it has one). Each pull past the end
// asks for the first page again, which replaces the rows and ends the loading state. The
// status-bar notice shows while a request runs. No control opens this screen. Main thread only.

#include <memory>
#include <string>

#include "core/ui/widgets/ImageBrowserDelegate.h"
#include "microblog/common/PullRefreshTableViewController.h"
#include "microblog/tencent/TweetPictureViewer.h"
#include "platform/foundation/Value.h"
#include "platform/tencent/TCWBError.h"

namespace core {
class SynchronousPictureReader;
}

namespace microblog {

class WeiboCell;

class WeibolistVC final : public PullRefreshTableViewController, public core::ImageBrowserDelegate {
  public:
    static constexpr int kPageSize = 30;
    static constexpr const char* kViewerLoading = "正在载入...";

    WeibolistVC();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void refresh() override;

    void onSuccessLogin();
    void onFailureLogin(const platform::TCWBError& error);
    void successCallBack(const platform::Dictionary& answer);
    void failureCallBack(const platform::TCWBError& error);

    void cellImageDidTaped(WeiboCell& cell, platform::ImagePtr image);
    void browserDidGetOriginImage(const platform::Dictionary& answer) override;

    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;

    const platform::List& listArray() const { return listArray_; }
    const TweetPictureViewer& viewer() const { return viewer_; }

  private:
    void requestTimeline();

    platform::List listArray_;
    TweetPictureViewer viewer_;
    bool isFirstCell_ = true;
    bool shouldShowIndicator_ = true;
    std::shared_ptr<core::SynchronousPictureReader> pictures_;
};

}  // namespace microblog
