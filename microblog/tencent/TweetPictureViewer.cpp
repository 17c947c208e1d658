#include "microblog/tencent/TweetPictureViewer.h"

#include "core/ui/widgets/ImageBrowser.h"
#include "microblog/common/GifOverlay.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace microblog {

void TweetPictureViewer::open(platform::ImagePtr shown, std::string bigImageURL,
                              std::weak_ptr<core::ImageBrowserDelegate> delegate) {
    if (!browserView_) {
        browserView_ = core::ImageBrowser::initWithFrame(platform::Screen::main().bounds());
        browserView_->setUp();
    }
    browserView_->setImage(std::move(shown));
    browserView_->setTheDelegate(std::move(delegate));
    browserView_->setBigImageURL(std::move(bigImageURL));
    browserView_->loadImage();
    auto& application = platform::Application::shared();
    application.setStatusBarHidden(true);
    for (const auto& window : application.windows()) {
        if (window->tag() != 0)
            continue;
        window->addSubview(browserView_);
        window->makeKeyAndVisible();
    }
}

void TweetPictureViewer::originImage(const platform::Dictionary& answer) {
    if (!browserView_)
        return;
    const platform::Value& url = answer["KVNetDataCacheURLKey"];
    const platform::Value& data = answer["KVNetDataCacheData"];
    const std::string& big = browserView_->bigImageURL();
    if (!url.isText() || url.text() != big || !data.isBytes())
        return;
    platform::ImagePtr picture = platform::Image::imageWithData(data.bytes());
    const auto& imageView = browserView_->imageView();
    if (picture && imageView)
        imageView->setImage(picture);
    if (!picture || !imageView || big.size() < 4 || big.substr(big.size() - 4) != ".gif")
        return;
    overlayGif(*browserView_, data.bytes(), *picture);
}

}  // namespace microblog
