#pragma once
// Hands the launch's Tencent engine to the Tencent screens and makes the directories' Tencent
// rows open the account timeline.

#include <memory>

namespace platform {
class TCWBEngine;
}

namespace app {

void installTencentScreens(std::shared_ptr<platform::TCWBEngine> engine);

}  // namespace app
