#pragma once
// What the picture viewer tells its delegate. Main thread only.

#include "platform/foundation/Value.h"

namespace core {

class ImageBrowserDelegate {
  public:
    virtual ~ImageBrowserDelegate() = default;
    // The URL data cache's answer while the viewer shows (every answer, also for other URLs):
    // "KVNetDataCacheURLKey", "KVNetDataCacheData" and possibly "KVNetDataCacheIndex". A
    // delegate that does not override it leaves the picture shown as it is.
    virtual void browserDidGetOriginImage(const platform::Dictionary& /*answer*/) {}
};

}  // namespace core
