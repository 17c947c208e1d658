#pragma once
// The short relative time of posts and comments: "59秒前", "3分钟前", "2小时前", "1天前",
// "3周前", and past four weeks the creation date and time in the short styles.

#include <cstdint>
#include <string>

#include "platform/foundation/Date.h"

namespace microblog {

// The text for a record created at `createdAt` (seconds since 1970), seen at `now`. A time in
// the future reads "0秒前".
std::string relativeTimeText(std::int64_t createdAt, platform::Date now);

}  // namespace microblog
