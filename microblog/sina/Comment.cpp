/*
 * Reads a service comment object once, in the constructor, into plain fields, with the
 * DictionaryAdditions getters settling missing and null values. Nested author, post and replied-to
 * comment become objects of their own, the last by recursion. Display times are worked out on
 * request from the stored seconds.
 */
#include "microblog/sina/Comment.h"

#include "microblog/sina/DictionaryAdditions.h"
#include "microblog/sina/RelativeTime.h"
#include "microblog/sina/SourceAnchor.h"

namespace microblog {

std::shared_ptr<Comment> Comment::commentWithJsonDictionary(const platform::Value& object) {
    return std::make_shared<Comment>(object);
}

Comment::Comment(const platform::Value& object) {
    const platform::Value& id = object["id"];
    // Kept apart from commentId, whose value alone does not tell: a null id is stored as -1 and a
    // missing one as 0.
    hasId_ = !id.isNil() && !id.isNull();
    commentId = getLongLongValueValueForKey(object, "id", -1);
    commentKey = platform::Value(commentId);
    // textOf also accepts a number and turns it into text; other kinds of value give an empty
    // string.
    text = textOf(getStringValueForKey(object, "text", ""));
    // Seconds since 1970, or 0 when the field is missing or its date cannot be read.
    createdAt = getTimeValueForKey(object, "created_at", 0);
    SourceAnchor anchor = SourceAnchor::read(textOf(getStringValueForKey(object, "source", "")));
    source = std::move(anchor.source);
    sourceUrl = std::move(anchor.sourceUrl);
    favorited = getBoolValueForKey(object, "favorited", false);
    truncated = getBoolValueForKey(object, "truncated", false);
    // The pointers for author, post and reply stay null unless the field holds a dictionary, so
    // readers must check them.
    if (const platform::Value& author = object["user"]; author.isDictionary())
        user = User::userWithJsonDictionary(author);
    if (const platform::Value& post = object["status"]; post.isDictionary())
        status = Status::statusWithJsonDictionary(post);
    // Recurses through this same constructor, one level for each nested reply, and ends at a
    // comment without one.
    if (const platform::Value& reply = object["reply_comment"]; reply.isDictionary())
        replyComment = commentWithJsonDictionary(reply);
}

std::string Comment::timestamp() const {
    return timestampAt(platform::Date::now());
}

// Taking the moment as a parameter lets several rows be measured against the same now.
std::string Comment::timestampAt(platform::Date now) const {
    return relativeTimeText(createdAt, now);
}

std::string Comment::description() const {
    return "Comment " + std::to_string(commentId) + " " + text;
}

}  // namespace microblog
