#include "core/ui/widgets/UrlImageButton.h"

#include <array>
#include <memory>

#include "core/ui/widgets/SharedImageLoader.h"
#include "core/ui/kit/UrlAdditions.h"

namespace core {

UrlImageButton::UrlImageButton() : UrlImageButton(platform::Rect{}) {}

UrlImageButton::UrlImageButton(const platform::Rect& frame) : platform::Button(frame) {}

UrlImageButton::~UrlImageButton() {
    if (pendingUrl_)
        sharedImageLoader().cancelLoads(this);
}

void UrlImageButton::setImage(bool animated, std::string_view urlText, bool isBackground) {
    animated_ = animated;
    isBackgroundImage_ = isBackground;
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
    cancelCurrentImageLoad();
    if (!url || url->empty())
        return;
    auto self = std::dynamic_pointer_cast<UrlImageButton>(weak_from_this().lock());
    if (!self)
        return;
    pendingUrl_ = *url;
    sharedImageLoader().loadImage(*url, self);
}

void UrlImageButton::cancelCurrentImageLoad() {
    if (!pendingUrl_)
        return;
    pendingUrl_.reset();
    sharedImageLoader().cancelLoads(this);
}

platform::ImagePtr UrlImageButton::getDefaultImage() const {
    static constexpr std::array<platform::Size, 5> kSizes = {
        platform::Size{96, 63}, platform::Size{100, 66}, platform::Size{160, 106},
        platform::Size{310, 206}, platform::Size{94, 70}};
    platform::Size size = frame().size;
    for (const auto& s : kSizes)
        if (s == size)
            return platform::Image::imageNamed("rr_side.png");
    return nullptr;
}

void UrlImageButton::remoteImageDidLoad(const std::string& url, const platform::ImagePtr& image,
                                        platform::ImageOrigin /*origin*/) {
    if (!pendingUrl_ || *pendingUrl_ != url)
        return;
    pendingUrl_.reset();
    // Labelled with its address for view-tree dumps.
    platform::ImagePtr shown =
        image && image->sourceName().empty() ? image->withSourceName(url) : image;
    if (isBackgroundImage_)
        setBackgroundImage(shown, platform::ControlState::Normal);
    else
        setImage(shown, platform::ControlState::Normal);
}

void UrlImageButton::remoteImageDidFail(const std::string& url, const std::string& /*reason*/) {
    if (pendingUrl_ && *pendingUrl_ == url)
        pendingUrl_.reset();
}

}  // namespace core
