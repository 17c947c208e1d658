/*
 * Makes the views of a post and stacks them vertically. The make functions configure a new view
 * and hand it back for the caller to fill and add. layoutPostViews works on views that already
 * hold their content: it measures the two texts first, because the box, both pictures and the
 * returned frame all derive from those heights.
 */
#include "microblog/sina/PostViews.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

namespace microblog {

using platform::Rect;

namespace {

// Keeps the view's origin and replaces both width and height, answering the frame it set so that
// the caller can go on computing from it.
Rect fitToContent(platform::TextView& view) {
    Rect frame = view.frame();
    frame.size = view.contentSize();
    view.setFrame(frame);
    return frame;
}

}  // namespace

std::shared_ptr<platform::Label> makePostLabel(const Rect& frame, double fontSize, bool bold,
                                               platform::Color color) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(bold ? platform::Font::boldSystemFontOfSize(fontSize)
                        : platform::Font::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(platform::Color::clear());
    return label;
}

std::shared_ptr<platform::TextView> makePostText(const Rect& frame, double fontSize) {
    auto text = std::make_shared<platform::TextView>(frame);
    text->setEditable(false);
    text->setScrollEnabled(false);
    text->setUserInteractionEnabled(false);
    text->setFont(platform::Font::systemFontOfSize(fontSize));
    text->setBackgroundColor(platform::Color::clear());
    return text;
}

std::shared_ptr<platform::ImageView> makePostPicture(const Rect& frame) {
    auto picture = std::make_shared<platform::ImageView>(frame);
    picture->setContentMode(platform::ContentMode::ScaleAspectFit);
    picture->setUserInteractionEnabled(true);
    return picture;
}

Rect layoutPostViews(const PostViews& views, bool haveImage, bool haveRepostImage,
                     double pictureHeight, double boxPadding) {
    // The content sizes are read just below, so pending layout has to run first or they could be
    // those of earlier content.
    views.text.layoutIfNeeded();
    views.repostText.layoutIfNeeded();
    const Rect text = fitToContent(views.text);
    Rect placed = views.repostText.frame();
    // Only the origin counts here: the fit that follows keeps it and overwrites the size.
    placed.origin = {10, 0};
    views.repostText.setFrame(placed);
    const Rect repostText = fitToContent(views.repostText);
    const double textEnd = text.origin.y + text.size.height;

    Rect box = views.repostBox.frame();
    // A text ending at 100 with a picture 80 high puts the box at 180, or at 100 without the
    // picture. A repost text of 50, padding of 10 and a repost picture of 80 make the box 140
    // high.
    box.origin.y = textEnd + (haveImage ? pictureHeight : 0);
    box.size.height = repostText.size.height + boxPadding + (haveRepostImage ? pictureHeight : 0);
    views.repostBox.setFrame(box);

    // Coordinates are the box's own, where the text starts at 0, so its height is also its end.
    // The frame is set even without a repost picture; the flag changes only the box's height.
    Rect repostPicture = views.repostPicture.frame();
    repostPicture.origin.y = repostText.size.height;
    repostPicture.size.height = pictureHeight;
    views.repostPicture.setFrame(repostPicture);

    Rect picture = views.picture.frame();
    picture.origin.y = textEnd - 5;
    picture.size.height = pictureHeight;
    views.picture.setFrame(picture);
    return box;
}

}  // namespace microblog
