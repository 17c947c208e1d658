/*
 * Turns one status object of the service into a Status in a single pass of the constructor. Each
 * field is read with a fallback, so absent keys do not stop the build. The author and the reposted
 * post become objects of their own, and the picture flags are derived last, from thumbnail
 * addresses already read.
 */
#include "microblog/sina/Status.h"

#include "microblog/sina/DictionaryAdditions.h"
#include "microblog/sina/RelativeTime.h"
#include "microblog/sina/SourceAnchor.h"

namespace microblog {

std::shared_ptr<Status> Status::statusWithJsonDictionary(const platform::Value& object) {
    return std::make_shared<Status>(object);
}

Status::Status(const platform::Value& object) {
    const platform::Value& id = object["id"];
    // Kept apart from the number, for which -1 is only the fallback.
    hasId_ = !id.isNil() && !id.isNull();
    statusId = getLongLongValueValueForKey(object, "id", -1);
    statusKey = platform::Value(statusId);
    createdAt = getTimeValueForKey(object, "created_at", 0);
    text = textOf(getStringValueForKey(object, "text", ""));
    SourceAnchor anchor = SourceAnchor::read(textOf(getStringValueForKey(object, "source", "")));
    source = std::move(anchor.source);
    sourceUrl = std::move(anchor.sourceUrl);
    favorited = getBoolValueForKey(object, "favorited", false);
    truncated = getBoolValueForKey(object, "truncated", false);
    const platform::Value& coordinates = object["geo"]["coordinates"];
    // Unless there are exactly two numbers, both fields keep their 0, so a pair of zeros can also
    // mean that no position was sent.
    if (coordinates.isList() && coordinates.count() == 2 && coordinates.at(0).isNumber() &&
        coordinates.at(1).isNumber()) {
        longitude = coordinates.at(0).doubleValue();
        latitude = coordinates.at(1).doubleValue();
    }
    inReplyToStatusId = getLongLongValueValueForKey(object, "in_reply_to_status_id", -1);
    inReplyToUserId = getLongLongValueValueForKey(object, "in_reply_to_user_id", -1);
    inReplyToScreenName = textOf(getStringValueForKey(object, "in_reply_to_screen_name", ""));
    thumbnailPic = textOf(getStringValueForKey(object, "thumbnail_pic", ""));
    bmiddlePic = textOf(getStringValueForKey(object, "bmiddle_pic", ""));
    originalPic = textOf(getStringValueForKey(object, "original_pic", ""));
    if (const platform::Value& author = object["user"]; author.isDictionary()) {
        user = User::userWithJsonDictionary(author);
        const platform::Value& image = author["profile_image_url"];
        // Without an address the optional stays unset, which differs from an empty address.
        if (!image.isNil())
            userimage = textOf(image);
    }
    commentsCount = getIntValueForKey(object, "comments_count", -1);
    retweetsCount = getIntValueForKey(object, "reposts_count", -1);
    if (const platform::Value& original = object["retweeted_status"]; original.isDictionary()) {
        // Builds the quoted post through this same constructor, so nesting is followed until an
        // object has no reposted post. It is complete on return, and its thumbnail can be tested
        // at once.
        retweetedStatus = statusWithJsonDictionary(original);
        hasRetwitter = true;
        haveRetwitterImage = !retweetedStatus->thumbnailPic.empty();
    } else {
        // Set only for a post that quotes nothing; a repost leaves hasImage false whatever its own
        // thumbnail says.
        hasImage = !thumbnailPic.empty();
    }
}

std::string Status::timestamp() const {
    return timestampAt(platform::Date::now());
}

// Taking the time as an argument lets a caller get the text for a chosen moment; timestamp passes
// the current one.
std::string Status::timestampAt(platform::Date now) const {
    return relativeTimeText(createdAt, now);
}

std::string Status::description() const {
    return "Status " + std::to_string(statusId) + " " + text;
}

}  // namespace microblog
