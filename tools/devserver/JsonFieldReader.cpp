/*
 * Loads one JSON file and reads checked fields from its objects. parseFile hands its failure
 * straight back, while the field readers go through field(), note a problem with fail() and return
 * an empty value. Callers pass a `where` path, which element() can build, so that the message
 * names the entry. One reader serves one file, because error_ is never cleared.
 */
#include "tools/devserver/JsonFieldReader.h"

#include "platform/foundation/Files.h"

namespace devserver {

namespace {

// A static value, so list() can return a reference to it that stays valid after the call.
const Json& emptyArray() {
    static const Json empty = Json::array();
    return empty;
}

}  // namespace

platform::Result<Json> JsonFieldReader::parseFile(const std::string& folder) const {
    auto contents = platform::readFile(platform::joinPath(folder, file_));
    if (!contents)
        return platform::Failure{"sample data: " + file_ + ": " + contents.error()};
    // The false turns exceptions off: bad JSON comes back as a discarded value, tested next.
    Json parsed = Json::parse(*contents, nullptr, false);
    if (parsed.is_discarded())
        return platform::Failure{"sample data: " + file_ + ": not JSON"};
    if (!parsed.is_object())
        return platform::Failure{"sample data: " + file_ + ": must hold a JSON object"};
    return parsed;
}

void JsonFieldReader::fail(std::string_view where, std::string_view problem) {
    // Only the first problem is kept, as later ones may just follow from the empty values returned
    // after it.
    if (!error_.empty())
        return;
    error_ = "sample data: " + file_;
    if (!where.empty())
        error_ += ": " + std::string(where);
    error_ += ": " + std::string(problem);
}

// An absent optional field gives nullptr silently, but a parent that is no object is a problem
// even then. The pointer leads into `object` and is valid only as long as that stays alive and
// unchanged.
const Json* JsonFieldReader::field(const Json& object, std::string_view key,
                                   std::string_view where, Presence presence) {
    if (!object.is_object()) {
        fail(where, "must be an object");
        return nullptr;
    }
    auto found = object.find(std::string(key));
    if (found == object.end()) {
        if (presence == Presence::Required)
            fail(where, "missing \"" + std::string(key) + "\"");
        return nullptr;
    }
    return &*found;
}

std::string JsonFieldReader::text(const Json& object, std::string_view key,
                                  std::string_view where, Presence presence) {
    const Json* value = field(object, key, where, presence);
    if (!value)
        return {};
    if (!value->is_string()) {
        fail(where, "\"" + std::string(key) + "\" must be a text");
        return {};
    }
    return value->get<std::string>();
}

std::vector<std::string> JsonFieldReader::texts(const Json& object, std::string_view key,
                                                std::string_view where, Presence presence) {
    std::vector<std::string> out;
    const Json* value = field(object, key, where, presence);
    if (!value)
        return out;
    if (!value->is_array()) {
        fail(where, "\"" + std::string(key) + "\" must be a list of texts");
        return out;
    }
    for (const auto& item : *value) {
        if (!item.is_string()) {
            fail(where, "\"" + std::string(key) + "\" must be a list of texts");
            // One item of another type drops the whole list, including the texts already read.
            return {};
        }
        out.push_back(item.get<std::string>());
    }
    return out;
}

int JsonFieldReader::integer(const Json& object, std::string_view key, std::string_view where) {
    const Json* value = field(object, key, where, Presence::Required);
    if (!value)
        return 0;
    // The range is checked at 64 bits before the value is narrowed to int. 1.0 is refused too,
    // because the parser stores it as a floating-point number.
    if (!value->is_number_integer() || value->get<std::int64_t>() < 0 ||
        value->get<std::int64_t>() > 1'000'000) {
        fail(where, "\"" + std::string(key) + "\" must be a whole number from 0 to 1000000");
        return 0;
    }
    return value->get<int>();
}

bool JsonFieldReader::flag(const Json& object, std::string_view key, std::string_view where) {
    const Json* value = field(object, key, where, Presence::Optional);
    if (!value)
        return false;
    if (!value->is_boolean()) {
        fail(where, "\"" + std::string(key) + "\" must be true or false");
        return false;
    }
    return value->get<bool>();
}

// The result refers into `object` or to the shared empty array, so callers can loop over it
// without testing for failure first.
const Json& JsonFieldReader::list(const Json& object, std::string_view key,
                                  std::string_view where) {
    const Json* value = field(object, key, where, Presence::Required);
    if (!value)
        return emptyArray();
    if (!value->is_array()) {
        fail(where, "\"" + std::string(key) + "\" must be a list");
        return emptyArray();
    }
    return *value;
}

// With where "channels[2]", key "items" and index 0 this gives "channels[2].items[0]"; with an
// empty where, just "items[0]".
std::string JsonFieldReader::element(std::string_view where, std::string_view key, size_t index) {
    std::string out(where);
    if (!out.empty())
        out += ".";
    out += std::string(key) + "[" + std::to_string(index) + "]";
    return out;
}

}  // namespace devserver
