#pragma once
// The views of a post that the post row and the post detail share: how its labels, texts and
// pictures are made, and how its text, picture and repost box are placed (the two differ only
// in the pictures' height and the box's padding). Main thread only.

#include <memory>

#include "platform/foundation/Color.h"
#include "platform/ui/Geometry.h"

namespace platform {
class ImageView;
class Label;
class TextView;
class View;
}  // namespace platform

namespace microblog {

// A label on a clear background in the system font (bold or not) of `fontSize`.
std::shared_ptr<platform::Label> makePostLabel(const platform::Rect& frame, double fontSize,
                                               bool bold, platform::Color color);
// A read-only, non-scrolling text on a clear background that lets touches through.
std::shared_ptr<platform::TextView> makePostText(const platform::Rect& frame, double fontSize);
// A picture that fits by aspect and takes taps.
std::shared_ptr<platform::ImageView> makePostPicture(const platform::Rect& frame);

struct PostViews {
    platform::TextView& text;
    platform::ImageView& picture;
    platform::View& repostBox;
    platform::TextView& repostText;      // inside repostBox
    platform::ImageView& repostPicture;  // inside repostBox
};

// Both texts take their content size (the repost's at (10, 0) in its box); the post's picture
// starts 5 points above the text's end; the box starts at the text's end, below the picture
// when `haveImage`, and is as high as the repost's text plus `boxPadding`, plus the repost's
// picture when `haveRepostImage`; that picture starts at the repost text's end. Pictures are
// `pictureHeight` high. Answers the box's frame.
platform::Rect layoutPostViews(const PostViews& views, bool haveImage, bool haveRepostImage,
                               double pictureHeight, double boxPadding);

}  // namespace microblog
