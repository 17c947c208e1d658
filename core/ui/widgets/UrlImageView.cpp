/*
 * Shows a placeholder, has the slot load the picture for a URL, and swaps the picture in when the
 * loader answers. All loads pass through the setImageWithURL that takes a placeholder, which
 * cancels, resets and then loads in that order.
 */
#include "core/ui/widgets/UrlImageView.h"

#include <memory>

#include "core/ui/kit/ImageScale.h"
#include "core/ui/kit/UrlAdditions.h"

namespace core {

UrlImageView::UrlImageView() : UrlImageView(platform::Rect{}) {}

UrlImageView::UrlImageView(const platform::Rect& frame) : platform::ImageView(frame) {
    setBackgroundColor(platform::Color::whiteColor());
}

UrlImageView::~UrlImageView() = default;

platform::ImagePtr UrlImageView::getDefaultImage() {
    return platform::Image::imageNamed("background.jpg");
}

void UrlImageView::setImageFromUrl(bool /*animated*/, std::string_view urlText) {
    animated_ = false;
    std::optional<std::string> url = urlWithString(urlText);
    setImageWithURL(url, getDefaultImage());
}

void UrlImageView::setImageWithURL(const std::optional<std::string>& url) {
    setImageWithURL(url, nullptr);
}

void UrlImageView::setImageWithURL(const std::optional<std::string>& url,
                                   platform::ImagePtr placeholder) {
    cancelCurrentImageLoad();
    // The placeholder and the flag are set before the load because a picture held in memory is
    // answered inside load; set afterwards, the placeholder would cover it.
    setImage(std::move(placeholder));
    animated_ = false;
    slot_.load(url, std::dynamic_pointer_cast<UrlImageView>(weak_from_this().lock()));
}

void UrlImageView::cancelCurrentImageLoad() {
    slot_.cancel();
}

void UrlImageView::scaleToSize(platform::Size size) {
    isScale_ = true;
    scaleSize_ = size;
    // Only the picture shown now is redrawn; remoteImageDidLoad does not read scaleSize_, so call
    // this again after a new picture arrives.
    if (image())
        setImage(core::scaleToSize(image(), size));
}

void UrlImageView::remoteImageDidLoad(const std::string& url, const platform::ImagePtr& image,
                                      platform::ImageOrigin origin) {
    if (!slot_.takeAnswer(url))
        return;
    // The flag was cleared when the load began, so a cached picture leaves it false.
    if (!platform::isFromCache(origin))
        animated_ = true;
    auto self = weak_from_this().lock();
    // Alpha goes to 0 and each branch brings it back to 1; the second serves a view without a
    // shared owner, which has no pointer to give the transition.
    setAlpha(0);
    if (self)
        platform::View::transition(self, 0, platform::AnimationOptions::None,
                                   [this] { setAlpha(1); });
    else
        setAlpha(1);
    setImage(RemoteImageSlot::labelled(image, url));
}

void UrlImageView::remoteImageDidFail(const std::string& url, const std::string& /*reason*/) {
    // The placeholder stays.
    slot_.takeAnswer(url);
}

}  // namespace core
