/*
 * Shows one picture full screen and swaps in the large version when its data arrives. One browser
 * view serves successive taps, and shouldShowIndicator_ links open with takeOriginImage, which may
 * run while open is still in progress.
 */
#include "microblog/sina/SinaPictureViewer.h"

#include "core/ui/widgets/ImageBrowser.h"
#include "core/ui/widgets/KVNetDataCacheManager.h"
#include "microblog/common/GifOverlay.h"
#include "microblog/sina/MainWindow.h"
#include "microblog/sina/Status.h"
#include "platform/foundation/Console.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "platform/widgets/ActivityIndicatorBox.h"

namespace microblog {

namespace {

bool isGifAddress(const std::string& url) {
    // The length test keeps size() - 4 from wrapping on short text. The match is case-sensitive
    // and at the very end: "a.gif" matches, "a.gif?x" does not.
    return url.size() >= 4 && url.compare(url.size() - 4, 4, ".gif") == 0;
}

}  // namespace

std::string SinaPictureViewer::largePicture(const Status& post) {
    if (post.retweetedStatus && !post.retweetedStatus->originalPic.empty())
        return post.retweetedStatus->originalPic;
    return post.originalPic;
}

SinaPictureViewer::~SinaPictureViewer() {
    // The view is shared and may outlive this object, so the link to the delegate is cut here.
    if (browserView_)
        browserView_->setTheDelegate({});
}

void SinaPictureViewer::open(const platform::ImagePtr& image, const std::string& bigImageURL,
                             std::weak_ptr<core::ImageBrowserDelegate> delegate) {
    // Must be set before the browser opens: an answer arriving during that call clears it, and
    // setting it later would bring up a loading box that nothing takes away.
    shouldShowIndicator_ = true;
    // A large picture the cache holds already comes in here and takes the box away.
    core::ImageBrowser::open(browserView_, {0, 0, 320, 480}, image, bigImageURL,
                             std::move(delegate));
    if (auto window = mainApplicationWindow()) {
        window->addSubview(browserView_);
        window->makeKeyAndVisible();
    }
    if (shouldShowIndicator_)
        platform::ActivityIndicatorBox::showInView(browserView_, kLoadingText);
    else
        shouldShowIndicator_ = true;
}

platform::ImagePtr SinaPictureViewer::takeOriginImage(const platform::Dictionary& answer) {
    // A late answer for a picture opened earlier carries another address and is dropped, leaving
    // the current picture and its loading box alone.
    if (!browserView_ || answer[core::kKVNetDataCacheURLKey].text() != browserView_->bigImageURL())
        return nullptr;
    platform::ActivityIndicatorBox::hide();
    shouldShowIndicator_ = false;
    const platform::Bytes& data = answer[core::kKVNetDataCacheData].bytes();
    platform::ImagePtr image = platform::Image::imageWithData(data);
    browserView_->imageView()->setImage(image);
    platform::console("big url = " + browserView_->bigImageURL());
    if (image && isGifAddress(browserView_->bigImageURL()))
        overlayGif(*browserView_, data, *image);
    return image;
}

}  // namespace microblog
