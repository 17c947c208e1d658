#pragma once
// The parts of an http(s) address that tell a login answer from any other page: scheme, host,
// port and path must all be the registered redirect address's, and the token comes from the
// fragment read as exact "key=value" pairs.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/AddressParts.h"

namespace microblog {

using platform::AddressParts;

// The percent-decoded value of `key` among the fragment's "&"-separated pairs, or nothing.
std::optional<std::string> fragmentValue(const AddressParts& address, std::string_view key);

}  // namespace microblog
