#pragma once
// Reading a tweet of the Tencent open API as the screens show it, without trusting its shape:
// a field that is missing or of another kind reads as empty ("image" that is not a list of
// texts has no picture, "source" that is not a dictionary relays nothing), so a malformed
// tweet shows what it has. Also the row and header measures the screens share.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace microblog {

namespace tweet {

// The text at `key`, or "" (a number is written in decimal).
std::string text(const platform::Dictionary& tweet, std::string_view key);
// "timestamp" as seconds since 1970 (a number or a decimal text), else 0.
std::int64_t timestamp(const platform::Dictionary& tweet);
// The first picture address of "image", or nothing.
std::optional<std::string> firstPicture(const platform::Dictionary& tweet);
// The relayed tweet ("source"), or nothing.
const platform::Dictionary* source(const platform::Dictionary& tweet);
// "%@:%@" of the relayed tweet's "nick" and "origtext".
std::string relayText(const platform::Dictionary& relayed);

// The dictionaries of an answer's "data" -> "info" list, in order (none when either is missing
// or of another kind).
platform::List infoList(const platform::Dictionary& answer);

// The height of `text` in the system font of `fontSize` wrapped by words at `width`; 0 for no
// text.
double heightForString(std::string_view text, double fontSize, double width);

// The timeline row's height (six cases: picture or not, relay or not, relayed picture or not).
double timelineRowHeight(const platform::Dictionary& tweet);

// "%d秒前" ... "%d周前" for up to four weeks before `now`, else the short date and time.
std::string relativeTime(std::int64_t timestamp, std::int64_t now);

}  // namespace tweet

}  // namespace microblog
