#pragma once
// The Sina login's answer: the page going to the registered redirect address (same scheme,
// host, port and path) with the values in its fragment, read without any screen or setting.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace microblog {

struct LoginAnswer {
    std::optional<std::string> accessToken;  // nothing when absent or empty
    std::optional<std::string> uid;
    // The token's lifetime less one hour, in seconds (saturating); nothing without "expires_in".
    std::optional<std::int64_t> lifetimeSeconds;
    bool cancelled = false;  // "error_code" 21330: the user refused

    // The values of an http(s) address's fragment; nothing for an address that is not one.
    static std::optional<LoginAnswer> read(std::string_view address);
};

// Whether `address` is the login's answer for the registered `redirectAddress`: the same
// endpoint, with a fragment.
bool isLoginAnswerAddress(std::string_view address, std::string_view redirectAddress);

}  // namespace microblog
