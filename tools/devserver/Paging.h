#pragma once
// Paging of the district lists: "pageNum" is the page size (10 when absent) and "PageStart"
// says where the page starts, in one of two conventions, fixed per list (DistrictEndpoints.cpp
// names each list's):
//   PageIndex  PageStart 1, 2, 3...: page n holds rows (n - 1) * pageNum on (0 counts as 1);
//   Offset     PageStart 0 or 10, 20, 30...: the index of the page's first row.
// Without PageStart a request gets the first page. A page past the end is empty.

#include <cstddef>

#include "platform/foundation/Result.h"
#include "tools/devserver/JsonFieldReader.h"
#include "tools/devserver/Request.h"

namespace devserver {

enum class PageStart { PageIndex, Offset };

struct PageWindow {
    size_t first = 0;
    size_t size = 10;
};

inline constexpr size_t kDefaultPageSize = 10;
inline constexpr size_t kLargestPageSize = 100;

// The window a request asks for; a "pageNum" or "PageStart" that is not a whole number in range
// (pageNum 1 to 100, PageStart 0 to 100000) fails with a message naming the key.
platform::Result<PageWindow> pageWindow(const Request& request, PageStart convention);

// The rows of `rows` (a JSON list) inside the window, in order.
Json pageOf(const Json& rows, const PageWindow& window);

}  // namespace devserver
