#pragma once
// A view that shows an image, as the platform's image view: a normal and a highlighted image,
// placed in the bounds by the view's content mode, and an optional sequence of animation
// images played in a loop on the run loop's clock.
//
// Image views ignore touches by default (user interaction off). A resizable image drawn with
// ScaleToFill is drawn in nine parts (its caps kept); with a content-stretch rectangle other
// than the whole image only that part stretches. Drawing is clipped to the bounds.
// Main thread only.

#include <memory>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

class Timer;

class ImageView : public View {
  public:
    ImageView();
    explicit ImageView(const Rect& frame);
    // The frame is (0, 0) with the image's size (zero without an image).
    explicit ImageView(ImagePtr image, ImagePtr highlightedImage = nullptr);
    ~ImageView() override;

    const ImagePtr& image() const { return image_; }
    virtual void setImage(ImagePtr image);
    const ImagePtr& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(ImagePtr image);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    // Frames shown in turn while animating, each for animationDuration / count seconds
    // (duration 0: 1/30 s per frame). The repeat count 0 repeats for ever.
    const std::vector<ImagePtr>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<ImagePtr> images);
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds);
    int animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(int count) { animationRepeatCount_ = count; }
    // Does nothing without animation images. While animating the frames replace the image.
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    // The image drawn now: the animation frame, else the highlighted image when highlighted
    // and set, else the image.
    ImagePtr displayedImage() const;

    // Where an image of `imageSize` points is drawn in `bounds` under `mode` (Redraw acts as
    // ScaleToFill). An empty image size gives an empty rectangle.
    static Rect imageRectForContentMode(ContentMode mode, Size imageSize, const Rect& bounds);

    // The image's size (the displayed one), or zero without one.
    Size sizeThatFits(Size size) const override;
    void setContentMode(ContentMode mode) override;
    // "image": the source of the displayed image, when there is one.
    void describe(Dictionary& into) const override;

  protected:
    void drawRect(DrawingContext& context, const Rect& rect) override;
    // An image stretched in parts over the bounds (a resizable image's caps, a content-stretch
    // rectangle): the parts are copied from the copies kept at their shown sizes
    // (ImagePartCopies) or filled.
    bool drawsCheaply() const override;
    void layoutSubviews() override;

  private:
    void animationTick();
    std::size_t animationFrame() const;
    double frameSeconds() const;

    ImagePtr image_;
    ImagePtr highlightedImage_;
    bool highlighted_ = false;
    std::vector<ImagePtr> animationImages_;
    double animationDuration_ = 0;
    int animationRepeatCount_ = 0;
    bool animating_ = false;
    double animationStart_ = 0;
    std::shared_ptr<Timer> animationTimer_;
};

}  // namespace platform
