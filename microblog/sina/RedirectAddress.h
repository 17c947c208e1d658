#pragma once
// The parts of an http(s) address that tell a login answer from any other page: scheme, host,
// port and path must all be the registered redirect address's, and the token comes from the
// fragment read as exact "key=value" pairs.

#include <optional>
#include <string>
#include <string_view>

namespace microblog {

struct AddressParts {
    std::string scheme;  // lower case
    std::string host;    // lower case
    int port = 0;        // the scheme's default when not given
    std::string path;    // "/" when empty
    std::optional<std::string> fragment;

    // Nothing for an address that is not absolute http or https, or names a user.
    static std::optional<AddressParts> parse(std::string_view address);
    bool sameEndpoint(const AddressParts& other) const;
};

// The percent-decoded value of `key` among the fragment's "&"-separated pairs, or nothing.
std::optional<std::string> fragmentValue(const AddressParts& address, std::string_view key);

}  // namespace microblog
