#pragma once
// The full-screen picture viewer as the Tencent screens open it: made on first use and kept,
// showing the small picture at once and asking for the large one ("/460"); the URL data
// cache's answer for that address replaces the picture, and a GIF plays over it (fitted by
// aspect into the picture view, centred, offsets rounded down, tag 9999). The viewer goes onto
// every application window of tag 0, with the status bar hidden. Main thread only.

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

namespace core {
class ImageBrowser;
class ImageBrowserDelegate;
}  // namespace core

namespace microblog {

class TweetPictureViewer {
  public:
    // Opens the viewer on `shown` and asks for `bigImageURL`; `delegate` hears the cache.
    void open(platform::ImagePtr shown, std::string bigImageURL,
              std::weak_ptr<core::ImageBrowserDelegate> delegate);
    // The cache's answer: the large picture when it is the one asked for.
    void originImage(const platform::Dictionary& answer);

    const std::shared_ptr<core::ImageBrowser>& browserView() const { return browserView_; }

  private:
    std::shared_ptr<core::ImageBrowser> browserView_;
};

}  // namespace microblog
