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

namespace platform {

struct TCWBAddressParts {
    std::string scheme;  // lower case
    std::string host;    // lower case
    int port = 0;        // the scheme's default when not given
    std::string path;    // "/" when empty
    std::optional<std::string> fragment;

    // Nothing for an address that is not absolute http or https, or that names a user.
    static std::optional<TCWBAddressParts> parse(std::string_view address);
    bool sameEndpoint(const TCWBAddressParts& other) const;
};

// The fragment's values when `address` is an answer to the login sent to `redirectUri`, else
// nothing. A repeated key keeps its first value.
std::optional<std::map<std::string, std::string>> tcwbLoginAnswer(std::string_view address,
                                                                  std::string_view redirectUri);

}  // namespace platform
