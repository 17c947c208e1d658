#pragma once
// JSON reader and writer over Value.
//
// Reading: any JSON text (RFC 8259, a UTF-8 byte-order mark allowed). Integers stay exact in
// 64 bits; an unsigned integer above INT64_MAX and every number with a fraction or exponent
// becomes a double; null becomes Value::null(); objects keep their keys in text order (a
// repeated key keeps its first position and its last value). Nesting deeper than
// kJsonMaxDepth levels, ill-formed UTF-8 and trailing text are errors. Nothing throws.
//
// Writing, in the one form request bodies are sent in: no whitespace; object keys in the
// dictionary's order; `"` and `\` escaped; U+0000-U+001F as \b \f \n \r \t or \u00xx (lower-case
// hex); every other character as it is (the slash and Chinese text included); integers in
// decimal, doubles in the platform's shortest form (3.5 -> 3.5, 2.0 -> 2, 1e20 -> 1e+20).
// Nil and null write as null. There is no text (nullopt) when the value nests deeper than
// kJsonMaxDepth, or holds bytes, an object, a NaN or infinite double, or a text or key that
// is not well-formed UTF-8.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

// An array or object is one level; 512 nested arrays read and write, 513 do not.
inline constexpr int kJsonMaxDepth = 512;

struct JsonParseResult {
    Value value;        // nil when parsing failed
    std::string error;  // empty on success, else a one-line message with the byte position
    bool ok() const { return error.empty(); }
};

JsonParseResult parseJson(std::string_view text);

std::optional<std::string> writeJson(const Value& v);

}  // namespace platform
