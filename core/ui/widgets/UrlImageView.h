#pragma once
// An image view that shows a picture living at a URL: a placeholder at once, then the picture
// when the shared image loader delivers it (SharedImageLoader.h).
//
// A view has at most one load pending (RemoteImageSlot.h): every new load cancels the view's
// earlier one first, so a row view that is given a new URL never shows an older picture that
// arrives late. A load that fails leaves the placeholder. The view cancels its load when it
// goes, so the loader never answers a view that has gone. Make views with std::make_shared: a view
// that is not shared-owned cannot receive answers and keeps its placeholder. Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "core/ui/widgets/RemoteImageSlot.h"
#include "platform/ui/ImageView.h"
#include "platform/widgets/RemoteImageReceiver.h"

namespace core {

class UrlImageView : public platform::ImageView, public platform::RemoteImageReceiver {
  public:
    UrlImageView();  // an empty frame; most callers set the frame afterwards
    explicit UrlImageView(const platform::Rect& frame);
    ~UrlImageView() override;

    // The resource image "background.jpg".
    static platform::ImagePtr getDefaultImage();

    // Loads the URL the text forms with getDefaultImage as placeholder; the flag is not used.
    void setImageFromUrl(bool animated, std::string_view urlText);
    // No placeholder: the picture is cleared until the new one arrives.
    void setImageWithURL(const std::optional<std::string>& url);
    // Cancels the pending load, shows the placeholder (null clears the picture) and, with a
    // URL, asks the loader for it. A picture the loader holds in memory shows before this
    // returns.
    void setImageWithURL(const std::optional<std::string>& url, platform::ImagePtr placeholder);
    void cancelCurrentImageLoad();

    // Replaces the shown picture by the picture redrawn at `size` (stretched).
    void scaleToSize(platform::Size size);
    platform::Size scaleSize() const { return scaleSize_; }
    bool isScale() const { return isScale_; }

    int iconIndex() const { return iconIndex_; }
    void setIconIndex(int index) { iconIndex_ = index; }
    // Whether the last picture had to be downloaded rather than taken from a cache.
    bool animated() const { return animated_; }
    void setAnimated(bool animated) { animated_ = animated; }

    // The URL of the load pending now, if any.
    const std::optional<std::string>& pendingUrl() const { return slot_.pendingUrl(); }

    // Loader answers.
    void remoteImageDidLoad(const std::string& url, const platform::ImagePtr& image,
                            platform::ImageOrigin origin) override;
    void remoteImageDidFail(const std::string& url, const std::string& reason) override;

  private:
    int iconIndex_ = -1;
    platform::Size scaleSize_;
    bool isScale_ = false;
    bool animated_ = false;
    RemoteImageSlot slot_{*this};
};

}  // namespace core
