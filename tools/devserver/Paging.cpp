/*
 * Turns a request's paging parameters into a window of row indexes and cuts that window out of a
 * JSON list.
 */
#include "tools/devserver/Paging.h"

#include <charconv>
#include <optional>
#include <string>

namespace devserver {

namespace {

// The whole text must be digits: "12a" stops early, "-1" and "" do not parse, and a number too big
// for size_t reports an error instead of wrapping.
std::optional<size_t> wholeNumber(std::string_view text, size_t largest) {
    size_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        value > largest) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

platform::Result<PageWindow> pageWindow(const Request& request, PageStart convention) {
    PageWindow window;
    if (request.hasQuery("pageNum")) {
        auto size = wholeNumber(request.queryValue("pageNum"), kLargestPageSize);
        if (!size || *size == 0)
            return platform::Failure{"参数pageNum无效：" + request.queryValue("pageNum")};
        window.size = *size;
    }
    if (request.hasQuery("PageStart")) {
        auto start = wholeNumber(request.queryValue("PageStart"), 100'000);
        if (!start)
            return platform::Failure{"参数PageStart无效：" + request.queryValue("PageStart")};
        // The size has to be read first, because page numbers are multiplied by it: PageStart 3
        // with pageNum 20 starts at row (3 - 1) * 20 = 40.
        window.first = convention == PageStart::Offset ? *start
                       : *start == 0                   ? 0
                                                       : (*start - 1) * window.size;
    }
    return window;
}

Json pageOf(const Json& rows, const PageWindow& window) {
    Json page = Json::array();
    // A window past the end yields an empty list, and a last page may be short.
    for (size_t i = window.first; i < rows.size() && i < window.first + window.size; ++i)
        page.push_back(rows[i]);
    return page;
}

}  // namespace devserver
