// The "%@" text form of values: scalars plainly, containers in the platform's old-style
// property-list description: four-space indents; inside a container every text form (texts,
// numbers, null, objects) is quoted unless it is only ASCII letters and digits, with `"`, `\`,
// newline, tab and return escaped, other control characters in octal and non-ASCII
// characters as \Uxxxx UTF-16 units.
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "platform/foundation/Value.h"

namespace platform {

namespace {

void indent(std::string& out, int level) {
    out.append(static_cast<std::size_t>(level) * 4, ' ');
}

// Compares ASCII ranges directly, so no locale can change the result and bytes from 0x80 up are
// not plain.
bool isPlainChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Keeps the low 16 bits and pads with zeros to four lower-case digits: 0xE9 becomes "00e9".
void appendHex4(std::string& out, unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04x", v & 0xFFFFu);
    out += buf;
}

// Decodes one UTF-8 sequence at text[i]; an invalid byte reads as U+FFFD and advances by one.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    auto b0 = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
    // byte in lead position, such as 0x80, matches no case and gives 0.
    int len = b0 < 0x80           ? 1
              : (b0 >> 5) == 0x6  ? 2
              : (b0 >> 4) == 0xE  ? 3
              : (b0 >> 3) == 0x1E ? 4
                                  : 0;
    // Tested before the loop below reads further bytes, so a sequence cut off by the end of the
    // text is not read past it.
    if (len == 0 || i + static_cast<std::size_t>(len) > text.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        // Skips just the lead byte, so the byte that broke the sequence is decoded afresh: 0xC3
        // followed by 'A' gives U+FFFD and then 'A'.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: for C3 A9, 3 << 6 is 0xC0, and with 0x29 that
        // makes 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

void appendQuotedText(std::string& out, std::string_view text) {
    // Empty text does not count as plain, so it is written as a pair of quotes and stays visible
    // in the output.
    bool plain = !text.empty();
    for (char c : text) {
        if (!isPlainChar(static_cast<unsigned char>(c))) {
            plain = false;
            break;
        }
    }
    if (plain) {
        out += text;
        return;
    }
    out += '"';
    // The header has no increment because decodeUtf8 moves i past what it read, by at least one
    // byte, so the loop ends on malformed text too.
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = decodeUtf8(text, i);
        switch (cp) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (cp < 0x20 || cp == 0x7F) {
                    char buf[16];
                    // Three octal digits, padded with zeros: 0x1B is written as \033 and 0x7F as
                    // \177.
                    std::snprintf(buf, sizeof buf, "\\%03o", static_cast<unsigned>(cp));
                    out += buf;
                } else if (cp < 0x80) {
                    out += static_cast<char>(cp);
                } else if (cp < 0x10000) {
                    out += "\\U";
                    appendHex4(out, static_cast<unsigned>(cp));
                } else {
                    // Beyond 16 bits a character takes a surrogate pair. For U+1F600, v is 0xF600:
                    // its upper bits 0x3D give d83d and its lower ten bits 0x200 give de00.
                    char32_t v = cp - 0x10000;
                    out += "\\U";
                    appendHex4(out, 0xD800 + static_cast<unsigned>(v >> 10));
                    out += "\\U";
                    appendHex4(out, 0xDC00 + static_cast<unsigned>(v & 0x3FF));
                }
        }
    }
    out += '"';
}

std::string bytesDescription(const Bytes& bytes) {
    static const char* hex = "0123456789abcdef";
    std::string out = "<";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Groups of four bytes are parted by a space, with none before the first: 01 02 03 04 05
        // reads <01020304 05>, and no bytes read <>.
        if (i > 0 && i % 4 == 0)
            out += ' ';
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 0xF];
    }
    out += '>';
    return out;
}

void describeNested(std::string& out, const Value& v, int level);

// Indents its own opening bracket even where the caller has already begun the line. A list inside
// a top-level list therefore opens after eight spaces, four from the outer loop and four from
// here, while its closing bracket stands after four.
void describeContainer(std::string& out, const Value& v, int level) {
    indent(out, level);
    if (v.isList()) {
        out += "(\n";
        const List& list = v.list();
        for (std::size_t i = 0; i < list.size(); ++i) {
            indent(out, level + 1);
            describeNested(out, list[i], level + 1);
            // List items are separated, so the last has no comma; dictionary entries below are
            // each ended by a semicolon.
            if (i + 1 < list.size())
                out += ',';
            out += '\n';
        }
        indent(out, level);
        out += ')';
    } else {
        out += "{\n";
        for (const auto& [key, value] : v.dictionary()) {
            indent(out, level + 1);
            appendQuotedText(out, key);
            out += " = ";
            describeNested(out, value, level + 1);
            out += ";\n";
        }
        indent(out, level);
        out += '}';
    }
}

// Containers are written into the same string at the given level, since description() would start
// them again at level 0. Everything else becomes one text and is quoted as a whole.
void describeNested(std::string& out, const Value& v, int level) {
    if (v.isList() || v.isDictionary()) {
        describeContainer(out, v, level);
    } else if (v.isText()) {
        appendQuotedText(out, v.text());
    } else {
        // The integer 7 stays bare, while -7 and <null> get quotes because of their punctuation.
        appendQuotedText(out, v.description());
    }
}

}  // namespace

std::string Object::description() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails the mangled name is used, so the description still has a name.
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is freed here; after a failure the
    // pointer is null and free does nothing.
    std::free(demangled);
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<" + name + ": " + address + ">";
}

// Text at the top level comes back as it is, without quotes or escapes; those are added only
// inside a container.
std::string Value::description() const {
    switch (type()) {
        case Type::Nil:
            return "(null)";
        case Type::Null:
            return "<null>";
        case Type::Bool:
            return std::get<bool>(storage_) ? "1" : "0";
        case Type::Integer:
            return std::to_string(std::get<std::int64_t>(storage_));
        case Type::Double:
            return doubleDescription(std::get<double>(storage_));
        case Type::Text:
            return std::get<std::string>(storage_);
        case Type::Bytes:
            return bytesDescription(std::get<Bytes>(storage_));
        case Type::Object: {
            auto o = std::get<std::shared_ptr<Object>>(storage_);
            // An empty object pointer reads the same as Nil.
            return o ? o->description() : "(null)";
        }
        case Type::List:
        case Type::Dictionary: {
            std::string out;
            describeContainer(out, *this, 0);
            return out;
        }
    }
    return {};
}

}  // namespace platform
