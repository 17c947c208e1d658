// The Sina records read from the service's JSON: exact 64-bit ids, null against absent, both
// date forms, the relative time buckets, the source anchor and the HTML escapes.

#include <gtest/gtest.h>

#include "microblog/sina/Comment.h"
#include "microblog/sina/DictionaryAdditions.h"
#include "microblog/sina/Status.h"
#include "microblog/sina/StringUtils.h"
#include "microblog/sina/User.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PosixTimeFormat.h"
#include "tests/support/ShanghaiZone.h"

namespace {

using microblog::Comment;
using microblog::Status;
using microblog::User;

// A parse error is recorded but does not stop the test, so the expectations that follow may fail
// as well; the parser's message comes first in the output.
platform::Value json(std::string_view text) {
    auto parsed = platform::parseJson(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.value;
}

// 2^53 is 9007199254740992, and from there on a double holds only even integers. An id passing
// through a double would therefore turn ...993 into ...992. The repost's id is the largest 64-bit
// value, which a double would round up to 2^63, out of range. The nested user and repost are
// checked as well because they are read as records of their own.
TEST(SinaRecords, IdsAboveTwoToTheFiftyThreeStayExact) {
    auto status = Status::statusWithJsonDictionary(
        json(R"({"id": 9007199254740993, "in_reply_to_status_id": 9007199254740995,
                 "in_reply_to_user_id": 9007199254740997,
                 "user": {"id": 9007199254740999},
                 "retweeted_status": {"id": 9223372036854775807}})"));
    EXPECT_EQ(status->statusId, 9007199254740993LL);
    // The id is kept a second time as a Value, which has to be just as exact.
    EXPECT_EQ(status->statusKey, platform::Value(9007199254740993LL));
    EXPECT_EQ(status->inReplyToStatusId, 9007199254740995LL);
    EXPECT_EQ(status->inReplyToUserId, 9007199254740997LL);
    ASSERT_TRUE(status->user);
    EXPECT_EQ(status->user->userId, 9007199254740999LL);
    ASSERT_TRUE(status->retweetedStatus);
    EXPECT_EQ(status->retweetedStatus->statusId, 9223372036854775807LL);
    auto comment = Comment::commentWithJsonDictionary(json(R"({"id": 9007199254741001})"));
    EXPECT_EQ(comment->commentId, 9007199254741001LL);
}

// Null gives the getter's fallback; an absent key gives 0 (texts: the fallback too).
struct NullCase {
    // Also the source of the test's name, so it must stay unique after the clean-up done by the
    // name generator below.
    const char* name;
    const char* object;
    std::int64_t statusId;
    int commentsCount;
    std::int64_t inReplyToUserId;
    const char* text;
    // Not the same as a nonzero id: the null case has the id -1 and still counts as having none.
    bool hasId;
};

class StatusNullVersusAbsent : public ::testing::TestWithParam<NullCase> {};

TEST_P(StatusNullVersusAbsent, ReadsTheGettersFallbacks) {
    const NullCase& c = GetParam();
    auto status = Status::statusWithJsonDictionary(json(c.object));
    EXPECT_EQ(status->statusId, c.statusId);
    EXPECT_EQ(status->commentsCount, c.commentsCount);
    EXPECT_EQ(status->inReplyToUserId, c.inReplyToUserId);
    EXPECT_EQ(status->text, c.text);
    EXPECT_EQ(status->hasId(), c.hasId);
}

// An empty text is not null: `in_reply_to_user_id` of "" gives 0, not -1. Types are converted both
// ways: "123abc" gives its leading digits, 123, and the number 42 read as a text gives "42". The
// "<b>" in a post's text stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusNullVersusAbsent,
    ::testing::Values(NullCase{"absent", "{}", 0, 0, 0, "", false},
                      NullCase{"null",
                               R"({"id": null, "comments_count": null, "in_reply_to_user_id": null,
                     "text": null})",
                               -1, -1, -1, "", false},
                      NullCase{"given", R"({"id": 5, "comments_count": 3, "in_reply_to_user_id": "",
                               "text": "微博 <b>"})",
                               5, 3, 0, "微博 <b>", true},
                      NullCase{"number as text", R"({"id": "123abc", "text": 42})", 123, 0, 0, "42",
                               true}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "number as text"
        // becomes "number_as_text". The cast matters because isalnum is undefined for negative
        // char values.
        std::string name = info.param.name;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A user's texts are optionals, so absent and null can be told apart. The numbers cannot: a null
// user id gives 0, where a null post id gives -1.
TEST(SinaRecords, UserTextsAbsentHoldNothingAndNullHoldsTheEmptyText) {
    auto absent = User::userWithJsonDictionary(json("{}"));
    EXPECT_FALSE(absent->screenName);
    EXPECT_FALSE(absent->profileLargeImageUrl);
    EXPECT_EQ(absent->userId, 0);
    EXPECT_FALSE(absent->hasId());
    auto nulls = User::userWithJsonDictionary(
        json(R"({"id": null, "screen_name": null, "location": null, "followers_count": null,
                 "verified": null})"));
    ASSERT_TRUE(nulls->screenName);
    EXPECT_EQ(*nulls->screenName, "");
    EXPECT_EQ(*nulls->location, "");
    EXPECT_EQ(nulls->userId, 0);
    EXPECT_EQ(nulls->followersCount, 0);
    EXPECT_FALSE(nulls->verified);
}

