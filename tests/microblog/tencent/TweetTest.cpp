// What the Tencent screens read from a tweet: the six row heights, the relative-time buckets
// and their boundaries, and tweets whose fields are missing or of another kind.

#include <gtest/gtest.h>

#include "microblog/tencent/Tweet.h"
#include "microblog/tencent/WeiboCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;
namespace tweet = microblog::tweet;

// Fills in every field a row reads, so a test varies only the picture and the relayed tweet, or
// takes fields away afterwards to break the item.
Dictionary tweetWith(Value image, Value source) {
    return Dictionary{{"id", "1"},
                      {"nick", "高新区"},
                      {"head", "http://h/1"},
                      {"text", "新区风光好"},
                      {"origtext", "新区风光好"},
                      {"from", "网页"},
                      {"timestamp", 1000},
                      {"image", std::move(image)},
                      {"source", std::move(source)}};
}

TEST(TweetTest, RowHeightsFollowTheSixCases) {
    // A picture field is a list of addresses, while a tweet without one holds null. The two relays
    // differ in nothing but that field, so any height difference between them comes from the
    // picture alone.
    Value picture = List{Value("http://p/1")};
    Dictionary plainRelay{{"nick", "A"}, {"origtext", "转发的内容"}, {"image", Value::null()}};
    Dictionary pictureRelay = plainRelay;
    pictureRelay.set("image", picture);
    // Expected heights come from the same measuring function as the code under test, so they hold
    // for whatever font is in use. A tweet's own text is measured 302 wide; relayed text is
    // measured as nick, colon and text, 288 wide. The two checks below stop a zero measurement
    // from hiding a missing text height.
    double e = tweet::heightForString("新区风光好", 16, 302);
    double s = tweet::heightForString("A:转发的内容", 16, 288);
    ASSERT_GT(e, 0);
    ASSERT_GT(s, 0);
    struct Case {
        Value image;
        Value source;
        double height;
    };
    // The extras don't simply add up. An own picture adds 108 (122 to 230) and a picture in the
    // relay adds 93 (127 to 220, 230 to 323). A plain relay adds s + 5 under bare text, but only s
    // when the tweet has its own picture.
    const Case cases[] = {
        {Value::null(), Value::null(), e + 122},    {Value::null(), plainRelay, e + s + 127},
        {Value::null(), pictureRelay, e + s + 220}, {picture, Value::null(), e + 230},
        {picture, plainRelay, e + s + 230},         {picture, pictureRelay, e + s + 323},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(tweet::timelineRowHeight(tweetWith(c.image, c.source)), c.height);
    EXPECT_EQ(tweet::heightForString("", 16, 302), 0);
}

TEST(TweetTest, RelativeTimeBoundaries) {
    const std::int64_t now = 1'700'000'000;
    struct Case {
        std::int64_t ago;
        const char* text;
    };
    // Each unit is divided and rounded down: 3599 / 60 gives 59 minutes and 604799 / 86400 gives 6
    // days. A tweet from the future, here by 30 seconds, counts as 0 seconds old instead of
    // showing a negative number.
    const Case cases[] = {{-30, "0秒前"},      {0, "0秒前"},       {59, "59秒前"},
                          {60, "1分钟前"},     {3599, "59分钟前"}, {3600, "1小时前"},
                          {86399, "23小时前"}, {86400, "1天前"},   {604799, "6天前"},
                          {604800, "1周前"},   {2419199, "3周前"}};
    for (const Case& c : cases)
        EXPECT_EQ(tweet::relativeTime(now - c.ago, now), c.text) << c.ago;
    // 2419200 is four weeks of 604800 seconds, the first age past the week bucket. From there the
    // text is no longer an "ago" phrase, and only that and its not being empty are pinned.
    std::string older = tweet::relativeTime(now - 2419200, now);
    EXPECT_EQ(older.find("前"), std::string::npos) << older;
    EXPECT_FALSE(older.empty());
}

TEST(TweetTest, MalformedTweetsShowWhatTheyHave) {
    // Pairing each value with itself and the others gives 36 combinations. None yields a usable
    // picture: a bare string isn't a list, and a list must hold an address rather than a number.
    const Value odd[] = {Value(),       Value::null(),         Value("http://p/1"),
                         Value(List{}), Value(List{Value(5)}), Value(Dictionary{})};
    for (const Value& image : odd) {
        for (const Value& source : odd) {
            Dictionary item = tweetWith(image, source);
            item.remove("nick");
            item.set("timestamp", "x");
            item.set("text", List{});
            EXPECT_FALSE(tweet::firstPicture(item));
            double h = tweet::timelineRowHeight(item);
            // 122 is the fixed part of a row, so unusable text and relays may add height but can't
            // shrink the row below it.
            EXPECT_GE(h, 122);
            auto cell = microblog::WeiboCell::fromLayout();
            cell->setupTCCell(item);
            EXPECT_TRUE(cell->commentImage->isHidden());
            EXPECT_EQ(cell->content->text(), "");
        }
    }
    // A relayed tweet with fields missing still shows.
    Dictionary item = tweetWith(Value::null(), Dictionary{{"image", List{Value(3)}}});
    auto cell = microblog::WeiboCell::fromLayout();
    cell->setupTCCell(item);
    EXPECT_FALSE(cell->scoureBgView->isHidden());
    EXPECT_TRUE(cell->scoureImage->isHidden());
    // With both nick and text missing, only the colon that joins them is left.
    EXPECT_EQ(cell->scourecontent->text(), ":");
    // A timestamp may also arrive as text made of digits.
    EXPECT_EQ(tweet::timestamp(Dictionary{{"timestamp", "1700000000"}}), 1'700'000'000);
}

TEST(TweetTest, APlainTweetsLabelsSitEightPointsUnderItsText) {
    auto cell = microblog::WeiboCell::fromLayout();
    cell->setupTCCell(tweetWith(Value::null(), Value::null()));
    double t = tweet::heightForString("新区风光好", 16, 302);
    EXPECT_EQ(cell->content->frame(), platform::Rect(8, 48, 302, t + 10));
    // The text starts at 48 and is t + 10 high, so it ends at 58 + t. With t = 20 it ends at 78
    // and both labels start at 86.
    EXPECT_EQ(cell->from->frame(), platform::Rect(8, 58 + t + 8, 130, 21));
    EXPECT_EQ(cell->timelab->frame(), platform::Rect(183, 58 + t + 8, 130, 21));
    EXPECT_EQ(cell->from->text(), "来自:网页");
    EXPECT_EQ(cell->shareBtn->currentTitle(), "分享");
}

}  // namespace
