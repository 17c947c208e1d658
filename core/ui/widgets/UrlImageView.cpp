#include "core/ui/widgets/UrlImageView.h"

#include <memory>

#include "core/ui/kit/ImageScale.h"
#include "core/ui/widgets/SharedImageLoader.h"
#include "core/ui/kit/UrlAdditions.h"

namespace core {

UrlImageView::UrlImageView() : UrlImageView(platform::Rect{}) {}

UrlImageView::UrlImageView(const platform::Rect& frame) : platform::ImageView(frame) {
    setBackgroundColor(platform::Color::whiteColor());
}

UrlImageView::~UrlImageView() {
    if (pendingUrl_)
        sharedImageLoader().cancelLoads(this);
}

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
    setImage(std::move(placeholder));
    animated_ = false;
    if (!url || url->empty())
        return;
    auto self = std::dynamic_pointer_cast<UrlImageView>(weak_from_this().lock());
    if (!self)
        return;
    pendingUrl_ = *url;
    // A picture in the loader's memory (or a URL it gives up on at once) is answered inside.
    sharedImageLoader().loadImage(*url, self);
}

void UrlImageView::cancelCurrentImageLoad() {
    if (!pendingUrl_)
        return;
    pendingUrl_.reset();
    sharedImageLoader().cancelLoads(this);
}

void UrlImageView::scaleToSize(platform::Size size) {
    isScale_ = true;
    scaleSize_ = size;
    if (image())
        setImage(core::scaleToSize(image(), size));
}

void UrlImageView::remoteImageDidLoad(const std::string& url, const platform::ImagePtr& image,
                                      platform::ImageOrigin origin) {
    if (!pendingUrl_ || *pendingUrl_ != url)
        return;
    pendingUrl_.reset();
    if (!platform::isFromCache(origin))
        animated_ = true;
    auto self = weak_from_this().lock();
    setAlpha(0);
    if (self)
        platform::View::transition(self, 0, platform::AnimationOptions::None,
                                   [this] { setAlpha(1); });
    else
        setAlpha(1);
    // Labelled with its address for view-tree dumps.
    setImage(image && image->sourceName().empty() ? image->withSourceName(url) : image);
}

void UrlImageView::remoteImageDidFail(const std::string& url, const std::string& /*reason*/) {
    // The placeholder stays.
    if (pendingUrl_ && *pendingUrl_ == url)
        pendingUrl_.reset();
}

}  // namespace core