// Location and description are unescaped once: "&amp;lt;" ends as "&lt;", and the unknown "&x" is
// left alone. A count sent as text, "12", is still read as a number.
TEST(SinaRecords, UserFieldsAndTheLargeAvatar) {
    auto user = User::userWithJsonDictionary(json(
        R"({"id": 1404376560, "screen_name": "云溪&高新", "gender": "f",
            "location": "云溪 &lt;高新区&gt;", "description": "&amp;lt; &quot;区&quot; &x",
            "profile_image_url": "http://tp1.example/1404376560/50/5601/1",
            "favourites_count": "12", "created_at": "Tue May 31 17:46:55 +0800 2011",
            "following": true})"));
    EXPECT_EQ(user->gender, 2);
    EXPECT_EQ(*user->location, "云溪 <高新区>");
    EXPECT_EQ(*user->description_, "&lt; \"区\" &x");
    // The large avatar is the same address with the size part /50/ turned into /180/. An address
    // without that part, as in the second record, is used unchanged.
    EXPECT_EQ(*user->profileLargeImageUrl, "http://tp1.example/1404376560/180/5601/1");
    EXPECT_EQ(user->favoritesCount, 12);
    EXPECT_EQ(user->createdAt, 0);  // the service's date text has no leading number
    EXPECT_TRUE(user->following);
    auto plain = User::userWithJsonDictionary(json(R"({"profile_image_url": "http://a/b.png",
                                                      "gender": "x"})"));
    EXPECT_EQ(*plain->profileLargeImageUrl, "http://a/b.png");
    // "f" gives 2, while a letter that is not known gives 0 and not an error.
    EXPECT_EQ(plain->gender, 0);
}

TEST(SinaRecords, BothDateFormsCarryTheirZone) {
    // 2011-05-31 09:46:55 UTC.
    constexpr std::int64_t kExpected = 1306835215;
    platform::Value object = json(R"({"a": "Tue May 31 17:46:55 +0800 2011",
                                     "b": "Tue, 31 May 2011 09:46:55 +0000",
                                     "c": "31.05.2011", "d": null})");
    // The fallback is 7 rather than 0, so a returned fallback cannot be mistaken for a zero left
    // by a failed parse. Both dates name the same instant, 17:46:55 at +0800 being 09:46:55 UTC; a
    // reader that ignored the zone would be 8 hours (28800 seconds) off on the first.
    EXPECT_EQ(microblog::getTimeValueForKey(object, "a", 7), kExpected);
    EXPECT_EQ(microblog::getTimeValueForKey(object, "b", 7), kExpected);
    EXPECT_EQ(microblog::getTimeValueForKey(object, "c", 7), 7);
    EXPECT_EQ(microblog::getTimeValueForKey(object, "d", 7), 7);
    EXPECT_EQ(microblog::getTimeValueForKey(object, "missing", 7), 7);
}

struct BucketCase {
    // Distance from the creation time to the "now" of the case; a negative one puts the creation
    // in the future.
    std::int64_t secondsAgo;
    const char* text;
};

class TimeBuckets : public ::testing::TestWithParam<BucketCase> {};

TEST_P(TimeBuckets, ReadTheWholeUnits) {
    constexpr std::int64_t kCreated = 1306835215;
    Status status(json(R"({"created_at": "Tue May 31 17:46:55 +0800 2011"})"));
    Comment comment(json(R"({"created_at": "Tue May 31 17:46:55 +0800 2011"})"));
    ASSERT_EQ(status.createdAt, kCreated);
    // The extra 0.75 s shows that units are cut off, not rounded: 59.75 s must still read as 59
    // seconds, and 3599.75 s as 59 minutes.
    platform::Date now(static_cast<double>(kCreated + GetParam().secondsAgo) + 0.75);
    EXPECT_EQ(status.timestampAt(now), GetParam().text);
    EXPECT_EQ(comment.timestampAt(now), GetParam().text);
}

// The cases sit on both sides of each limit: 60 s, 3600 s, 86400 s (a day), 604800 s (a week) and
// 2419200 s (four weeks). 2419199 / 604800 cuts to 3 weeks; one second more switches to the date,
// without leading zeros and in +0800 time. A creation time after "now" counts as 0 seconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeBuckets,
    ::testing::Values(BucketCase{0, "0秒前"}, BucketCase{59, "59秒前"}, BucketCase{60, "1分钟前"},
                      BucketCase{3599, "59分钟前"}, BucketCase{3600, "1小时前"},
                      BucketCase{86399, "23小时前"}, BucketCase{86400, "1天前"},
                      BucketCase{604799, "6天前"}, BucketCase{604800, "1周前"},
                      BucketCase{2419199, "3周前"}, BucketCase{2419200, "2011/5/31 17:46"},
                      BucketCase{-5000, "0秒前"}));

