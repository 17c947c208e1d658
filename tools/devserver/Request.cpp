/*
 * Splits and decodes the text of a request. setTarget cuts the raw target at the first '?' and
 * fills the path and query from the two halves; form bodies go through the same pair decoder as
 * the query. Lookups scan the pairs in order and the first match wins, with case ignored for
 * headers but not for query names.
 */
#include "tools/devserver/Request.h"

#include <utility>

namespace devserver {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Returns a pointer so that callers can tell an absent name from an empty value. It points into
// `pairs` and holds only while they are unchanged.
const std::string* findFirst(const TextPairs& pairs, std::string_view name, bool ignoreCase) {
    for (const auto& [key, value] : pairs) {
        if (ignoreCase ? equalsIgnoringCase(key, name) : key == name)
            return &value;
    }
    return nullptr;
}

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string percentDecode(std::string_view text, PlusSign plus) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Two more characters must follow, so a "%4" at the end stays as it is. Decoded text is
        // not decoded again: "%2541" becomes "%41".
        if (c == '%' && i + 2 < text.size()) {
            int high = hexValue(text[i + 1]);
            int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(c == '+' && plus == PlusSign::Space ? ' ' : c);
    }
    return out;
}

TextPairs decodeFormText(std::string_view text) {
    TextPairs pairs;
    size_t start = 0;
    // Fields are split before decoding, so an escaped "%26" stays inside its value. Only the first
    // '=' divides, so "a=b=c" gives "a" and "b=c". When no '&' is left, `start` becomes size + 1
    // and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view field = text.substr(start, end - start);
        if (!field.empty()) {
            size_t eq = field.find('=');
            std::string_view key = field.substr(0, eq);
            std::string_view value =
                eq == std::string_view::npos ? std::string_view{} : field.substr(eq + 1);
            pairs.emplace_back(percentDecode(key, PlusSign::Space),
                               percentDecode(value, PlusSign::Space));
        }
        start = end + 1;
    }
    return pairs;
}

void Request::setTarget(std::string sentTarget) {
    target = std::move(sentTarget);
    size_t question = target.find('?');
    rawQuery = question == std::string::npos ? std::string() : target.substr(question + 1);
    // "/a%20b?x=1+2" gives the path "/a b" and the query value "1 2". Cutting before decoding
    // keeps a "%3F" in the path from starting a query.
    path = percentDecode(std::string_view(target).substr(0, question), PlusSign::Literal);
    query = decodeFormText(rawQuery);
}

std::string Request::header(std::string_view name) const {
    const std::string* value = findFirst(headers, name, true);
    return value ? *value : std::string{};
}

bool Request::hasHeader(std::string_view name) const {
    return findFirst(headers, name, true) != nullptr;
}

std::string Request::queryValue(std::string_view name) const {
    const std::string* value = findFirst(query, name, false);
    return value ? *value : std::string{};
}

bool Request::hasQuery(std::string_view name) const {
    return findFirst(query, name, false) != nullptr;
}

// Decodes the body anew on each call and does not look at its Content-Type.
TextPairs Request::formFields() const {
    return decodeFormText(body);
}

}  // namespace devserver
