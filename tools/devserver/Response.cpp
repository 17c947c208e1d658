/*
 * Fills in a route's answer; the setters for JSON, content and files replace the content type but
 * leave the status and extra headers alone.
 */
#include "tools/devserver/Response.h"

#include "tools/devserver/ContentTypes.h"

namespace devserver {

void Response::setHeader(std::string name, std::string value) {
    for (auto& [key, existing] : headers) {
        // A replaced header keeps its place in the order and the spelling of its first name.
        if (equalsIgnoringCase(key, name)) {
            existing = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
}

std::string Response::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name))
            return value;
    }
    return {};
}

void Response::setJson(std::string json) {
    setContent(std::move(json), "application/json; charset=utf-8");
}

void Response::setContent(std::string content, std::string type) {
    body = std::move(content);
    contentType = std::move(type);
}

void Response::setFile(std::string path) {
    // The type must be read from the path before the next line moves it away.
    contentType = contentTypeForPath(path);
    filePath = std::move(path);
}

}  // namespace devserver
