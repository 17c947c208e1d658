#pragma once
// A button whose normal-state image or background image is a picture living at a URL, loaded
// through the shared image loader (SharedImageLoader.h). Until the picture arrives, and when
// it cannot be loaded, the button shows its default image (getDefaultImage), which only the
// row and cover sizes of the district screens have.
//
// As with UrlImageView a button has at most one load pending (RemoteImageSlot.h), a new load
// cancels the earlier one, and a button that goes away is never answered. Make buttons with
// std::make_shared. Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "core/ui/widgets/RemoteImageSlot.h"
#include "platform/ui/Button.h"
#include "platform/widgets/RemoteImageReceiver.h"

namespace core {

class UrlImageButton : public platform::Button, public platform::RemoteImageReceiver {
  public:
    UrlImageButton();
    explicit UrlImageButton(const platform::Rect& frame);
    ~UrlImageButton() override;

    using platform::Button::setImage;
    // Stores the flags, puts getDefaultImage into the background (isBackground) or the
    // foreground image of the normal state, then loads the URL the text forms.
    void setImage(bool animated, std::string_view urlText, bool isBackground);
    void setBackgroundImageFromUrl(bool animated, std::string_view urlText);
    void setImageFromUrl(bool animated, std::string_view urlText);
    void setImageWithURL(const std::optional<std::string>& url);
    // Cancels the pending load and, with a URL, asks the loader for it. The placeholder is not
    // shown.
    void setImageWithURL(const std::optional<std::string>& url, platform::ImagePtr placeholder);
    void cancelCurrentImageLoad();

    // "rr_side.png" when the frame's size is exactly 96 x 63, 100 x 66, 160 x 106, 310 x 206
    // or 94 x 70 points; otherwise none.
    platform::ImagePtr getDefaultImage() const;

    int iconIndex() const { return iconIndex_; }
    void setIconIndex(int index) { iconIndex_ = index; }
    bool animated() const { return animated_; }
    bool isBackgroundImage() const { return isBackgroundImage_; }
    bool isScale() const { return isScale_; }
    const std::optional<std::string>& pendingUrl() const { return slot_.pendingUrl(); }

    // Loader answers; a failure leaves the default image.
    void remoteImageDidLoad(const std::string& url, const platform::ImagePtr& image,
                            platform::ImageOrigin origin) override;
    void remoteImageDidFail(const std::string& url, const std::string& reason) override;

  private:
    int iconIndex_ = -1;
    bool isScale_ = false;
    bool animated_ = false;
    bool isBackgroundImage_ = false;
    RemoteImageSlot slot_{*this};
};

}  // namespace core
