#include "platform/tencent/TCWBLoginAnswer.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/Utf8.h"

namespace platform {

namespace {

std::string lowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text)
        out += static_cast<char>(std::tolower(c));
    return out;
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::optional<TCWBAddressParts> TCWBAddressParts::parse(std::string_view address) {
    std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos)
        return std::nullopt;
    TCWBAddressParts parts;
    parts.scheme = lowerCase(address.substr(0, schemeEnd));
    if (parts.scheme == "http")
        parts.port = 80;
    else if (parts.scheme == "https")
        parts.port = 443;
    else
        return std::nullopt;
    std::string_view rest = address.substr(schemeEnd + 3);
    if (std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    std::size_t hostEnd = std::min(rest.find_first_of("/?"), rest.size());
    std::string_view authority = rest.substr(0, hostEnd);
    std::string_view path = rest.substr(hostEnd);
    path = path.substr(0, std::min(path.find('?'), path.size()));
    if (authority.empty() || authority.find('@') != std::string_view::npos)
        return std::nullopt;
    std::size_t bracket = authority.rfind(']');
    std::size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
        std::string_view port = authority.substr(colon + 1);
        if (!allDigits(port) || port.size() > 5)
            return std::nullopt;
        parts.port = std::stoi(std::string(port));
        authority = authority.substr(0, colon);
    }
    if (authority.empty())
        return std::nullopt;
    parts.host = lowerCase(authority);
    parts.path = path.empty() ? "/" : std::string(path);
    return parts;
}

bool TCWBAddressParts::sameEndpoint(const TCWBAddressParts& other) const {
    return scheme == other.scheme && host == other.host && port == other.port && path == other.path;
}

std::optional<std::map<std::string, std::string>> tcwbLoginAnswer(std::string_view address,
                                                                  std::string_view redirectUri) {
    auto target = TCWBAddressParts::parse(address);
    auto redirect = TCWBAddressParts::parse(redirectUri);
    if (!target || !redirect || !target->fragment || !target->sameEndpoint(*redirect))
        return std::nullopt;
    std::map<std::string, std::string> values;
    std::string_view rest = *target->fragment;
    while (!rest.empty()) {
        std::size_t amp = std::min(rest.find('&'), rest.size());
        std::string_view pair = rest.substr(0, amp);
        rest.remove_prefix(std::min(amp + 1, rest.size()));
        std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos)
            continue;
        std::string value = percentDecode(pair.substr(eq + 1));
        if (!isValidUtf8(value))
            continue;
        values.emplace(percentDecode(pair.substr(0, eq)), std::move(value));
    }
    return values;
}

}  // namespace platform
