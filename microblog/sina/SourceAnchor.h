#pragma once
// The client line of a post or comment: the service sends "source" as an HTML anchor
// (<a href="..." rel="nofollow">client</a>); the records keep its link text and its target.

#include <optional>
#include <string>
#include <string_view>

namespace microblog {

struct SourceAnchor {
    std::string source;                    // the link text, or the whole text without an anchor
    std::optional<std::string> sourceUrl;  // the href value; nothing without an anchor

    static SourceAnchor read(std::string_view text);
};

}  // namespace microblog
