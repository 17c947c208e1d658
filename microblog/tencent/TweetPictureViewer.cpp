/*
 * Opens a kept browser view on a small picture and replaces that picture when the cache answers
 * for the same address.
 */
#include "microblog/tencent/TweetPictureViewer.h"

#include "core/ui/widgets/ImageBrowser.h"
#include "microblog/common/GifOverlay.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace microblog {

void TweetPictureViewer::open(platform::ImagePtr shown, std::string bigImageURL,
                              std::weak_ptr<core::ImageBrowserDelegate> delegate) {
    core::ImageBrowser::open(browserView_, platform::Screen::main().bounds(), std::move(shown),
                             std::move(bigImageURL), std::move(delegate));
    browserView_->showOnTagZeroWindows();
}

void TweetPictureViewer::originImage(const platform::Dictionary& answer) {
    if (!browserView_)
        return;
    const platform::Value& url = answer["KVNetDataCacheURLKey"];
    const platform::Value& data = answer["KVNetDataCacheData"];
    const std::string& big = browserView_->bigImageURL();
    // An answer for an address opened earlier is dropped here, so it cannot replace the picture
    // now on show.
    if (!url.isText() || url.text() != big || !data.isBytes())
        return;
    // Bytes that give no picture leave the small one in place, since both the swap and the overlay
    // need a decoded picture.
    platform::ImagePtr picture = platform::Image::imageWithData(data.bytes());
    const auto& imageView = browserView_->imageView();
    if (picture && imageView)
        imageView->setImage(picture);
    if (!picture || !imageView || big.size() < 4 || big.substr(big.size() - 4) != ".gif")
        return;
    overlayGif(*browserView_, data.bytes(), *picture);
}

}  // namespace microblog
