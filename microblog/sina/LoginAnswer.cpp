/*
 * Splits the login's redirect address and reads its fragment values into a LoginAnswer, and tells
 * whether an address is such an answer at all.
 */
#include "microblog/sina/LoginAnswer.h"

#include <limits>

#include "microblog/sina/RedirectAddress.h"
#include "platform/foundation/Value.h"

namespace microblog {

std::optional<LoginAnswer> LoginAnswer::read(std::string_view address) {
    auto parts = AddressParts::parse(address);
    if (!parts)
        return std::nullopt;
    LoginAnswer answer;
    answer.accessToken = fragmentValue(*parts, "access_token");
    if (answer.accessToken && answer.accessToken->empty())
        answer.accessToken.reset();
    answer.uid = fragmentValue(*parts, "uid");
    // A missing code compares unequal, so it does not count as cancelled.
    answer.cancelled = fragmentValue(*parts, "error_code") == "21330";
    if (auto expiresIn = fragmentValue(*parts, "expires_in")) {
        constexpr std::int64_t kHour = 3600;
        std::int64_t seconds = platform::leadingInteger(*expiresIn);
        // An "expires_in" of 86400 gives 82800, while 1800 gives -1800, a moment already past. The
        // comparison keeps the subtraction from overflowing near the smallest integer.
        answer.lifetimeSeconds = seconds < std::numeric_limits<std::int64_t>::min() + kHour
                                     ? std::numeric_limits<std::int64_t>::min()
                                     : seconds - kHour;
    }
    return answer;
}

bool isLoginAnswerAddress(std::string_view address, std::string_view redirectAddress) {
    auto target = AddressParts::parse(address);
    auto redirect = AddressParts::parse(redirectAddress);
    return target && redirect && target->fragment && target->sameEndpoint(*redirect);
}

}  // namespace microblog
