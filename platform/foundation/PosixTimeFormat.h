#pragma once
// Date texts by the C library's time formats (strftime/strptime directives) in the POSIX
// locale, whatever the process locale is: English weekday and month names, numeric zones.
//
//     parsePosixTime("Tue May 31 17:46:55 +0800 2011", "%a %b %d %H:%M:%S %z %Y")
//     formatPosixTime(date, "%a %b %d %H:%M:%S %z %Y", TimeZone::fixed(8 * 3600))
//
// Directives: %a %A (weekday name; reading takes the short or long name), %b %B %h (month
// name, likewise), %d %e (day), %m (month), %Y (year), %y (two-digit year: 69-99 are 19xx,
// 00-68 are 20xx), %H (hour 0-23), %I (hour 1-12) with %p (AM/PM), %M, %S, %z (+0800; reading
// also takes +08:00, +08 and Z), %Z (zone abbreviation; writing only), %T (%H:%M:%S),
// %F (%Y-%m-%d), %n %t (white space), %% (a percent sign).
//
// Reading follows strptime: names match without regard to case, numbers may have leading
// blanks and fewer digits, white space in the format matches any amount of white space
// (none included), other characters match themselves. Unlike strptime it is strict: the whole
// text must be read (trailing white space aside) and every field must be in range (no
// 31 April); the weekday is read but not checked. Without %z the text is read in `zone`.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"

namespace platform {

std::optional<Date> parsePosixTime(std::string_view text, std::string_view format,
                                   const TimeZone& zone = TimeZone::local());

// "" for a date outside the years 1 to 9999 or an unknown directive.
std::string formatPosixTime(Date date, std::string_view format,
                            const TimeZone& zone = TimeZone::local());

}  // namespace platform
