#pragma once
// Reads typed fields out of the objects of one sample JSON file and keeps the first problem,
// with the file and the entry that caused it ("albums.json: albums[3]: \"title\" must be a
// text"). Reading goes on after a problem with empty values, so a loader checks ok() once at
// the end of a file instead of after every field. Never throws.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Result.h"

namespace devserver {

using Json = nlohmann::ordered_json;

enum class Presence { Required, Optional };

class JsonFieldReader final {
  public:
    explicit JsonFieldReader(std::string file) : file_(std::move(file)) {}

    // Parses `folder`/`file_`; a failure names the file.
    platform::Result<Json> parseFile(const std::string& folder) const;

    std::string text(const Json& object, std::string_view key, std::string_view where,
                     Presence presence = Presence::Required);
    std::vector<std::string> texts(const Json& object, std::string_view key,
                                   std::string_view where,
                                   Presence presence = Presence::Required);
    int integer(const Json& object, std::string_view key, std::string_view where);
    bool flag(const Json& object, std::string_view key, std::string_view where);
    // The array under `key`, or an empty array after recording a problem.
    const Json& list(const Json& object, std::string_view key, std::string_view where);
    // `where` of element `index` of the array `key` under `where`: "channels[2]".
    static std::string element(std::string_view where, std::string_view key, size_t index);

    void fail(std::string_view where, std::string_view problem);
    bool ok() const { return error_.empty(); }
    // The first problem as a failure ("sample data: news.json: ...").
    platform::Failure failure() const { return {error_}; }

  private:
    const Json* field(const Json& object, std::string_view key, std::string_view where,
                      Presence presence);

    std::string file_;
    std::string error_;
};

}  // namespace devserver
