#pragma once
// The pull-down refresh header: a view right above a table's first row (at (0, -table height,
// table width, table height)) with an arrow, a status text and the time of the last update.
// Its owner feeds it the table's scroll events; a drag that ends at or past kTriggerOffset
// asks the owner to refresh, and the header stays open by kOpenInset until the owner reports
// the refresh done. Main thread only.

#include <memory>
#include <optional>

#include "platform/foundation/Date.h"
#include "platform/ui/View.h"

namespace platform {
class ActivityIndicatorView;
class Label;
class Layer;
class ScrollView;
}  // namespace platform

namespace microblog {

class VXKRefreshTableHeaderView;

// The owner. Only the refresh and the is-loading questions are needed; the last-updated date
// is optional (nothing: the last-update line stays empty).
class VXKRefreshTableHeaderDelegate {
  public:
    virtual ~VXKRefreshTableHeaderDelegate() = default;
    virtual void vxkRefreshTableHeaderDidTriggerRefresh(VXKRefreshTableHeaderView&) {}
    virtual bool vxkRefreshTableHeaderDataSourceIsLoading(VXKRefreshTableHeaderView&) {
        return false;
    }
    virtual std::optional<platform::Date> vxkRefreshTableHeaderDataSourceLastUpdated(
        VXKRefreshTableHeaderView&) {
        return std::nullopt;
    }
};

// The user-defaults key the last-update line is written to.
inline constexpr const char* kVXKLastRefreshKey = "VXKRefreshTableView_LastRefresh";

class VXKRefreshTableHeaderView : public platform::View {
  public:
    enum State { Pulling = 0, Normal = 1, Loading = 2 };

    static constexpr double kTriggerOffset = 65;
    static constexpr double kOpenInset = 60;
    static constexpr const char* kPullingText = "更新...";
    static constexpr const char* kNormalText = "下拉刷新...";
    static constexpr const char* kLoadingText = "加载中...";

    explicit VXKRefreshTableHeaderView(const platform::Rect& frame);

    void setDelegate(std::weak_ptr<VXKRefreshTableHeaderDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    void setState(State state);
    State state() const { return state_; }
    void refreshLastUpdatedDate();

    void vxkRefreshScrollViewDidScroll(platform::ScrollView& scrollView);
    void vxkRefreshScrollViewDidEndDragging(platform::ScrollView& scrollView);
    void vxkRefreshScrollViewDataSourceDidFinishedLoading(platform::ScrollView& scrollView);

    const std::shared_ptr<platform::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<platform::Label>& lastUpdatedLabel() const { return lastUpdatedLabel_; }
    const std::shared_ptr<platform::Layer>& arrowImage() const { return arrowImage_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& activityView() const {
        return activityView_;
    }

  private:
    bool ownerIsLoading();

    std::weak_ptr<VXKRefreshTableHeaderDelegate> delegate_;
    State state_ = Normal;
    std::shared_ptr<platform::Label> lastUpdatedLabel_;
    std::shared_ptr<platform::Label> statusLabel_;
    std::shared_ptr<platform::Layer> arrowImage_;
    std::shared_ptr<platform::ActivityIndicatorView> activityView_;
};

}  // namespace microblog
