#pragma once
// The parts of an absolute http(s) address that say where it leads: scheme, host, port and
// path (the query is not kept), and its fragment. Two addresses lead to the same endpoint when
// all four are equal, which tells a login's redirect answer from pages that only look like it
// (another port, a longer path, the address inside a query, a user name before the host).

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct AddressParts {
    std::string scheme;  // lower case
    std::string host;    // lower case; an IPv6 literal keeps its brackets
    int port = 0;        // the scheme's default when not given
    std::string path;    // "/" when empty
    std::optional<std::string> fragment;

    // Nothing for an address that is not absolute http or https, names a user, has no host
    // or a port that is not a number of at most five digits.
    static std::optional<AddressParts> parse(std::string_view address);
    bool sameEndpoint(const AddressParts& other) const;
};

}  // namespace platform
