/*
 * Splits a multipart body into parts, each with its headers, name, filename and data.
 * parseMultipart takes the boundary from the content type and then walks the body from one
 * delimiter to the next, using the same parameter() helper for the content type and for each
 * Content-Disposition. Any break in the framing gives a failure, and the parts read up to then are
 * dropped.
 */
#include "tools/devserver/Multipart.h"

namespace devserver {

namespace {

using platform::Failure;

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Takes off one pair of surrounding quotes, if both are there; what stands between them is copied
// unchanged.
std::string unquote(std::string_view value) {
    value = trim(value);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// The value of `key=` among "a; key=value; b=..." parameters (case-insensitive key).
std::string parameter(std::string_view header, std::string_view key) {
    // Starts at the first ';', so a leading word such as "form-data" is never taken for a
    // parameter.
    size_t start = header.find(';');
    while (start != std::string_view::npos) {
        size_t end = header.find(';', start + 1);
        // A quoted value may itself hold ';'.
        size_t quote = header.find('"', start + 1);
        if (quote != std::string_view::npos && end != std::string_view::npos && quote < end) {
            size_t closing = header.find('"', quote + 1);
            // In `form-data; filename="a;b.png"` the first ';' found lies inside the quotes, so
            // the search for the end starts again behind the closing quote and the whole name is
            // kept.
            if (closing != std::string_view::npos)
                end = header.find(';', closing);
        }
        std::string_view item =
            header.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
        size_t eq = item.find('=');
        if (eq != std::string_view::npos && equalsIgnoringCase(trim(item.substr(0, eq)), key)) {
            return unquote(item.substr(eq + 1));
        }
        start = end;
    }
    return {};
}

}  // namespace

platform::Result<std::vector<MultipartPart>> parseMultipart(std::string_view body,
                                                            std::string_view contentType) {
    std::string boundary = parameter(contentType, "boundary");
    if (boundary.empty())
        return Failure{"multipart: no boundary in the content type"};
    const std::string delimiter = "--" + boundary;

    std::vector<MultipartPart> parts;
    // Text in front of the first delimiter is ignored.
    size_t at = body.find(delimiter);
    if (at == std::string_view::npos)
        return Failure{"multipart: the boundary never occurs"};
    at += delimiter.size();
    // At the top of each round `at` stands just behind a delimiter. It is never beyond the end of
    // the body, so substr cannot throw; a body cut off here gives a shorter view and ends as a
    // malformed line.
    for (;;) {
        if (body.substr(at, 2) == "--")
            return parts;  // the closing delimiter
        if (body.substr(at, 2) != "\r\n")
            return Failure{"multipart: malformed delimiter line"};
        at += 2;
        size_t headEnd = body.find("\r\n\r\n", at);
        if (headEnd == std::string_view::npos)
            return Failure{"multipart: a part has no head"};
        MultipartPart part;
        std::string_view head = body.substr(at, headEnd - at);
        while (!head.empty()) {
            size_t lineEnd = head.find("\r\n");
            std::string_view line = head.substr(0, lineEnd);
            size_t colon = line.find(':');
            // A head line without a colon is skipped, not treated as a failure.
            if (colon != std::string_view::npos) {
                part.headers.emplace_back(std::string(trim(line.substr(0, colon))),
                                          std::string(trim(line.substr(colon + 1))));
            }
            head =
                lineEnd == std::string_view::npos ? std::string_view{} : head.substr(lineEnd + 2);
        }
        // When one of these headers occurs twice, the later one wins. A missing name or filename
        // parameter gives an empty string.
        for (const auto& [name, value] : part.headers) {
            if (equalsIgnoringCase(name, "Content-Disposition")) {
                part.name = parameter(value, "name");
                part.filename = parameter(value, "filename");
            } else if (equalsIgnoringCase(name, "Content-Type")) {
                part.contentType = value;
            }
        }
        size_t dataStart = headEnd + 4;
        // The line break in front of a delimiter belongs to the framing. Searching for both
        // together keeps it out of the data and leaves delimiter text in the middle of a line as
        // data.
        size_t next = body.find("\r\n" + delimiter, dataStart);
        if (next == std::string_view::npos)
            return Failure{"multipart: a part is not closed"};
        part.data = std::string(body.substr(dataStart, next - dataStart));
        parts.push_back(std::move(part));
        // Skips the line break and the delimiter: with boundary "X" the delimiter "--X" has 3
        // bytes, so next = 50 gives at = 55.
        at = next + 2 + delimiter.size();
    }
}

}  // namespace devserver
