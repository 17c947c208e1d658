// Percent escaping and decoding, and the URL builder, over any bytes. The input is split at its
// zero bytes into a base URL, then keys and values. Every escaping decodes back to the bytes it
// was given; whole-URL escaping is idempotent; a built URL passes whole-URL escaping unchanged,
// and its query, split at "&" and "=" and decoded, gives back the pairs in order.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/UrlBuilder.h"

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

void checkEscapings(std::string_view text) {
    fuzz::check(platform::percentDecode(platform::escapeQueryComponent(text)) == text,
                "a query component decodes back");
    fuzz::check(platform::percentDecode(platform::escapePathSegment(text)) == text,
                "a path segment decodes back");
    fuzz::check(platform::formDecode(platform::escapeFormField(text)) == text,
                "a form field decodes back");
    std::string whole = platform::escapeWholeUrl(text);
    fuzz::check(platform::escapeWholeUrl(whole) == whole, "whole-URL escaping is idempotent");
    fuzz::check(platform::percentDecode(text).size() <= text.size(),
                "decoding never makes a text longer");
    (void)platform::formDecode(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzz::textOf(data, size);
    checkEscapings(input);

    std::vector<std::string_view> pieces = split(input, '\0');
    std::string_view base = pieces.front();
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    for (std::size_t i = 1; i + 1 < pieces.size(); i += 2)
        pairs.emplace_back(pieces[i], pieces[i + 1]);

    // A base the builder's promise covers: a plain address, its own text already escaped and
    // without a query or fragment of its own.
    std::string address = platform::escapeWholeUrl(base);
    address = address.substr(0, address.find_first_of("?#"));
    platform::UrlBuilder builder(address, "/api/list.ashx");
    // From a complete URL: the text stays first, as it was.
    platform::UrlBuilder fromUrl = platform::UrlBuilder::fromUrl(base);
    for (const auto& [key, value] : pairs) {
        builder.addQuery(key, value);
        fromUrl.addQuery(key, value);
    }
    const std::string& url = builder.text();
    fuzz::check(platform::escapeWholeUrl(url) == url, "a built URL passes whole-URL escaping");
    std::size_t question = url.find('?');
    fuzz::check((question == std::string::npos) == pairs.empty(), "pairs make a query");
    if (question != std::string::npos) {
        std::vector<std::string_view> fields =
            split(std::string_view(url).substr(question + 1), '&');
        fuzz::check(fields.size() == pairs.size(), "one field per pair");
        for (std::size_t i = 0; i < fields.size(); ++i) {
            std::size_t equals = fields[i].find('=');
            fuzz::check(equals != std::string_view::npos, "every field has its '='");
            fuzz::check(platform::percentDecode(fields[i].substr(0, equals)) == pairs[i].first,
                        "a key reads back");
            fuzz::check(platform::percentDecode(fields[i].substr(equals + 1)) == pairs[i].second,
                        "a value reads back");
        }
    }
    std::size_t fragment = base.find('#');
    std::string_view kept = base.substr(0, fragment);
    fuzz::check(std::string_view(fromUrl.text()).substr(0, kept.size()) == kept,
                "a complete URL stays first");
    return 0;
}
