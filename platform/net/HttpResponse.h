#pragma once
// What came back for a request: the status line, the header fields, the body and the address
// that answered (the last one, when redirects were followed).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/HttpHeaders.h"

namespace platform {

struct HttpResponse {
    int statusCode = 0;         // 0 until an answer has arrived
    std::string statusMessage;  // the reason phrase ("OK"), when the server sent one
    HttpHeaders headers;
    Bytes body;  // empty for downloads to a file and for bodies handed over in chunks
    std::string url;

    // The body's bytes as a text, as they are.
    std::string text() const { return std::string(body.begin(), body.end()); }
    // The body as a text when it is well-formed UTF-8, else nothing.
    std::optional<std::string> utf8Text() const;
    // The announced Content-Length, or nothing when there is none or it does not read.
    std::optional<std::uint64_t> contentLength() const;
};

// A decimal text of digits only, or nothing ("12" -> 12; "", "1x", "-1" -> nothing).
std::optional<std::uint64_t> parseDecimal(std::string_view text);

}  // namespace platform
