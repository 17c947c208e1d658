// writeJson: a direct serializer (the depth limit and the refusals are ours; the text form is
// the one nlohmann's dump() writes for strings).
#include <cmath>

#include "platform/foundation/Json.h"
#include "platform/foundation/Utf8.h"

namespace platform {

namespace {

// Appends `s` quoted and escaped, or returns false before adding anything when it is not valid
// UTF-8.
bool appendString(std::string& out, std::string_view s) {
    if (!isValidUtf8(s))
        return false;
    static const char* hex = "0123456789abcdef";
    out += '"';
    // Unescaped bytes are copied in runs. For a"b, the quote at index 1 flushes "a" and moves
    // runStart to 2, and the append after the loop adds "b".
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // As unsigned, the bytes of multi-byte characters are 0x80 or more and pass through; as a
        // signed char they could be negative and be taken for control characters.
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(s, runStart, i - runStart);
        runStart = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
        }
    }
    out.append(s, runStart, s.size() - runStart);
    out += '"';
    return true;
}

// Appends `v` to `out`, recursing into containers; `depth` counts the containers around it. On
// false, `out` may hold a partial text such as "[1," and must be discarded, as writeJson does.
bool write(std::string& out, const Value& v, int depth) {
    switch (v.type()) {
        case Value::Type::Nil:
        case Value::Type::Null:
            out += "null";
            return true;
        case Value::Type::Bool:
            out += v.boolValue() ? "true" : "false";
            return true;
        case Value::Type::Integer:
            out += std::to_string(v.longLongValue());
            return true;
        case Value::Type::Double: {
            double d = v.doubleValue();
            // JSON has no notation for NaN or infinity, so the whole write is refused.
            if (!std::isfinite(d))
                return false;
            out += doubleDescription(d);
            return true;
        }
        case Value::Type::Text:
            return appendString(out, v.text());
        case Value::Type::List: {
            // The outermost container has depth 0, so the 512th has depth 511 and is written,
            // while the 513th is refused. Scalars are not checked, so the deepest container may
            // still hold them.
            if (depth >= kJsonMaxDepth)
                return false;
            out += '[';
            bool first = true;
            for (const Value& item : v.list()) {
                if (!first)
                    out += ',';
                first = false;
                if (!write(out, item, depth + 1))
                    return false;
            }
            out += ']';
            return true;
        }
        case Value::Type::Dictionary: {
            if (depth >= kJsonMaxDepth)
                return false;
            out += '{';
            bool first = true;
            for (const auto& [key, item] : v.dictionary()) {
                if (!first)
                    out += ',';
                first = false;
                if (!appendString(out, key))
                    return false;
                out += ':';
                if (!write(out, item, depth + 1))
                    return false;
            }
            out += '}';
            return true;
        }
        case Value::Type::Bytes:
        case Value::Type::Object:
            return false;
    }
    // Each case above returns, so this is reached only by a type value outside the enumeration.
    return false;
}

}  // namespace

// The text is handed out only when the whole value was written, so a caller never sees a partial
// one.
std::optional<std::string> writeJson(const Value& v) {
    std::string out;
    if (!write(out, v, 0))
        return std::nullopt;
    return out;
}

}  // namespace platform
