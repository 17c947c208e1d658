#pragma once
// The picture viewer's zooming scroll view: a scroll view with a double-tap flag and the point
// last touched, which nothing sets, and postTapNotif, which posts "tapClicked" (the viewer
// closes on it) unless the flag is set; nothing calls it. Main thread only.

#include <atomic>

#include "platform/ui/ScrollView.h"

namespace core {

inline constexpr const char* kTapClickedNotification = "tapClicked";

class CustomScrollView : public platform::ScrollView {
  public:
    using platform::ScrollView::ScrollView;

    bool doubelClicked() const { return doubelClicked_.load(); }
    void setDoubelClicked(bool clicked) { doubelClicked_.store(clicked); }
    platform::Point touchedPoint() const { return touchedPoint_; }
    void setTouchedPoint(platform::Point point) { touchedPoint_ = point; }

    // Posts "tapClicked" with this scroll view as object, unless doubelClicked.
    void postTapNotif();

  private:
    std::atomic<bool> doubelClicked_{false};
    platform::Point touchedPoint_;
};

}  // namespace core
