#pragma once
// The table screen base of the microblog timelines: a load-more footer under the table.
//
// The user pulls the list up past its last row; the 70-point footer with an arrow and a status
// text shows how far ("上拉可以刷新..." while less than the footer is uncovered, "松开即可刷新..."
// past it). Releasing once the footer is fully uncovered starts loading: the footer stays in
// view with "加载中..." and its spinner, and refresh() runs. A subclass fetches more rows there
// and calls stopLoading() when they are in; the base's own refresh() ends the load after two
// seconds. The pull distance for content offset y, content height H and frame height h is
// p = y + 70 - (H - h): 0 when the table rests at its end with the footer hidden.
//
// The screen is its table's data source and delegate, so it hears the table's drags. The
// delayed end of the base's refresh() is dropped when the screen goes. Main thread only.

#include <memory>
#include <string>

#include "platform/ui/TableViewController.h"

namespace platform {
class ActivityIndicatorView;
class ImageView;
class Label;
class ScrollView;
class View;
}  // namespace platform

namespace microblog {

class PullRefreshTableViewController : public platform::TableViewController {
  public:
    static constexpr double kFooterHeight = 70;
    static constexpr double kLoadingAnimationSeconds = 0.3;
    static constexpr double kDefaultRefreshSeconds = 2.0;
    static constexpr const char* kInitialLastUpdated = "最后更新:今天10：30";

    PullRefreshTableViewController();
    explicit PullRefreshTableViewController(platform::TableViewStyle style);
    explicit PullRefreshTableViewController(std::string layoutName);
    ~PullRefreshTableViewController() override;

    void viewDidLoad() override;

    void addPullToRefreshFooter();
    void startLoading();
    // The hook for subclasses: fetch more rows, then stopLoading(). The base ends the load
    // after two seconds.
    virtual void refresh();
    void stopLoading();
    void stopLoadingComplete();

    // The pull distance of `scrollView` (see above).
    static double pullDistance(const platform::ScrollView& scrollView);

    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

    const std::shared_ptr<platform::View>& refreshFooterView() const { return refreshFooterView_; }
    const std::shared_ptr<platform::Label>& refreshLabel() const { return refreshLabel_; }
    const std::shared_ptr<platform::Label>& lastUpdatedLabel() const { return lastUpdatedLabel_; }
    const std::shared_ptr<platform::ImageView>& refreshArrow() const { return refreshArrow_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& refreshSpinner() const {
        return refreshSpinner_;
    }
    bool isDragging() const { return isDragging_; }
    bool isLoading() const { return isLoading_; }
    const std::string& textPull() const { return textPull_; }
    const std::string& textRelease() const { return textRelease_; }
    const std::string& textLoading() const { return textLoading_; }

  protected:
    // The table the footer belongs to (the screen's table).
    virtual std::shared_ptr<platform::TableView> pullTable();

  private:
    void setupStrings();
    void setBottomInset(double bottom);

    std::shared_ptr<platform::View> refreshFooterView_;
    std::shared_ptr<platform::Label> refreshLabel_;
    std::shared_ptr<platform::Label> lastUpdatedLabel_;
    std::shared_ptr<platform::ImageView> refreshArrow_;
    std::shared_ptr<platform::ActivityIndicatorView> refreshSpinner_;
    bool isDragging_ = false;
    bool isLoading_ = false;
    std::string textPull_;
    std::string textRelease_;
    std::string textLoading_;
};

}  // namespace microblog
