#pragma once
// The application's one Tencent engine as the Tencent screens reach it: the app hands over the
// engine it made at launch; until then (and in a run without it) there is none.

#include <memory>

namespace platform {
class TCWBEngine;
}

namespace microblog {

std::shared_ptr<platform::TCWBEngine> weiboEngine();
void setWeiboEngine(std::shared_ptr<platform::TCWBEngine> engine);

}  // namespace microblog
