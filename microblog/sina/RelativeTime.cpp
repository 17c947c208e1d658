/*
 * Picks the largest fitting unit by rising limits in seconds, and falls back to a formatted date.
 */
#include "microblog/sina/RelativeTime.h"

#include <cmath>

#include "platform/foundation/DateFormatter.h"

namespace microblog {

std::string relativeTimeText(std::int64_t createdAt, platform::Date now) {
    double difference = std::trunc(now.timeIntervalSince1970() - static_cast<double>(createdAt));
    // Future times clamp to 0.
    std::int64_t d = difference < 0 ? 0 : static_cast<std::int64_t>(difference);
    if (d < 60)
        return std::to_string(d) + "秒前";
    if (d < 3600)
        return std::to_string(d / 60) + "分钟前";
    // Integer division rounds down: 7199 seconds read as 1 hour.
    if (d < 86400)
        return std::to_string(d / 3600) + "小时前";
    if (d < 604800)
        return std::to_string(d / 86400) + "天前";
    // 2419200 is 28 days, so weeks stop at 3.
    if (d < 2419200)
        return std::to_string(d / 604800) + "周前";
    // Configured once, at first use, then reused.
    static const platform::DateFormatter formatter = [] {
        platform::DateFormatter f;
        f.setDateStyle(platform::DateFormatter::Style::Short);
        f.setTimeStyle(platform::DateFormatter::Style::Short);
        return f;
    }();
    return formatter.stringFromDate(platform::Date(static_cast<double>(createdAt)));
}

}  // namespace microblog
