/*
 * Picks the content type by comparing the text after the path's last dot with a small fixed table,
 * row by row, and returns a copy of the match or a general binary type.
 */
#include "tools/devserver/ContentTypes.h"

#include <array>
#include <utility>

#include "tools/devserver/Request.h"

namespace devserver {

std::string contentTypeForPath(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> types{{
        {"pdf", "application/pdf"},
        {"json", "application/json; charset=utf-8"},
        {"html", "text/html; charset=utf-8"},
        {"htm", "text/html; charset=utf-8"},
        {"txt", "text/plain; charset=utf-8"},
        {"xml", "application/xml"},
        {"css", "text/css"},
        {"js", "application/javascript"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"m3u8", "application/vnd.apple.mpegurl"},
        {"ts", "video/mp2t"},
        {"mp4", "video/mp4"},
        {"mp3", "audio/mpeg"},
        {"plist", "application/xml"},
    }};
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // The dot must belong to the last path segment: "v1.2/readme" has its dot before the slash and
    // gets the default, while "a.min.js" is looked up as "js".
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
        std::string_view extension = path.substr(dot + 1);
        // No row has an empty name, so a path ending in a dot also falls through to the default.
        for (const auto& [name, type] : types) {
            if (equalsIgnoringCase(name, extension))
                return std::string(type);
        }
    }
    return "application/octet-stream";
}

}  // namespace devserver
