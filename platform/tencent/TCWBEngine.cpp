#include "platform/tencent/TCWBEngine.h"

#include <utility>

namespace platform {

TCWBEngine::TCWBEngine(std::string appKey, std::string appSecret, std::string redirectUri)
    : appKey_(std::move(appKey)),
      appSecret_(std::move(appSecret)),
      redirectUri_(std::move(redirectUri)) {}

}  // namespace platform
