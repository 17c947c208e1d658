// The Sina records over any JSON: the bytes are read as JSON and every object in it (the value
// itself, the members of a list, the "statuses", "comments", "users" and "reposts" lists of a
// timeline answer) is read as a post, an account and a comment, as the timelines, the comment
// list and the account screens read them. Ids stay exact 64-bit integers, absent and null
// keys give their fallbacks, texts are whole UTF-8 and never "(null)", and nothing crashes
// whatever type a key holds.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "microblog/sina/Comment.h"
#include "microblog/sina/Status.h"
#include "microblog/sina/User.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Utf8.h"

namespace {

// Whether the input named "(null)" itself, so a text may carry it.
bool inputHasNull = false;

void checkText(std::string_view text, const char* promise) {
    fuzz::check(platform::isValidUtf8(text), promise);
    fuzz::check(inputHasNull || text.find("(null)") == std::string_view::npos, promise);
}

void checkOptionalText(const std::optional<std::string>& text, const char* promise) {
    if (text)
        checkText(*text, promise);
}

// The id a record must hold for `value`: the number exactly when it is a whole number, the
// fallback for null, 0 when absent.
void checkId(const platform::Value& value, std::int64_t read, std::int64_t nullFallback,
             const char* promise) {
    if (value.isInteger())
        fuzz::check(read == value.longLongValue(), promise);
    else if (value.isNull())
        fuzz::check(read == nullFallback, promise);
    else if (value.isNil())
        fuzz::check(read == 0, promise);
}

void checkUser(const microblog::User& user, const platform::Value& object) {
    const platform::Value& id = object["id"];
    checkId(id, user.userId, 0, "an account id stays exact");
    fuzz::check(user.userKey == platform::Value(user.userId), "an account's key holds its id");
    fuzz::check(user.hasId() == (!id.isNil() && !id.isNull()), "an account has an id if given");
    for (const auto* text :
         {&user.screenName, &user.name, &user.location, &user.description_, &user.url,
          &user.profileImageUrl, &user.profileLargeImageUrl, &user.domain})
        checkOptionalText(*text, "an account's texts are text");
    checkText(user.province, "an account's province is text");
    checkText(user.city, "an account's city is text");
    fuzz::check(user.screenName.has_value() == !object["screen_name"].isNil(),
                "an absent screen name holds nothing, any other one a text");
    fuzz::check(user.profileLargeImageUrl.has_value() == user.profileImageUrl.has_value(),
                "the large avatar is there exactly when the avatar is");
    fuzz::check(user.gender >= 0 && user.gender <= 2, "the gender is 0, 1 or 2");
    checkText(user.description(), "an account's description is text");
}

void checkStatus(const microblog::Status& status, const platform::Value& object, int depth) {
    const platform::Value& id = object["id"];
    checkId(id, status.statusId, -1, "a post id stays exact");
    checkId(object["in_reply_to_status_id"], status.inReplyToStatusId, -1,
            "a replied post's id stays exact");
    checkId(object["in_reply_to_user_id"], status.inReplyToUserId, -1,
            "a replied account's id stays exact");
    fuzz::check(status.statusKey == platform::Value(status.statusId), "a post's key holds its id");
    fuzz::check(status.hasId() == (!id.isNil() && !id.isNull()), "a post has an id if given");
    const platform::Value& text = object["text"];
    if (text.isText())
        fuzz::check(status.text == text.text(), "a post's text is shown as it was sent");
    for (const std::string* field : {&status.text, &status.source, &status.inReplyToScreenName,
                                     &status.thumbnailPic, &status.bmiddlePic, &status.originalPic})
        checkText(*field, "a post's texts are text");
    checkOptionalText(status.sourceUrl, "a post's client address is text");
    checkOptionalText(status.userimage, "a post's avatar address is text");
    fuzz::check(static_cast<bool>(status.user) == object["user"].isDictionary(),
                "a post has an author exactly when it names one");
    if (status.user)
        checkUser(*status.user, object["user"]);
    fuzz::check(status.hasRetwitter == static_cast<bool>(status.retweetedStatus),
                "a repost says so");
    fuzz::check(!(status.hasImage && status.hasRetwitter), "a repost shows the original's image");
    if (status.retweetedStatus && depth < 8)
        checkStatus(*status.retweetedStatus, object["retweeted_status"], depth + 1);
    for (double now : {static_cast<double>(status.createdAt) + 90.0, 1.9e9, -1.0e9, 4.0e12})
        checkText(status.timestampAt(platform::Date(now)), "a post's time is text");
    checkText(status.description(), "a post's description is text");
}

void checkComment(const microblog::Comment& comment, const platform::Value& object, int depth) {
    const platform::Value& id = object["id"];
    checkId(id, comment.commentId, -1, "a comment id stays exact");
    fuzz::check(comment.commentKey == platform::Value(comment.commentId),
                "a comment's key holds its id");
    fuzz::check(comment.hasId() == (!id.isNil() && !id.isNull()), "a comment has an id if given");
    checkText(comment.text, "a comment's text is text");
    checkText(comment.source, "a comment's client is text");
    checkOptionalText(comment.sourceUrl, "a comment's client address is text");
    fuzz::check(static_cast<bool>(comment.user) == object["user"].isDictionary(),
                "a comment has an author exactly when it names one");
    if (comment.user)
        checkUser(*comment.user, object["user"]);
    fuzz::check(static_cast<bool>(comment.status) == object["status"].isDictionary(),
                "a comment is on a post exactly when it names one");
    if (comment.status)
        checkStatus(*comment.status, object["status"], depth + 1);
    if (comment.replyComment && depth < 8)
        checkComment(*comment.replyComment, object["reply_comment"], depth + 1);
    for (double now : {static_cast<double>(comment.createdAt) + 90.0, 1.9e9, -1.0e9, 4.0e12})
        checkText(comment.timestampAt(platform::Date(now)), "a comment's time is text");
    checkText(comment.description(), "a comment's description is text");
}

// Every record read from `object`, whatever it holds.
void readRecords(const platform::Value& object) {
    checkStatus(*microblog::Status::statusWithJsonDictionary(object), object, 0);
    checkUser(*microblog::User::userWithJsonDictionary(object), object);
    checkComment(*microblog::Comment::commentWithJsonDictionary(object), object, 0);
    // An account read again holds what a fresh one holds, and no avatar.
    microblog::User again{platform::Value(platform::Dictionary())};
    again.updateWithJSonDictionary(object);
    checkUser(again, object);
    fuzz::check(!again.avatarImage, "an account read again has no avatar");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzz::textOf(data, size);
    inputHasNull = input.find("(null)") != std::string_view::npos;
    platform::JsonParseResult parsed = platform::parseJson(input);
    const platform::Value& answer = parsed.value;
    readRecords(answer);
    if (answer.isList()) {
        for (const platform::Value& element : answer.list())
            readRecords(element);
    }
    for (const char* list : {"statuses", "comments", "users", "reposts"}) {
        for (const platform::Value& element : answer[list].list())
            readRecords(element);
    }
    return 0;
}
