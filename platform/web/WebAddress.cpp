/*
 * Address helpers for the web view, built on GLib's URI functions. Input that does not parse gives
 * an empty result, nullopt or an empty scheme, and GLib's error is freed here, so callers only
 * test the result.
 */
#include "platform/web/WebAddress.h"

#include <glib.h>

#include <cctype>
#include <memory>

namespace platform {

namespace {

struct GFreeDeleter {
    void operator()(char* p) const { g_free(p); }
};
using GString_ = std::unique_ptr<char, GFreeDeleter>;

}  // namespace

std::optional<std::string> resolveRedirect(std::string_view current, std::string_view location) {
    std::string base(current);
    std::string reference(location);
    GError* error = nullptr;
    GString_ resolved(
        g_uri_resolve_relative(base.c_str(), reference.c_str(), G_URI_FLAGS_NONE, &error));
    if (!resolved) {
        g_clear_error(&error);
        return std::nullopt;
    }
    std::string target(resolved.get());
    // A target without a fragment inherits the current one: a page ending in "/a#top" redirected
    // to "/b" leads to "/b#top".
    if (target.find('#') == std::string::npos) {
        if (auto hash = base.find('#'); hash != std::string::npos)
            target += base.substr(hash);
    }
    return target;
}

std::string urlScheme(std::string_view url) {
    auto colon = url.find(':');
    // A colon in first place would leave an empty scheme, and front() below needs at least one
    // character.
    if (colon == std::string_view::npos || colon == 0)
        return {};
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.')
            return {};
        // Lower case lets callers compare directly: "HTTP:" gives "http".
        scheme += static_cast<char>(std::tolower(u));
    }
    return std::isalpha(static_cast<unsigned char>(scheme.front())) ? scheme : std::string();
}

std::optional<std::string> filePathOfUrl(std::string_view url) {
    if (urlScheme(url) != "file")
        return std::nullopt;
    std::string text(url);
    // The fragment is no part of the file's path.
    if (auto hash = text.find('#'); hash != std::string::npos)
        text.erase(hash);
    GError* error = nullptr;
    GString_ path(g_filename_from_uri(text.c_str(), nullptr, &error));
    if (!path) {
        g_clear_error(&error);
        return std::nullopt;
    }
    return std::string(path.get());
}

}  // namespace platform