struct AnchorCase {
    const char* source;
    const char* text;
    // No value means that the source held no link at all; an empty text means that there was a
    // link but no quoted target was found in it.
    std::optional<std::string> url;
};

class SourceAnchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(SourceAnchors, GiveTheLinkTextAndTarget) {
    // Built as a dictionary and not from JSON text, so the quotes in the anchors need no escaping.
    platform::Dictionary object{{"source", GetParam().source}};
    Status status{platform::Value(object)};
    EXPECT_EQ(status.source, GetParam().text);
    EXPECT_EQ(status.sourceUrl, GetParam().url);
}

// The text and the target fail differently. Without the closing tag the text is empty but the
// target survives; with an unquoted href both are empty, even though the closing tag is there. A
// source that is no anchor is its own text.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceAnchors,
    ::testing::Values(AnchorCase{R"(<a href="http://weibo.com/" rel="nofollow">新浪微博</a>)",
                                 "新浪微博", "http://weibo.com/"},
                      AnchorCase{"iPhone客户端", "iPhone客户端", std::nullopt},
                      AnchorCase{R"(<a href="http://x/">无结尾)", "", "http://x/"},
                      AnchorCase{R"(<a href=http://x/>无引号</a>)", "", ""}));

// A repost wins over the post's own picture: `hasImage` stays false despite "own.jpg", and the
// picture flag comes from the nested post. An empty picture address counts as no picture, and a
// null repost makes no nested record.
TEST(SinaRecords, RepostFlags) {
    auto repost = Status::statusWithJsonDictionary(json(R"({"thumbnail_pic": "http://p/own.jpg",
                 "retweeted_status": {"thumbnail_pic": "http://p/orig.jpg"}})"));
    EXPECT_TRUE(repost->hasRetwitter);
    EXPECT_TRUE(repost->haveRetwitterImage);
    EXPECT_FALSE(repost->hasImage);
    auto plain = Status::statusWithJsonDictionary(json(R"({"thumbnail_pic": "",
                                                          "retweeted_status": null})"));
    EXPECT_FALSE(plain->retweetedStatus);
    EXPECT_FALSE(plain->hasRetwitter);
    EXPECT_FALSE(plain->hasImage);
    auto picture = Status::statusWithJsonDictionary(
        json(R"({"thumbnail_pic": "http://p/1.jpg", "geo": {"coordinates": [104.06, 30.67]},
                 "user": {"profile_image_url": "http://a/50/1.png"}})"));
    EXPECT_TRUE(picture->hasImage);
    // The pair is read with the longitude first, so 104.06 must not end up as the latitude.
    EXPECT_DOUBLE_EQ(picture->longitude, 104.06);
    EXPECT_DOUBLE_EQ(picture->latitude, 30.67);
    EXPECT_EQ(picture->userimage, "http://a/50/1.png");
}

// "status" is a text here, so no record is made from it and the pointer stays null, while the user
// and the replied-to comment are objects and are read.
TEST(SinaRecords, CommentsNestTheirRecordsOnlyFromObjects) {
    auto comment = Comment::commentWithJsonDictionary(
        json(R"({"id": 7, "text": "好", "user": {"id": 1}, "status": "x",
                 "reply_comment": {"id": 6, "text": "早"}})"));
    ASSERT_TRUE(comment->user);
    EXPECT_FALSE(comment->status);
    ASSERT_TRUE(comment->replyComment);
    EXPECT_EQ(comment->replyComment->text, "早");
}

TEST(SinaStringUtils, UnescapeHtmlIsOnePass) {
    EXPECT_EQ(microblog::unescapeHTML("&amp;&lt;&gt;&quot;"), "&<>\"");
    // Decoding "&amp;" first and then scanning again would give "<"; one pass leaves "&lt;". In
    // the same way escaping must not touch the "&" of the entities it has just written.
    EXPECT_EQ(microblog::unescapeHTML("&amp;lt;"), "&lt;");
    EXPECT_EQ(microblog::unescapeHTML("a &b &"), "a &b &");
    EXPECT_EQ(microblog::unescapeHTML(""), "");
    EXPECT_EQ(microblog::escapeHTML("<\"&>"), "&lt;&quot;&amp;&gt;");
    // The text is encoded as UTF-8 bytes, three for each Chinese character. Besides the space, "."
    // and "~" are escaped too, while "-" and "_" stay.
    EXPECT_EQ(microblog::encodeAsURIComponent("高新 a-_.~"), "%E9%AB%98%E6%96%B0%20a-_%2E%7E");
    EXPECT_EQ(microblog::base64encode("ab"), "YWI=");
}

}  // namespace
