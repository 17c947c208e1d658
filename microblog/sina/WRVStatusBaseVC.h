#pragma once
// The home-timeline table base whose busy sign is the activity box "正在载入..." over the
// screen, and which writes rows past the end of its list to the console (HomeTimelineBase).
// Nothing creates it and nothing derives from it. Main thread only.

#include <string>

#include "microblog/sina/HomeTimelineBase.h"

namespace microblog {

class WRVStatusBaseVC final : public HomeTimelineBase {
  public:
    explicit WRVStatusBaseVC(std::string layoutName = {})
        : HomeTimelineBase({BusySign::ActivityBox, true}, std::move(layoutName)) {}
};

}  // namespace microblog
