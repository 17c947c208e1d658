/*
 * Keeps header fields in a plain vector and scans it from the front, so the order of adding is
 * kept and the first match wins. Lookup, replacement and removal share equalsIgnoringCase, which
 * keeps them agreed on what counts as the same name.
 */
#include "platform/net/HttpHeaders.h"

#include <algorithm>

namespace platform {

namespace {
// Changes only A to Z and ignores the locale; other bytes, including those of UTF-8 sequences,
// pass unchanged.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

void HttpHeaders::add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::set(std::string name, std::string value) {
    auto first = std::find_if(fields_.begin(), fields_.end(),
                              [&](const Field& f) { return equalsIgnoringCase(f.first, name); });
    if (first == fields_.end()) {
        add(std::move(name), std::move(value));
        return;
    }
    first->first = std::move(name);
    first->second = std::move(value);
    // name has been moved from by now, so later duplicates are compared with the stored name. The
    // erasing starts behind first, which keeps this reference valid.
    const std::string& kept = first->first;
    auto next = std::next(first);
    fields_.erase(std::remove_if(next, fields_.end(),
                                 [&](const Field& f) { return equalsIgnoringCase(f.first, kept); }),
                  fields_.end());
}

bool HttpHeaders::remove(std::string_view name) {
    auto old = fields_.size();
    fields_.erase(std::remove_if(fields_.begin(), fields_.end(),
                                 [&](const Field& f) { return equalsIgnoringCase(f.first, name); }),
                  fields_.end());
    return fields_.size() != old;
}

bool HttpHeaders::contains(std::string_view name) const {
    return find(name) != nullptr;
}

std::string HttpHeaders::value(std::string_view name) const {
    const std::string* v = find(name);
    return v ? *v : std::string();
}

// The pointer leads into fields_, so a later add, set or remove can invalidate it.
const std::string* HttpHeaders::find(std::string_view name) const {
    for (const Field& f : fields_) {
        if (equalsIgnoringCase(f.first, name))
            return &f.second;
    }
    return nullptr;
}

}  // namespace platform
