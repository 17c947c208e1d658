#pragma once
// A table screen base with the pull-down refresh header at the top (`pullup`) and a load-more
// footer at the bottom (`pulldown`), both on by default; a subclass changes them before the
// view loads and fills `getDataMethod` (refresh) and `getMoreDataMethod` (load more).
//
// The table is plain, (0, 0, screen width, screen height - 30), separator RGB (96, 76, 63). A
// refresh through the header runs `getDataMethod` and is reported done one second later. The
// footer starts a load each time the table decelerates past its end; while it is locked
// (`setFinishStyle`) it shows its text without arrow and spinner and starts nothing. The base's
// table has one section, no rows, 70-point rows. Main thread only; a screen that goes cancels
// its delayed calls.

#include <memory>
#include <optional>
#include <string>

#include "microblog/common/VXKRefreshTableHeaderView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class ActivityIndicatorView;
class Label;
class Layer;
class TableView;
}  // namespace platform

namespace microblog {

class NewPullUpDownVC : public platform::ViewController,
                        public platform::TableViewDataSource,
                        public platform::TableViewDelegate,
                        public VXKRefreshTableHeaderDelegate {
  public:
    static constexpr double kFooterHeight = 80;
    static constexpr double kRowHeight = 70;
    static constexpr double kRefreshDoneSeconds = 1.0;
    static constexpr const char* kMoreText = "上拉更多...";
    static constexpr const char* kLoadingText = "加载中...";

    NewPullUpDownVC();
    ~NewPullUpDownVC() override;

    bool pullup = true;    // the pull-down header
    bool pulldown = true;  // the load-more footer

    void viewDidLoad() override;
    void viewDidUnload() override;

    virtual void createTableHeader();
    void createTableFooter();

    // Hooks.
    virtual void getDataMethod() {}
    virtual void getMoreDataMethod() {}

    void reloadTableViewDataSource();
    void doneLoadingTableViewData();

    // Footer styles.
    void resetState();
    void setFinishStyle(const std::string& text);
    void setDefaultStyle();
    void toHead();

    const std::shared_ptr<platform::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<VXKRefreshTableHeaderView>& refreshHeaderView() const {
        return refreshHeaderView_;
    }
    const std::shared_ptr<platform::Label>& stateLabel() const { return stateLabel_; }
    const std::shared_ptr<platform::Layer>& arrowImage() const { return arrowImage_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& activityView() const {
        return activityView_;
    }
    bool locking() const { return locking_; }
    bool reloading() const { return reloading_; }

    // Scroll events of the table.
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;
    void RefreshScrollViewDidScroll(platform::ScrollView& scrollView);

    // Header owner.
    void vxkRefreshTableHeaderDidTriggerRefresh(VXKRefreshTableHeaderView& header) override;
    bool vxkRefreshTableHeaderDataSourceIsLoading(VXKRefreshTableHeaderView& header) override;
    std::optional<platform::Date> vxkRefreshTableHeaderDataSourceLastUpdated(
        VXKRefreshTableHeaderView& header) override;

    // Table defaults.
    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                            const platform::IndexPath& indexPath) override;

  protected:
    void setMyTableView(std::shared_ptr<platform::TableView> table) {
        myTableView_ = std::move(table);
    }

  private:
    void loadDataBegin();
    void showFooterDecorations(bool shown);

    std::shared_ptr<platform::TableView> myTableView_;
    std::shared_ptr<VXKRefreshTableHeaderView> refreshHeaderView_;
    bool reloading_ = false;
    std::shared_ptr<platform::Label> stateLabel_;
    std::shared_ptr<platform::Layer> arrowImage_;
    std::shared_ptr<platform::ActivityIndicatorView> activityView_;
    bool locking_ = false;
};

}  // namespace microblog
