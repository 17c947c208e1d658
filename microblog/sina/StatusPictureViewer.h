#pragma once
// The full-screen viewer of a post row's picture, as the timelines open it: a tapped thumbnail
// shows at once in a 320x480 viewer on the application's main window (the status bar hidden),
// the large picture (the reposted post's when it has one, else the post's own) is loaded, and
// the activity box shows "正在载入..." until it arrives. A ".gif" large picture plays over the
// fitted image (tag 9999). One viewer is made on the first tap and kept. Main thread only.

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

namespace core {
class ImageBrowser;
class ImageBrowserDelegate;
}  // namespace core

namespace microblog {

class Status;

class StatusPictureViewer {
  public:
    static constexpr const char* kLoadingText = "正在载入...";

    StatusPictureViewer() = default;
    ~StatusPictureViewer();
    StatusPictureViewer(const StatusPictureViewer&) = delete;
    StatusPictureViewer& operator=(const StatusPictureViewer&) = delete;

    // The large picture's address for `post`.
    static std::string largePicture(const Status& post);

    // Shows `thumbnail` and loads the large picture of `post`; the viewer's answers go to
    // `delegate`, which hands them to didGetOriginImage().
    void open(const Status& post, const platform::ImagePtr& thumbnail,
              std::weak_ptr<core::ImageBrowserDelegate> delegate);
    // The cache's answer while the viewer shows: only the large picture's is taken.
    void didGetOriginImage(const platform::Dictionary& answer);

    const std::shared_ptr<core::ImageBrowser>& browserView() const { return browserView_; }

  private:
    std::shared_ptr<core::ImageBrowser> browserView_;
    bool shouldShowIndicator_ = true;
};

}  // namespace microblog
