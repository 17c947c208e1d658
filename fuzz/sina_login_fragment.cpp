// The Sina login's answer over any addresses: the input holds, split at zero bytes, an address
// the page goes to, the registered redirect address, and a token, an account id and a lifetime.
// The page's address is read as the login page reads it (is it the answer, and what does its
// fragment hold); then an answer is made from the redirect address and the three values, and
// must be taken as the answer with exactly those values. Nothing crashes or overflows.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "microblog/sina/LoginAnswer.h"
#include "microblog/sina/RedirectAddress.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/Utf8.h"
#include "platform/foundation/Value.h"

namespace {

void checkRead(const microblog::LoginAnswer& answer) {
    if (answer.accessToken) {
        fuzz::check(!answer.accessToken->empty(), "an empty token is no token");
        fuzz::check(platform::isValidUtf8(*answer.accessToken), "a token is text");
    }
    if (answer.uid)
        fuzz::check(platform::isValidUtf8(*answer.uid), "an account id is text");
}

std::int64_t lessAnHour(std::int64_t seconds) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    return seconds < kMin + 3600 ? kMin : seconds - 3600;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string_view> in = fuzz::fieldsOf(fuzz::textOf(data, size), 5);
    std::string_view address = in[0], redirect = in[1], token = in[2], uid = in[3], expires = in[4];

    // The page's own address.
    auto parts = microblog::AddressParts::parse(address);
    auto answer = microblog::LoginAnswer::read(address);
    fuzz::check(answer.has_value() == parts.has_value(), "only an http(s) address is read");
    if (answer)
        checkRead(*answer);
    bool isAnswer = microblog::isLoginAnswerAddress(address, redirect);
    if (isAnswer) {
        fuzz::check(address.find('#') != std::string_view::npos, "an answer has a fragment");
        fuzz::check(answer.has_value(), "an answer is read");
        fuzz::check(microblog::isLoginAnswerAddress(address, address),
                    "an answer is its own redirect address");
    }
    if (auto at = address.find('@'); at != std::string_view::npos) {
        std::string_view beforeAt = address.substr(0, at);
        bool inAuthority =
            beforeAt.find("://") != std::string_view::npos &&
            beforeAt.find_first_of("/?#", beforeAt.find("://") + 3) == std::string_view::npos;
        fuzz::check(!(inAuthority && isAnswer), "an address naming a user is never the answer");
    }

    // An answer made from the redirect address.
    auto redirectParts = microblog::AddressParts::parse(redirect);
    if (!redirectParts || redirect.find('#') != std::string_view::npos)
        return 0;
    std::string made = std::string(redirect) +
                       "#access_token=" + platform::escapeQueryComponent(token) +
                       "&expires_in=" + platform::escapeQueryComponent(expires) +
                       "&uid=" + platform::escapeQueryComponent(uid);
    fuzz::check(microblog::isLoginAnswerAddress(made, redirect),
                "the redirect address with a fragment is the answer");
    auto read = microblog::LoginAnswer::read(made);
    fuzz::check(read.has_value(), "an answer is read");
    checkRead(*read);
    bool tokenIsText = !token.empty() && platform::isValidUtf8(token);
    fuzz::check(read->accessToken.has_value() == tokenIsText, "a token is read when it is text");
    if (tokenIsText)
        fuzz::check(*read->accessToken == token, "the token is read as it was sent");
    fuzz::check(read->uid.has_value() == platform::isValidUtf8(uid),
                "an account id is read when it is text");
    if (read->uid)
        fuzz::check(*read->uid == uid, "the account id is read as it was sent");
    bool expiresIsText = platform::isValidUtf8(expires);
    fuzz::check(read->lifetimeSeconds.has_value() == expiresIsText,
                "a lifetime is read when it is text");
    if (read->lifetimeSeconds)
        fuzz::check(*read->lifetimeSeconds == lessAnHour(platform::leadingInteger(expires)),
                    "the lifetime is the one sent less an hour");
    fuzz::check(!read->cancelled, "an answer with a token is no refusal");
    auto refused = microblog::LoginAnswer::read(made + "&error_code=21330");
    fuzz::check(refused && refused->cancelled, "error code 21330 is a refusal");
    // A page with the answer's fragment elsewhere is not the answer.
    std::string elsewhere =
        std::string(redirect.substr(0, redirect.find_first_of("?"))) + "/elsewhere#access_token=x";
    fuzz::check(!microblog::isLoginAnswerAddress(elsewhere, redirect),
                "another path is not the answer");
    return 0;
}
