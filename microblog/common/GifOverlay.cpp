/*
 * Places a GIF view over a picture viewer's image, scaled to fit and tagged so that the overlay
 * can be found by its tag.
 */
#include "microblog/common/GifOverlay.h"

#include <algorithm>
#include <cmath>

#include "core/ui/widgets/GifView.h"
#include "core/ui/widgets/ImageBrowser.h"
#include "platform/ui/ImageView.h"

namespace microblog {

void overlayGif(core::ImageBrowser& viewer, const platform::Bytes& data,
                const platform::Image& picture) {
    const auto& imageView = viewer.imageView();
    if (!imageView)
        return;
    const platform::Rect bounds = imageView->bounds();
    const platform::Size size = picture.size();
    if (size.width <= 0 || size.height <= 0)
        return;
    // The smaller ratio keeps the whole picture inside. A 200x101 picture in 320x460 bounds gets k
    // = 1.6 and size 320x161.6, with its top at floor(149.2) = 149.
    const double k = std::min(bounds.width() / size.width, bounds.height() / size.height);
    const double w = k * size.width;
    const double h = k * size.height;
    const platform::Rect frame{std::floor((bounds.width() - w) / 2),
                               std::floor((bounds.height() - h) / 2), w, h};
    auto gif = core::GifView::initWithFrame(frame, data);
    gif->setUserInteractionEnabled(false);
    gif->setTag(core::ImageBrowser::kOverlayTag);
    viewer.addSubview(gif);
}

}  // namespace microblog
