/*
 * Turns loosely typed tweet dictionaries into plain values, and those values into the heights and
 * time texts the rows show. The readers test a value's kind before using it and fall back to an
 * empty result, so callers can chain them without checks. timelineRowHeight is built on the
 * readers and on heightForString. The only state kept between calls is one date formatter.
 */
#include "microblog/tencent/Tweet.h"

#include <algorithm>

#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace microblog::tweet {

std::string text(const platform::Dictionary& tweet, std::string_view key) {
    const platform::Value* value = tweet.find(key);
    if (!value)
        return {};
    if (value->isText())
        return value->text();
    if (value->isInteger())
        return std::to_string(value->longLongValue());
    return {};
}

std::int64_t timestamp(const platform::Dictionary& tweet) {
    const platform::Value* value = tweet.find("timestamp");
    if (!value)
        return 0;
    if (value->isInteger())
        return value->longLongValue();
    if (value->isDouble())
        return static_cast<std::int64_t>(value->doubleValue());
    // At most 18 digits are accepted, so the number stays below the 64-bit limit of about 9.2e18
    // and stoll cannot throw. A sign, space or decimal point fails the digit test and gives 0.
    if (value->isText() && !value->text().empty() && value->text().size() < 19 &&
        std::all_of(value->text().begin(), value->text().end(),
                    [](char c) { return c >= '0' && c <= '9'; })) {
        return std::stoll(value->text());
    }
    return 0;
}

std::optional<std::string> firstPicture(const platform::Dictionary& tweet) {
    const platform::Value* image = tweet.find("image");
    if (!image || !image->isList() || image->list().empty())
        return std::nullopt;
    const platform::Value& first = image->list().front();
    if (!first.isText() || first.text().empty())
        return std::nullopt;
    return first.text();
}

const platform::Dictionary* source(const platform::Dictionary& tweet) {
    const platform::Value* relayed = tweet.find("source");
    return relayed && relayed->isDictionary() ? &relayed->dictionary() : nullptr;
}

std::string relayText(const platform::Dictionary& relayed) {
    return text(relayed, "nick") + ":" + text(relayed, "origtext");
}

// Callers call dictionary() on the entries without testing them, so entries of another kind must
// be dropped here.
platform::List infoList(const platform::Dictionary& answer) {
    platform::List out;
    const platform::Value& data = answer["data"];
    if (!data.isDictionary() || !data.dictionary()["info"].isList())
        return out;
    for (const platform::Value& item : data.dictionary()["info"].list()) {
        if (item.isDictionary())
            out.push_back(item);
    }
    return out;
}

double heightForString(std::string_view text, double fontSize, double width) {
    if (text.empty())
        return 0;
    // The height limit of 1e7 is there only to be out of reach, so the text wraps on width alone.
    return platform::sizeWithFont(text, platform::Font::systemFontOfSize(fontSize), {width, 1e7},
                                  platform::LineBreakMode::WordWrap)
        .height;
}

// The widths 302 and 288 and font size 16 match the labels in WeiboCell::setupTCCell, and the
// added constants must cover the spacing used there. For a relay without pictures the cell's
// bottom labels end 117 below the two text heights, and 127 is added here.
double timelineRowHeight(const platform::Dictionary& tweet) {
    double e = heightForString(text(tweet, "origtext"), 16, 302);
    bool picture = firstPicture(tweet).has_value();
    const platform::Dictionary* relayed = source(tweet);
    if (!relayed)
        return e + (picture ? 230 : 122);
    double s = heightForString(relayText(*relayed), 16, 288);
    bool relayedPicture = firstPicture(*relayed).has_value();
    if (!picture)
        return e + s + (relayedPicture ? 220 : 127);
    return e + s + (relayedPicture ? 323 : 230);
}

std::string relativeTime(std::int64_t timestamp, std::int64_t now) {
    // A time later than now counts as no difference and reads "0秒前".
    std::int64_t d = std::max<std::int64_t>(now - timestamp, 0);
    struct Bucket {
        std::int64_t below;
        std::int64_t unit;
        const char* suffix;
    };
    static constexpr Bucket kBuckets[] = {{60, 1, "秒前"},
                                          {3600, 60, "分钟前"},
                                          {86400, 3600, "小时前"},
                                          {604800, 86400, "天前"},
                                          {2419200, 604800, "周前"}};
    // The first bound above d decides, and the division rounds down: 7200 passes 60 and 3600,
    // stops at 86400 and gives 7200 / 3600, "2小时前". From 2419200 seconds (28 days) on, no bucket
    // fits.
    for (const Bucket& bucket : kBuckets) {
        if (d < bucket.below)
            return std::to_string(d / bucket.unit) + bucket.suffix;
    }
    static const platform::DateFormatter formatter = [] {
        platform::DateFormatter made;
        made.setDateStyle(platform::DateFormatter::Style::Short);
        made.setTimeStyle(platform::DateFormatter::Style::Short);
        return made;
    }();
    return formatter.stringFromDate(
        platform::Date::dateWithTimeIntervalSince1970(static_cast<double>(timestamp)));
}

}  // namespace microblog::tweet
