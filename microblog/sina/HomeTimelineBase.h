#pragma once
// The one body of the two home-timeline table bases, WRVStatusBaseVC and
// StatusViewContrillerBase: posts of the signed-in account's home timeline in post rows, a
// pull-down refresh header above the first row and the pull-up footer under the last. Both pulls
// ask for the timeline again (requestTimeline()) and show the busy sign; a subclass hears the
// answer and hands its list to takeTimeline().
//
// Rows ask the URL data cache for their author's avatar and for the picture they show, by row
// index; an answer is kept only for a row of the list whose address it is. A row tap opens the
// post's detail (WRVDetailStatusVC, not from an account's timeline), a picture tap the full-screen
// viewer on the large picture. Scroll events with a content offset y below 200 go to the header,
// the others to the footer. A failure of the screen's own timeline request ends both loading states
// and hides the busy sign. A login finished elsewhere ("didGetTokenInWebView") sets shouldLoad.
//
// The twins differ only in Twin: the busy sign (the activity box "正在载入..." over the screen,
// or the status-bar notice "正在载入，请稍后...") and whether rows past the end are written to
// the console. Observers, the header, the cells and the viewer hold the screen weakly: a screen
// that has gone is never called back. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "microblog/common/VXKRefreshTableHeaderView.h"
#include "microblog/sina/StatusListViewController.h"

namespace platform {
struct Notification;
}

namespace microblog {

class Status;

class HomeTimelineBase : public StatusListViewController, public VXKRefreshTableHeaderDelegate {
  public:
    enum class BusySign { ActivityBox, StatusBarNotice };
    struct Twin {
        BusySign busySign;
        // Whether the table on loading and rows at or past the number of posts are written to
        // the console.
        bool writesConsoleLines;
    };

    static constexpr const char* kTitle = "主页";
    static constexpr const char* kActivityText = "正在载入...";
    static constexpr const char* kNewCellLine = "statuss cell new";
    // Scroll events below this content offset go to the pull-down header.
    static constexpr double kHeaderScrollLimit = 200;
    // The table grows by the footer's height, which its bottom inset hides.
    static constexpr double kTableGrowth = 70;

    ~HomeTimelineBase() override;

    void viewDidLoad() override;
    void viewDidUnload() override;

    // The pull-up hook: the timeline asked again.
    void refresh() override;

    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

    // --- the pull-down header ----------------------------------------------------------
    void vxkRefreshTableHeaderDidTriggerRefresh(VXKRefreshTableHeaderView& header) override;
    bool vxkRefreshTableHeaderDataSourceIsLoading(VXKRefreshTableHeaderView& header) override;
    std::optional<platform::Date> vxkRefreshTableHeaderDataSourceLastUpdated(
        VXKRefreshTableHeaderView& header) override;
    void reloadTableViewDataSource();
    void doneLoadingTableViewData();

    // --- what the screen hears ---------------------------------------------------------
    void loginSucceed();
    void getAvatar(const platform::Notification& notification);
    void mmRequestFailed(const platform::Notification& notification);

    // Asks for every row's avatar and picture (after a new list).
    void getImages();

    // The height of a row showing `status`.
    static double rowHeight(const Status& status);

    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    const Twin& twin() const { return twin_; }
    // The posts shown (a subclass's answer sets them through takeTimeline()).
    void setStatuesArr(std::vector<std::shared_ptr<Status>> posts) {
        statuesArr_ = std::move(posts);
    }
    const std::map<int, platform::Value>& headDictionary() const { return pictures_.avatars(); }
    const std::shared_ptr<VXKRefreshTableHeaderView>& refreshHeaderView() const {
        return refreshHeaderView_;
    }
    bool isReloading() const { return reloading_; }
    bool shouldLoad() const { return shouldLoad_; }
    void setShouldLoad(bool shouldLoad) { shouldLoad_ = shouldLoad; }

  protected:
    HomeTimelineBase(Twin twin, std::string layoutName);

    // What both pulls ask for: the home timeline, every number left out. Answers whether
    // something was asked (nothing: the loading states end at once).
    virtual bool requestTimeline();
    // Whether a failure is one of this screen's timeline requests, by the request's
    // "requestType" (the home timeline here); the failure then ends the loading states.
    virtual bool takesFailure(const platform::Dictionary& request);

    // A timeline answer: both loading states end, `list` (of posts) replaces the rows, the busy
    // sign hides and every row's pictures are asked for anew.
    void takeTimeline(const platform::Value& list);
    // Ends the footer's and the header's loading states.
    void endLoading();
    void showBusySign();
    void hideBusySign();
    void setUpRefreshView();

    double statusRowHeight(const Status& status) const override { return rowHeight(status); }
    bool isRow(int row, const char* what) const override;

  private:
    void observe();

    Twin twin_;
    std::shared_ptr<VXKRefreshTableHeaderView> refreshHeaderView_;
    bool shouldLoad_ = false;
    bool isFirstCell_ = true;
    bool reloading_ = false;
};

}  // namespace microblog
