/*
 * Opens one reused full-screen browser on a tapped thumbnail and later swaps in the large picture.
 * open() puts the browser on the window and starts the load; the delegate passes the answer to
 * didGetOriginImage(), which may run inside loadImage() or after open() has returned. Both share
 * shouldShowIndicator_, so an early answer keeps the busy box from appearing with nothing left to
 * hide it.
 */
#include "microblog/sina/StatusPictureViewer.h"

#include "core/ui/widgets/ImageBrowser.h"
#include "core/ui/widgets/KVNetDataCacheManager.h"
#include "microblog/common/GifOverlay.h"
#include "microblog/sina/MainWindow.h"
#include "microblog/sina/Status.h"
#include "platform/foundation/Console.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "platform/widgets/ActivityIndicatorBox.h"

namespace microblog {

StatusPictureViewer::~StatusPictureViewer() {
    // browserView() hands out the shared pointer, so the browser can outlive this object; without
    // a delegate it no longer answers the former owner.
    if (browserView_)
        browserView_->setTheDelegate({});
}

std::string StatusPictureViewer::largePicture(const Status& post) {
    if (post.retweetedStatus && !post.retweetedStatus->originalPic.empty())
        return post.retweetedStatus->originalPic;
    return post.originalPic;
}

void StatusPictureViewer::open(const Status& post, const platform::ImagePtr& thumbnail,
                               std::weak_ptr<core::ImageBrowserDelegate> delegate) {
    shouldShowIndicator_ = true;
    if (!browserView_) {
        browserView_ = core::ImageBrowser::initWithFrame({0, 0, 320, 480});
        browserView_->setUp();
    }
    browserView_->setImage(thumbnail);
    // The delegate and the address must be in place before loadImage(): an answer given inside
    // that call goes to this delegate and is compared with bigImageURL().
    browserView_->setTheDelegate(std::move(delegate));
    browserView_->setBigImageURL(largePicture(post));
    browserView_->loadImage();

    platform::Application::shared().setStatusBarHidden(true);
    if (auto window = mainApplicationWindow()) {
        window->addSubview(browserView_);
        window->makeKeyAndVisible();
    }
    // The large picture may have arrived during loadImage().
    if (shouldShowIndicator_)
        platform::ActivityIndicatorBox::showInView(browserView_, kLoadingText);
    else
        shouldShowIndicator_ = true;
}

void StatusPictureViewer::didGetOriginImage(const platform::Dictionary& answer) {
    // An answer for another address, such as the picture of an earlier tap, must not replace the
    // one now showing.
    if (!browserView_ || answer[core::kKVNetDataCacheURLKey].text() != browserView_->bigImageURL())
        return;
    platform::ActivityIndicatorBox::hide();
    shouldShowIndicator_ = false;
    const platform::Bytes& data = answer[core::kKVNetDataCacheData].bytes();
    platform::ImagePtr image = platform::Image::imageWithData(data);
    browserView_->imageView()->setImage(image);
    platform::console("big url = " + browserView_->bigImageURL());
    const std::string& url = browserView_->bigImageURL();
    // The size test keeps size() - 4 from wrapping around on short addresses. The suffix match is
    // exact: "x.gif" plays, while "x.GIF" and "x.gif?s=1" do not.
    if (image && url.size() >= 4 && url.compare(url.size() - 4, 4, ".gif") == 0)
        overlayGif(*browserView_, data, *image);
}

}  // namespace microblog
