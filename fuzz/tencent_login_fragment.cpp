// The Tencent login's answer over any addresses: the input holds, split at zero bytes, an address
// the login page goes to, the registered redirect address, and a token, an open id, a lifetime
// and a state. The page's address is read as the login page reads it (is it the answer, and what
// does its fragment hold); then an answer is made from the redirect address and the four values,
// and must be taken as the answer with exactly those values, the first of a repeated key winning.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/Utf8.h"
#include "platform/tencent/TCWBLoginAnswer.h"

namespace {

// A sent value is read as it was when it is text, and is missing otherwise.
void checkValue(const std::map<std::string, std::string>& values, const char* key,
                std::string_view sent, const char* promise) {
    auto found = values.find(key);
    if (platform::isValidUtf8(sent))
        fuzz::check(found != values.end() && found->second == sent, promise);
    else
        fuzz::check(found == values.end(), promise);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string_view> in = fuzz::fieldsOf(fuzz::textOf(data, size), 6);
    std::string_view address = in[0], redirect = in[1];

    // The page's own address.
    auto answer = platform::tcwbLoginAnswer(address, redirect);
    if (answer) {
        fuzz::check(address.find('#') != std::string_view::npos, "an answer has a fragment");
        fuzz::check(platform::AddressParts::parse(address).has_value(), "an answer parses");
        fuzz::check(platform::tcwbLoginAnswer(address, address) == answer,
                    "an answer is its own redirect address");
        for (const auto& [key, value] : *answer)
            fuzz::check(platform::isValidUtf8(value), "the answer's values are text");
        std::string_view authority = address.substr(address.find("://") + 3);
        authority = authority.substr(0, authority.find_first_of("/?#"));
        fuzz::check(authority.find('@') == std::string_view::npos,
                    "an address naming a user is never the answer");
    }

    // An answer made from the redirect address.
    if (!platform::AddressParts::parse(redirect) || redirect.find('#') != std::string_view::npos)
        return 0;
    const char* keys[] = {"access_token", "openid", "expires_in", "state"};
    std::string made = std::string(redirect) + "#";
    for (std::size_t i = 0; i < 4; ++i)
        made +=
            std::string(i ? "&" : "") + keys[i] + "=" + platform::escapeQueryComponent(in[2 + i]);
    if (platform::isValidUtf8(in[2]))
        made += "&access_token=second";
    auto read = platform::tcwbLoginAnswer(made, redirect);
    fuzz::check(read.has_value(), "the redirect address with a fragment is the answer");
    for (std::size_t i = 0; i < 4; ++i)
        checkValue(*read, keys[i], in[2 + i], "a value is read as it was sent, the first one");
    std::string elsewhere = std::string(redirect.substr(0, redirect.find('?'))) + "/x#openid=o";
    fuzz::check(!platform::tcwbLoginAnswer(elsewhere, redirect), "another path is not the answer");
    std::string noFragment = std::string(redirect);
    fuzz::check(!platform::tcwbLoginAnswer(noFragment, redirect), "no fragment, no answer");
    return 0;
}
