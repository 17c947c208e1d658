#pragma once
// The full-screen picture viewer as the Sina screens open it from a picture tap: the viewer
// (made on the first tap and kept) shows the tapped picture at once on the application's main
// window, with the status bar hidden and "正在载入..." in the activity box until the large
// picture is in, and asks the URL data cache for the large picture. The owner is the viewer's
// delegate and hands each answer on to takeOriginImage, which puts the large picture in when
// it is the viewer's own; a ".gif" large picture is played over it, fitted, under tag 9999.
// The viewer holds its delegate weakly, and the owner's going clears it. Main thread only.

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

namespace core {
class ImageBrowser;
class ImageBrowserDelegate;
}  // namespace core

namespace microblog {

class Status;

class SinaPictureViewer final {
  public:
    static constexpr const char* kLoadingText = "正在载入...";

    // The large picture a post row's picture opens: the reposted post's when it has one, else
    // the post's own.
    static std::string largePicture(const Status& post);

    SinaPictureViewer() = default;
    SinaPictureViewer(const SinaPictureViewer&) = delete;
    SinaPictureViewer& operator=(const SinaPictureViewer&) = delete;
    ~SinaPictureViewer();

    // Opens the viewer on `image` (none for a blank one) and asks for `bigImageURL`.
    void open(const platform::ImagePtr& image, const std::string& bigImageURL,
              std::weak_ptr<core::ImageBrowserDelegate> delegate);
    // The large picture of `answer` put into the viewer; null when the answer is not for the
    // viewer's address (or not a picture).
    platform::ImagePtr takeOriginImage(const platform::Dictionary& answer);

    const std::shared_ptr<core::ImageBrowser>& browserView() const { return browserView_; }

  private:
    std::shared_ptr<core::ImageBrowser> browserView_;
    bool shouldShowIndicator_ = true;
};

}  // namespace microblog
