#pragma once
// The answer a devserver route fills in. The server adds Content-Length, applies Range requests
// to 200 answers of GET, and then the fault switches (Switches.h) of the route.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/devserver/Request.h"

namespace devserver {

struct Response {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";  // "" sends no Content-Type
    TextPairs headers;                                      // extra headers, sent in this order
    std::string body;
    // When set, the answer is this file's content (body is ignored) with "Accept-Ranges: bytes";
    // a file that cannot be read answers 404.
    std::string filePath;
    // When non-zero, the body goes out with "Transfer-Encoding: chunked", this many bytes per
    // chunk, so a client reads it in several pieces (the slow-body switch still sets its own
    // pieces, and a truncated body still stops half-way without the last chunk).
    std::size_t chunkSize = 0;

    // Replaces the first header of that name (case-insensitive) or adds it.
    void setHeader(std::string name, std::string value);
    // The first header of that name, or "" when absent.
    std::string header(std::string_view name) const;

    // Sets a JSON body ("application/json; charset=utf-8").
    void setJson(std::string json);
    // Sets a body with its content type.
    void setContent(std::string content, std::string type);
    // Answers with a file; the content type follows the file's extension.
    void setFile(std::string path);
};

}  // namespace devserver
