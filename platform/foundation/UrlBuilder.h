#pragma once
// Builds query URLs: a base address and a path, then "key=value" pairs in the order added,
// each key and value escaped once as a query component (UTF-8 bytes as %XX), so Chinese
// text, blanks, "&", "=" and "+" inside a value reach the server as the value's own bytes.
//
//   UrlBuilder(base, "/api/list.ashx")
//       .addQuery("method", "list").addQuery("name", "部门 公告").addQuery("page", 1).text()
//
// The result passes escapeWholeUrl unchanged.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class UrlBuilder final {
  public:
    // base: scheme, host, optional port and path ("http://h:8080" or "http://h/app/");
    // path: joined to it with exactly one "/" between them (empty path: base alone).
    UrlBuilder(std::string_view base, std::string_view path);

    // Starts from a complete URL text, kept as it is; pairs follow with "&" (with "?" when
    // the text has no query yet, nothing when it already ends in "?" or "&").
    static UrlBuilder fromUrl(std::string_view url);

    UrlBuilder& addQuery(std::string_view key, std::string_view value);
    UrlBuilder& addQuery(std::string_view key, const char* value) {
        return addQuery(key, std::string_view(value));
    }
    UrlBuilder& addQuery(std::string_view key, std::int64_t value);
    UrlBuilder& addQuery(std::string_view key, int value) {
        return addQuery(key, static_cast<std::int64_t>(value));
    }

    const std::string& text() const { return text_; }

  private:
    UrlBuilder() = default;

    std::string text_;
};

}  // namespace platform
