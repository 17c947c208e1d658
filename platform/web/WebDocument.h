#pragma once
// What kind of document a web view was given, and what a page is called.

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

// "application/pdf", "text/pdf" and the like (parameters and case ignored).
bool isPdfMimeType(std::string_view mimeType);
// Bytes that start with the PDF signature "%PDF-".
bool looksLikePdf(const Bytes& data);
// A PDF by type or by content.
bool isPdfDocument(const Bytes& data, std::string_view mimeType);

// The MIME type without parameters, lower case ("text/html").
std::string essentialMimeType(std::string_view contentType);
// A type for a local file, by its extension ("text/html" for ".htm").
std::string mimeTypeForPath(std::string_view path);

// The text of an HTML document's <title> element, blanks folded and entities &amp; &lt; &gt;
// &quot; &#39; replaced; "" when it has none.
std::string htmlTitle(std::string_view html);

}  // namespace platform
