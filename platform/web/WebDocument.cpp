/*
 * Classifies web documents and reads a page's title out of its HTML with plain byte searches, not
 * a parser. Declared types are cut, trimmed and lower-cased before they are compared, and the
 * content test stands beside them for PDF bytes that arrive under another type. The functions keep
 * no state between calls and can be used in any order.
 */
#include "platform/web/WebDocument.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace platform {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Makes one pass and does not look again at what it wrote: "&amp;lt;" becomes "&lt;", not "<". An
// ampersand that starts none of the listed names is copied as it stands.
std::string replaceEntities(std::string_view text) {
    static const std::array<std::pair<std::string_view, std::string_view>, 6> entities{{
        {"&amp;", "&"},
        {"&lt;", "<"},
        {"&gt;", ">"},
        {"&quot;", "\""},
        {"&#39;", "'"},
        {"&nbsp;", " "},
    }};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& [name, value] : entities) {
                if (text.substr(i, name.size()) == name) {
                    out += value;
                    i += name.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

}  // namespace

std::string essentialMimeType(std::string_view contentType) {
    // Without a semicolon, find gives npos and substr keeps the whole text. "Text/HTML ;
    // charset=x" is cut to "Text/HTML ", then becomes "text/html".
    return lower(trim(contentType.substr(0, contentType.find(';'))));
}

bool isPdfMimeType(std::string_view mimeType) {
    std::string type = essentialMimeType(mimeType);
    return type == "application/pdf" || type == "text/pdf" || type == "application/x-pdf";
}

bool looksLikePdf(const Bytes& data) {
    static constexpr std::string_view signature = "%PDF-";
    return data.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), data.begin());
}

bool isPdfDocument(const Bytes& data, std::string_view mimeType) {
    return isPdfMimeType(mimeType) || looksLikePdf(data);
}

std::string mimeTypeForPath(std::string_view path) {
    auto dot = path.rfind('.');
    auto slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: in "a.b/c" the dot is at 1 and the slash at
    // 3, so the file has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return "application/octet-stream";
    std::string ext = lower(path.substr(dot + 1));
    if (ext == "html" || ext == "htm")
        return "text/html";
    if (ext == "pdf")
        return "application/pdf";
    if (ext == "txt")
        return "text/plain";
    if (ext == "png")
        return "image/png";
    if (ext == "jpg" || ext == "jpeg")
        return "image/jpeg";
    return "application/octet-stream";
}

std::string htmlTitle(std::string_view html) {
    // Lowering byte by byte keeps the length, so offsets found in this copy also fit the original,
    // from which the title is taken with its case intact.
    std::string folded = lower(html);
    auto open = folded.find("<title");
    if (open == std::string::npos)
        return {};
    auto start = folded.find('>', open);
    if (start == std::string::npos)
        return {};
    ++start;
    auto end = folded.find("</title", start);
    if (end == std::string::npos)
        return {};
    std::string title;
    bool blank = false;
    for (char c : html.substr(start, end - start)) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // A run of blanks is only noted here and written as one space before the next visible
            // character, so blanks at both ends vanish: "  A   b " gives "A b".
            blank = !title.empty();
            continue;
        }
        if (blank)
            title += ' ';
        blank = false;
        title += c;
    }
    return replaceEntities(title);
}

}  // namespace platform
