#include "microblog/sina/RedirectAddress.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/Utf8.h"

namespace microblog {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::optional<AddressParts> AddressParts::parse(std::string_view address) {
    AddressParts parts;
    std::size_t colon = address.find("://");
    if (colon == std::string_view::npos)
        return std::nullopt;
    parts.scheme = lower(address.substr(0, colon));
    if (parts.scheme != "http" && parts.scheme != "https")
        return std::nullopt;
    std::string_view rest = address.substr(colon + 3);
    if (std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    std::size_t authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view pathAndQuery =
        authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    if (authority.empty() || authority.find('@') != std::string_view::npos)
        return std::nullopt;
    parts.port = parts.scheme == "https" ? 443 : 80;
    if (std::size_t portColon = authority.rfind(':');
        portColon != std::string_view::npos && authority.find(']') == std::string_view::npos) {
        std::string_view port = authority.substr(portColon + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        parts.port = std::stoi(std::string(port));
        authority = authority.substr(0, portColon);
    }
    parts.host = lower(authority);
    parts.path = std::string(pathAndQuery.substr(0, pathAndQuery.find('?')));
    if (parts.path.empty())
        parts.path = "/";
    return parts;
}

bool AddressParts::sameEndpoint(const AddressParts& other) const {
    return scheme == other.scheme && host == other.host && port == other.port && path == other.path;
}

std::optional<std::string> fragmentValue(const AddressParts& address, std::string_view key) {
    if (!address.fragment)
        return std::nullopt;
    std::string_view rest = *address.fragment;
    while (true) {
        std::size_t amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        std::size_t eq = pair.find('=');
        if (eq != std::string_view::npos && pair.substr(0, eq) == key) {
            std::string value = platform::percentDecode(pair.substr(eq + 1));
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
