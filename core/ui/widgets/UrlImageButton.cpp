/*
 * Puts a default image into the button's foreground or background, asks the slot to load the
 * picture, and puts the arriving picture in the same place. That place is stored by the setImage
 * that takes a URL text and read again when the answer comes. A load started through
 * setImageWithURL alone therefore goes where the last such call pointed, or to the foreground if
 * there was none.
 */
#include "core/ui/widgets/UrlImageButton.h"

#include <array>
#include <memory>

#include "core/ui/kit/UrlAdditions.h"

namespace core {

UrlImageButton::UrlImageButton() : UrlImageButton(platform::Rect{}) {}

UrlImageButton::UrlImageButton(const platform::Rect& frame) : platform::Button(frame) {}

UrlImageButton::~UrlImageButton() = default;

void UrlImageButton::setImage(bool animated, std::string_view urlText, bool isBackground) {
    animated_ = animated;
    isBackgroundImage_ = isBackground;
    // getDefaultImage looks at the frame as it is now and may give null, so the frame has to be
    // set before this call for a default image to appear.
    if (isBackgroundImage_)
        setBackgroundImage(getDefaultImage(), platform::ControlState::Normal);
    else
        setImage(getDefaultImage(), platform::ControlState::Normal);
    std::optional<std::string> url = urlWithString(urlText);
    setImageWithURL(url);
}

void UrlImageButton::setBackgroundImageFromUrl(bool animated, std::string_view urlText) {
    setImage(animated, urlText, true);
}

void UrlImageButton::setImageFromUrl(bool animated, std::string_view urlText) {
    setImage(animated, urlText, false);
}

void UrlImageButton::setImageWithURL(const std::optional<std::string>& url) {
    setImageWithURL(url, nullptr);
}

void UrlImageButton::setImageWithURL(const std::optional<std::string>& url,
                                     platform::ImagePtr /*placeholder*/) {
    // On a button that no shared_ptr owns, lock() gives null instead of throwing, and the slot
    // gets a null receiver.
    slot_.load(url, std::dynamic_pointer_cast<UrlImageButton>(weak_from_this().lock()));
}

void UrlImageButton::cancelCurrentImageLoad() {
    slot_.cancel();
}

platform::ImagePtr UrlImageButton::getDefaultImage() const {
    static constexpr std::array<platform::Size, 5> kSizes = {
        platform::Size{96, 63}, platform::Size{100, 66}, platform::Size{160, 106},
        platform::Size{310, 206}, platform::Size{94, 70}};
    platform::Size size = frame().size;
    // Both sides must match: 100 x 66 finds the picture, 100 x 67 gives null.
    for (const auto& s : kSizes)
        if (s == size)
            return platform::Image::imageNamed("rr_side.png");
    return nullptr;
}

void UrlImageButton::remoteImageDidLoad(const std::string& url, const platform::ImagePtr& image,
                                        platform::ImageOrigin /*origin*/) {
    // An answer the slot refuses must not touch the images, which may belong to a later load.
    if (!slot_.takeAnswer(url))
        return;
    platform::ImagePtr shown = RemoteImageSlot::labelled(image, url);
    if (isBackgroundImage_)
        setBackgroundImage(shown, platform::ControlState::Normal);
    else
        setImage(shown, platform::ControlState::Normal);
}

void UrlImageButton::remoteImageDidFail(const std::string& url, const std::string& /*reason*/) {
    slot_.takeAnswer(url);
}

}  // namespace core
