/*
 * Assembles a URL in one growing text. The constructor or fromUrl sets the starting text, and the
 * integer addQuery hands over to the string_view one, which reads the text itself to decide which
 * separator is due, so no pair count is kept.
 */
#include "platform/foundation/UrlBuilder.h"

#include "platform/foundation/PercentEscape.h"

namespace platform {

UrlBuilder::UrlBuilder(std::string_view base, std::string_view path) : text_(base) {
    if (path.empty())
        return;
    while (!text_.empty() && text_.back() == '/')
        text_.pop_back();
    if (path.front() != '/')
        text_ += '/';
    text_ += path;
}

UrlBuilder UrlBuilder::fromUrl(std::string_view url) {
    UrlBuilder b;
    b.text_ = std::string(url);
    return b;
}

UrlBuilder& UrlBuilder::addQuery(std::string_view key, std::string_view value) {
    std::size_t query = text_.find('?');
    std::size_t fragment = text_.find('#');
    // A "?" after "#" is part of the fragment, so "a#b?c" counts as having no query and becomes
    // "a?k=v#b?c".
    if (fragment != std::string::npos && (query == std::string::npos || query > fragment)) {
        query = std::string::npos;
    }
    std::string tail;
    if (fragment != std::string::npos) {
        // Pairs go before a fragment, which stays last.
        tail = text_.substr(fragment);
        text_.resize(fragment);
    }
    if (query == std::string::npos) {
        text_ += '?';
    } else if (text_.back() != '?' && text_.back() != '&') {
        // A text ending in "?" or "&" already has its separator.
        text_ += '&';
    }
    text_ += escapeQueryComponent(key);
    text_ += '=';
    text_ += escapeQueryComponent(value);
    text_ += tail;
    return *this;
}

UrlBuilder& UrlBuilder::addQuery(std::string_view key, std::int64_t value) {
    return addQuery(key, std::string_view(std::to_string(value)));
}

}  // namespace platform
