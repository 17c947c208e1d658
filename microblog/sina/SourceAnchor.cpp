/*
 * Splits a post's source text into link text and target by plain searching, not by parsing HTML.
 */
#include "microblog/sina/SourceAnchor.h"

namespace microblog {

SourceAnchor SourceAnchor::read(std::string_view text) {
    SourceAnchor anchor;
    if (text.find("<a href") == std::string_view::npos) {
        anchor.source = std::string(text);
        return anchor;
    }
    // From here an anchor was seen, so the target is at least an empty string, even when no href
    // value can be cut out.
    anchor.sourceUrl = std::string();
    constexpr std::string_view kHref = "<a href=\"";
    if (std::size_t open = text.find(kHref); open != std::string_view::npos) {
        std::size_t start = open + kHref.size();
        if (std::size_t close = text.find('"', start); close != std::string_view::npos)
            anchor.sourceUrl = std::string(text.substr(start, close - start));
    }
    std::size_t tagEnd = text.find("\">");
    std::size_t linkEnd = text.find("</a>");
    if (tagEnd != std::string_view::npos && linkEnd != std::string_view::npos &&
        tagEnd + 2 <= linkEnd) {
        // The 2 skips the quote and bracket closing the opening tag: with tagEnd 25 and linkEnd
        // 30, three characters from 27 are taken. The order check above keeps the unsigned length
        // from wrapping.
        anchor.source = std::string(text.substr(tagEnd + 2, linkEnd - tagEnd - 2));
    }
    return anchor;
}

}  // namespace microblog
