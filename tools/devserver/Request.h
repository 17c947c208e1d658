#pragma once
// One HTTP request as a devserver route and the request log see it: text fields only, no library
// types, so tests and handlers read it without knowing the server underneath.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

using TextPairs = std::vector<std::pair<std::string, std::string>>;

struct Request {
    std::string method;    // "GET", "POST", ... as sent
    std::string path;      // percent-decoded path, without the query
    std::string target;    // the request target exactly as sent: raw path and raw query
    std::string rawQuery;  // the text after the first '?', as sent ("" when none)
    TextPairs query;       // rawQuery decoded ('+' is a space), in the order sent
    TextPairs headers;     // as received; sorted by name (same names in arrival order)
    std::string body;      // the whole body as received (bytes)

    // Sets target as sent, and the path, rawQuery and query read out of it.
    void setTarget(std::string sentTarget);

    // The first header of that name (names compare without case), or "" when absent.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
    // The first query value of that name, or "" when absent.
    std::string queryValue(std::string_view name) const;
    bool hasQuery(std::string_view name) const;
    // The body read as URL-encoded form fields, in the order sent.
    TextPairs formFields() const;
};

// Decodes "a=1&b=x+y&c=%E4%B8%AD" into its pairs in order; '+' is a space, a field without '='
// has an empty value, empty fields ("a=1&&b=2") are skipped.
TextPairs decodeFormText(std::string_view text);

// %XX triplets become their byte; a malformed triplet stays as it is. With PlusSign::Space, '+'
// becomes a space (query and form text); with Literal (paths) it stays '+'.
enum class PlusSign { Literal, Space };
std::string percentDecode(std::string_view text, PlusSign plus);

// Case-insensitive ASCII comparison (header names, tokens).
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace devserver
