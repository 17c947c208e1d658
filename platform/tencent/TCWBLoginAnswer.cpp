/*
 * Matches a loaded address against the redirect's endpoint and, on a match, cuts its fragment into
 * decoded pairs.
 */
#include "platform/tencent/TCWBLoginAnswer.h"

#include <algorithm>

#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/Utf8.h"

namespace platform {

std::optional<std::map<std::string, std::string>> tcwbLoginAnswer(std::string_view address,
                                                                  std::string_view redirectUri) {
    auto target = AddressParts::parse(address);
    auto redirect = AddressParts::parse(redirectUri);
    if (!target || !redirect || !target->fragment || !target->sameEndpoint(*redirect))
        return std::nullopt;
    std::map<std::string, std::string> values;
    std::string_view rest = *target->fragment;
    while (!rest.empty()) {
        // Without a further '&' the pair runs to the end: "a=1&b=2" gives "a=1", then "b=2".
        std::size_t amp = std::min(rest.find('&'), rest.size());
        std::string_view pair = rest.substr(0, amp);
        rest.remove_prefix(std::min(amp + 1, rest.size()));
        std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos)
            continue;
        // Decoding comes after the split, so an escaped '&' or '=' inside a value cannot cut the
        // pair short.
        std::string value = percentDecode(pair.substr(eq + 1));
        if (!isValidUtf8(value))
            continue;
        values.emplace(percentDecode(pair.substr(0, eq)), std::move(value));
    }
    return values;
}

}  // namespace platform
