/*
 * Shows one picture in a zoomable scroll view and passes the cache's answers on to a delegate.
 * open makes the viewer once and then refills it for each picture: image, delegate and URL are
 * stored first, and loadImage puts them to use. While observing_ is set the viewer is registered
 * for two notifications, one bringing cache answers and one closing it. dismiss undoes that
 * registration, and the next loadImage sets it up again on the same object.
 */
#include "core/ui/widgets/ImageBrowser.h"

#include <cstdlib>

#include "core/ui/kit/UuidString.h"
#include "core/ui/widgets/KVNetDataCacheManager.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

namespace core {

using platform::Rect;

namespace {

// The user's pictures folder: $XDG_PICTURES_DIR, else ~/Pictures.
std::string picturesFolder() {
    // A variable that is set but empty counts as unset. With neither variable usable the result is
    // "./Pictures", relative to the working directory.
    if (const char* folder = std::getenv("XDG_PICTURES_DIR"); folder && *folder)
        return folder;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/Pictures";
}

}  // namespace

std::shared_ptr<ImageBrowser> ImageBrowser::initWithFrame(const Rect& frame) {
    auto browser = std::make_shared<ImageBrowser>(frame);
    // The tap handler ends up held by the viewer's own picture view, so a strong capture would
    // form a cycle and the viewer would never be destroyed.
    std::weak_ptr<View> weak = browser;
    auto tap =
        std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer&) {
            if (auto self = std::static_pointer_cast<ImageBrowser>(weak.lock()))
                self->dismiss();
        });
    browser->imageView_->addGestureRecognizer(tap);
    return browser;
}

void ImageBrowser::open(std::shared_ptr<ImageBrowser>& kept, const Rect& frame,
                        platform::ImagePtr image, std::string bigImageURL,
                        std::weak_ptr<ImageBrowserDelegate> delegate) {
    if (!kept) {
        kept = initWithFrame(frame);
        kept->setUp();
    }
    // These three setters must run before loadImage, which reads the image and URL and may call
    // the delegate before it returns. Otherwise the answer would go to the previous picture's
    // delegate.
    kept->setImage(std::move(image));
    kept->setTheDelegate(std::move(delegate));
    kept->setBigImageURL(std::move(bigImageURL));
    // A large picture the cache holds already reaches the delegate in here.
    kept->loadImage();
    platform::Application::shared().setStatusBarHidden(true);
}

void ImageBrowser::showOnTagZeroWindows() {
    auto self = shared_from_this();
    for (const auto& window : platform::Application::shared().windows()) {
        if (window->tag() != 0)
            continue;
        window->addSubview(self);
        window->makeKeyAndVisible();
    }
}

ImageBrowser::ImageBrowser(const Rect& frame) : View(frame) {
    // Subviews are placed in the viewer's own coordinates, so the origin is zero: a frame at (10,
    // 20) of 300 x 400 gives {0, 0, 300, 400}.
    const Rect whole{0, 0, frame.width(), frame.height()};
    aScrollView_ = std::make_shared<CustomScrollView>(whole);
    imageView_ = std::make_shared<platform::ImageView>(whole);
    aScrollView_->setUserInteractionEnabled(true);
    imageView_->setUserInteractionEnabled(true);
    addSubview(aScrollView_);
    aScrollView_->addSubview(imageView_);
}

ImageBrowser::~ImageBrowser() {
    stopObserving();
}

void ImageBrowser::setUp() {
    aScrollView_->setMinimumZoomScale(kMinimumZoom);
    aScrollView_->setMaximumZoomScale(kMaximumZoom);
    // shared_from_this needs an existing shared owner, so this step cannot move into the
    // constructor.
    aScrollView_->setDelegate(std::static_pointer_cast<ImageBrowser>(shared_from_this()));
    aScrollView_->setBackgroundColor(platform::Color::black());
    imageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
}

void ImageBrowser::loadImage() {
    // The kept viewer can load again without a dismiss in between; a second registration would
    // deliver each answer twice.
    if (!observing_) {
        auto self = std::static_pointer_cast<ImageBrowser>(shared_from_this());
        auto& center = platform::NotificationCenter::defaultCenter();
        center.addObserver(self, &ImageBrowser::getOriginImage, kKVNetDataCacheNotification);
        center.addObserver(self, &ImageBrowser::dismiss, kTapClickedNotification);
        observing_ = true;
    }
    // A reused viewer may still be zoomed in from the previous picture.
    aScrollView_->setZoomScale(1);
    imageView_->setImage(image_);
    // With an empty URL nothing is requested and the picture set above stays.
    if (!bigImageURL_.empty())
        KVNetDataCacheManager::getInstance()->getDataWithURL(bigImageURL_);
}

void ImageBrowser::getOriginImage(const platform::Notification& notification) {
    // The delegate is held weakly; once it is gone, answers are dropped.
    if (auto delegate = theDelegate())
        delegate->browserDidGetOriginImage(notification.object.dictionary());
}

void ImageBrowser::stopObserving() {
    if (!observing_)
        return;
    auto& center = platform::NotificationCenter::defaultCenter();
    // Removal goes by plain this, because the destructor also comes through here and
    // shared_from_this no longer works at that point. The flag makes a repeated call harmless.
    center.removeObserver(this, kKVNetDataCacheNotification);
    center.removeObserver(this, kTapClickedNotification);
    observing_ = false;
}

void ImageBrowser::dismiss() {
    platform::console("dismiss");
    for (const auto& view : subviews())
        if (view->tag() == kOverlayTag)
            view->removeFromSuperview();
    stopObserving();
    platform::Application::shared().setStatusBarHidden(false);
    // Leaving the superview comes last, since it may give up a reference that keeps the viewer
    // alive.
    removeFromSuperview();
}

platform::Status ImageBrowser::saveImage() {
    // Taken from the picture view and not from image_, so a large picture put in after loadImage
    // is the one saved.
    const platform::ImagePtr& shown = imageView_->image();
    if (!shown)
        return platform::Failure{"no picture"};
    auto png = shown->pngRepresentation();
    if (!png)
        return platform::Failure{"the picture cannot be written as PNG"};
    const std::string folder = picturesFolder();
    if (auto made = platform::createDirectories(folder); !made)
        return made;
    const std::string path = folder + "/district-" + createUUIDString() + ".png";
    auto written = platform::writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(png->data()), png->size()));
    if (!written)
        return written;
    auto alert = std::make_shared<platform::AlertView>(
        "", "ImageSaveSucced", std::weak_ptr<platform::AlertViewDelegate>(), "Sure");
    alert->show();
    return {};
}

void ImageBrowser::doubelClicked() {
    if (aScrollView_->zoomScale() != 1) {
        aScrollView_->setZoomScale(1, true);
        return;
    }
    // The square is centred on the point: (120, 200) gives {70, 150, 100, 100}.
    platform::Point p = aScrollView_->touchedPoint();
    aScrollView_->zoomToRect({p.x - 50, p.y - 50, 100, 100}, true);
}

std::shared_ptr<platform::View> ImageBrowser::viewForZoomingInScrollView(platform::ScrollView&) {
    // The scroll view scales the view returned here, so the picture grows while the scroll view
    // keeps its frame.
    return imageView_;
}

}  // namespace core
