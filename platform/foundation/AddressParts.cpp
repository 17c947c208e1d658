/*
 * Splits an http or https address by cutting pieces off in a fixed order: scheme, fragment, path,
 * then port, with what remains taken as the host. Scheme and host are lowered on the way, so
 * sameEndpoint can compare plainly; the path keeps its case.
 */
#include "platform/foundation/AddressParts.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

std::string lowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The unsigned type matters: std::tolower is undefined for negative values other than EOF.
    for (unsigned char c : text)
        out += static_cast<char>(std::tolower(c));
    return out;
}

bool allDigits(std::string_view text) {
    // The empty check is needed because all_of is true for an empty range; it makes "host:" fail
    // to parse.
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::optional<AddressParts> AddressParts::parse(std::string_view address) {
    std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos)
        return std::nullopt;
    AddressParts parts;
    parts.scheme = lowerCase(address.substr(0, schemeEnd));
    if (parts.scheme == "http")
        parts.port = 80;
    else if (parts.scheme == "https")
        parts.port = 443;
    else
        return std::nullopt;
    std::string_view rest = address.substr(schemeEnd + 3);
    // The fragment is cut first, since it may itself hold "/" or "?" that would mislead the host
    // and path searches.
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
    // A colon starts a port only after the closing bracket: "[::1]:8080" gives port 8080, while in
    // "[::1]" the last colon lies inside the literal and the default port stays.
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
        std::string_view port = authority.substr(colon + 1);
        // At most five digits also keeps std::stoi within range, so it cannot throw.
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

bool AddressParts::sameEndpoint(const AddressParts& other) const {
    return scheme == other.scheme && host == other.host && port == other.port && path == other.path;
}

}  // namespace platform
