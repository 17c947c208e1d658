#pragma once
// What the image loader answers its receivers (image views and buttons that show a remote
// picture). Each load is answered once, on the main thread: with the picture, or with a failure.

#include <string>

#include "platform/ui/Image.h"

namespace platform {

// Where an answered picture came from.
enum class ImageOrigin { MemoryCache, DiskCache, Download };

inline bool isFromCache(ImageOrigin origin) {
    return origin != ImageOrigin::Download;
}

class RemoteImageReceiver {
  public:
    virtual ~RemoteImageReceiver() = default;
    virtual void remoteImageDidLoad(const std::string& url, const ImagePtr& image,
                                    ImageOrigin origin) = 0;
    // `reason` is one line for the console; the base ignores the failure.
    virtual void remoteImageDidFail(const std::string& /*url*/, const std::string& /*reason*/) {}
};

}  // namespace platform
