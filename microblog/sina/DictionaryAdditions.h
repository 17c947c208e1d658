#pragma once
// Typed readings of a JSON object's values with a fallback, as the Sina records read them.
//
// A null value gives the fallback; an absent key gives 0, false or (for texts) the fallback;
// other values go through the platform's conversions (a text where a number is expected gives
// its leading decimal number). Reading a value that is not an object answers as absent.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace microblog {

bool getBoolValueForKey(const platform::Value& object, std::string_view key, bool defaultValue);
int getIntValueForKey(const platform::Value& object, std::string_view key, int defaultValue);
std::int64_t getLongLongValueValueForKey(const platform::Value& object, std::string_view key,
                                         std::int64_t defaultValue);
// The value unchanged when present and not null, else the fallback.
platform::Value getStringValueForKey(const platform::Value& object, std::string_view key,
                                     const platform::Value& defaultValue);
// Seconds since 1970 of a service date ("Tue May 31 17:46:55 +0800 2011", or the
// "Tue, 31 May 2011 17:46:55 +0800" form). Absent, null or unreadable: the fallback.
std::int64_t getTimeValueForKey(const platform::Value& object, std::string_view key,
                                std::int64_t defaultValue);

// A value shown as text: a text as it is, a number in decimal, anything else empty.
std::string textOf(const platform::Value& value);

}  // namespace microblog
