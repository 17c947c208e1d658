/*
 * Looks a key up in an address's fragment, scanning its pairs from left to right.
 */
#include "microblog/sina/RedirectAddress.h"

#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/Utf8.h"

namespace microblog {

std::optional<std::string> fragmentValue(const AddressParts& address, std::string_view key) {
    if (!address.fragment)
        return std::nullopt;
    std::string_view rest = *address.fragment;
    while (true) {
        std::size_t amp = rest.find('&');
        // Without a further "&" the length is npos and takes all the rest.
        std::string_view pair = rest.substr(0, amp);
        std::size_t eq = pair.find('=');
        if (eq != std::string_view::npos && pair.substr(0, eq) == key) {
            // Decoding follows splitting, so "%26" inside a value cannot end it.
            std::string value = platform::percentDecode(pair.substr(eq + 1));
            // Invalid UTF-8 ends the search; later pairs are not tried.
            if (!platform::isValidUtf8(value))
                return std::nullopt;
            return value;
        }
        if (amp == std::string_view::npos)
            return std::nullopt;
        rest.remove_prefix(amp + 1);
    }
}

}  // namespace microblog
