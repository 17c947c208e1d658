#pragma once
// libcurl as the program binds it: on the first call into it (platform/net/detail/CurlLibrary.cpp
// forwards each function the HTTP client calls).

#include "platform/foundation/LazyLibrary.h"

namespace platform::detail {

LazyLibrary& curlLibrary();

}  // namespace platform::detail
