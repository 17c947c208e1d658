#pragma once
// Telling the login's answer from every other address the login page loads.
//
// The answer is the registered redirect address (same scheme, host, port and path; the query
// is not compared) with the login's values in its fragment, read as exact "key=value" pairs
// (percent-decoded; a value that is not UTF-8 text counts as missing). Addresses that only look
// like it (another port, a longer path, the address inside a query, a user name before the
// host, another scheme) are not the answer.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/AddressParts.h"

namespace platform {

// The fragment's values when `address` is an answer to the login sent to `redirectUri`, else
// nothing. A repeated key keeps its first value.
std::optional<std::map<std::string, std::string>> tcwbLoginAnswer(std::string_view address,
                                                                  std::string_view redirectUri);

}  // namespace platform
