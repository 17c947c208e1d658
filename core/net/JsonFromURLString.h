#pragma once
// The synchronous fetch of the list screens' load-more paging: reads a URL with a plain GET on
// the calling thread (which waits for the whole answer) and parses it as JSON.

#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/net/SyncFetch.h"

namespace core {

// The URL is escaped as a whole first (characters that may not stand in a URL become %XX of
// their UTF-8 bytes; reserved characters and existing %XX triplets stay). Nil when the read
// fails, takes longer than the time-out (the system's default, 60 s) or the answer is not
// JSON; nothing is shown and nothing is logged. Up to 10 redirects are followed, over http and
// https only.
platform::Value jsonFromURLString(
    std::string_view url, double timeOutSeconds = platform::SyncFetch::kDefaultTimeOutSeconds);

}  // namespace core
