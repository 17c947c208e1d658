#pragma once
// The home-timeline table base of the Sina sample screens (the home timeline, the hot lists):
// its busy sign is the status-bar notice "正在载入，请稍后..." and it writes nothing to the console
// (HomeTimelineBase). Its table is the controller's own. Main thread only.

#include <memory>
#include <string>

#include "microblog/sina/HomeTimelineBase.h"

namespace microblog {

class StatusViewContrillerBase : public HomeTimelineBase {
  public:
    std::shared_ptr<platform::TableView> table() { return tableView(); }

  protected:
    explicit StatusViewContrillerBase(std::string layoutName = {})
        : HomeTimelineBase({BusySign::StatusBarNotice, false}, std::move(layoutName)) {}
};

}  // namespace microblog
