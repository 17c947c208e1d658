/*
 * Builds the quote line and the text measure that post rows are laid out with, and tells whether a
 * thumbnail needs room.
 */
#include "microblog/sina/StatusRowText.h"

#include "microblog/sina/Status.h"
#include "microblog/sina/User.h"
#include "microblog/sina/WRVHelpler.h"

namespace microblog {

double statusTextHeight(const std::string& text, double width) {
    return WRVHelpler::getTextViewHeight(text, width, kStatusFontSize, 44);
}

std::string repostLine(const Status& repost) {
    // An author without a screen name counts as no author: the text "hi" gives ":hi".
    return (repost.user ? repost.user->screenName.value_or("") : "") + ":" + repost.text;
}

bool hasThumbnail(const Status& status) {
    return !status.thumbnailPic.empty() ||
           (status.retweetedStatus && !status.retweetedStatus->thumbnailPic.empty());
}

}  // namespace microblog
