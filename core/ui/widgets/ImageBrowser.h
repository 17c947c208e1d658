#pragma once
// The full-screen picture viewer: a black view with a zooming scroll view (zoom 1 to 50) that
// shows a picture at once, scaled to fit with its aspect kept, asks the URL data cache for the
// large picture and hands each of the cache's answers to its delegate, which puts the large
// picture in when the URL is its own. A tap on the picture, or "tapClicked", closes it.
//
// Callers: ImageBrowser::open for every picture (it makes and sets up the kept viewer the first
// time, then does setImage, setTheDelegate, setBigImageURL, loadImage and hides the status
// bar), then add the viewer to a window. A viewer is kept and reused for the next picture.
//
// loadImage observes the cache's answers and "tapClicked" until dismiss, and observes once
// however often it runs, so the delegate hears each answer once. A held large picture reaches
// the delegate before loadImage returns. dismiss removes the viewer's direct subviews tagged
// 9999 (a GIF laid over the picture stops), stops observing, shows the status bar again and
// takes the viewer off its window; it keeps its picture and URL until the next loadImage.
// Main thread only.

#include <memory>
#include <string>

#include "core/ui/widgets/CustomScrollView.h"
#include "core/ui/widgets/ImageBrowserDelegate.h"
#include "platform/foundation/Result.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace platform {
struct Notification;
}

namespace core {

class ImageBrowser : public platform::View, public platform::ScrollViewDelegate {
  public:
    static constexpr double kMinimumZoom = 1;
    static constexpr double kMaximumZoom = 50;
    // Direct subviews with this tag leave with the viewer (a GIF laid over the picture).
    static constexpr int kOverlayTag = 9999;

    // The scroll view and the picture view, both over the whole frame, the tap that closes.
    static std::shared_ptr<ImageBrowser> initWithFrame(const platform::Rect& frame);
    // The callers' steps for one picture: the kept viewer `kept` (made with `frame` and set up
    // when there is none yet) shows `image`, reports to `delegate` and loads `bigImageURL`;
    // then the status bar hides. The caller puts the viewer on its window.
    static void open(std::shared_ptr<ImageBrowser>& kept, const platform::Rect& frame,
                     platform::ImagePtr image, std::string bigImageURL,
                     std::weak_ptr<ImageBrowserDelegate> delegate);
    // Adds the viewer to every application window of tag 0, each made key and visible.
    void showOnTagZeroWindows();
    explicit ImageBrowser(const platform::Rect& frame);
    ~ImageBrowser() override;

    // Zoom limits, this viewer as the scroll view's delegate, black, aspect fit.
    void setUp();
    // Shows `image` and asks for the large picture (see above).
    void loadImage();
    // Closes the viewer (see above).
    void dismiss();
    // Writes the picture shown as a PNG into the user's Pictures folder; the alert
    // "ImageSaveSucced" follows only when the file was written. Nothing without a picture.
    platform::Status saveImage();
    // Zoom back to 1, or at 1 to the 100 x 100 square around the scroll view's touched point.
    void doubelClicked();

    std::shared_ptr<platform::View> viewForZoomingInScrollView(platform::ScrollView&) override;
    // The cache's answer, for the delegate.
    void getOriginImage(const platform::Notification& notification);

    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<CustomScrollView>& aScrollView() const { return aScrollView_; }
    const platform::ImagePtr& image() const { return image_; }
    void setImage(platform::ImagePtr image) { image_ = std::move(image); }
    const std::string& bigImageURL() const { return bigImageURL_; }
    void setBigImageURL(std::string url) { bigImageURL_ = std::move(url); }
    const std::string& viewTitle() const { return viewTitle_; }
    void setViewTitle(std::string title) { viewTitle_ = std::move(title); }
    // Not owned.
    std::shared_ptr<ImageBrowserDelegate> theDelegate() const { return delegate_.lock(); }
    void setTheDelegate(std::weak_ptr<ImageBrowserDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    bool isObserving() const { return observing_; }

  private:
    void stopObserving();

    std::shared_ptr<platform::ImageView> imageView_;
    std::shared_ptr<CustomScrollView> aScrollView_;
    platform::ImagePtr image_;
    std::string bigImageURL_;
    std::string viewTitle_;
    std::weak_ptr<ImageBrowserDelegate> delegate_;
    bool observing_ = false;
};

}  // namespace core
