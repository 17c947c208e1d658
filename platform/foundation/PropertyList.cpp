/*
 * Converts between XML property lists and Value trees. Reading lets libxml2 build a document and
 * then walks it: convert recurses through dict and array elements, uses textOf for scalar content,
 * and stops at the first failure, reported with its line. Writing recurses in the same way through
 * writeValue, which appends indented text to one string and names the place of a failure by a path
 * such as root.items[2]. Both directions bound their depth and share one date formatter.
 */
#include "platform/foundation/PropertyList.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>

#include "platform/foundation/Base64.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DateObject.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/MarkupEscape.h"
#include "platform/foundation/Utf8.h"

namespace platform {

namespace {

constexpr std::string_view kDatePattern = "yyyy-MM-dd'T'HH:mm:ss'Z'";

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isXmlSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isXmlSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

bool isBlank(std::string_view s) {
    return trim(s).empty();
}

std::string_view name(const xmlNode* node) {
    return reinterpret_cast<const char*>(node->name);
}

std::string_view content(const xmlNode* node) {
    return node->content ? reinterpret_cast<const char*>(node->content) : "";
}

// Built once, on first use. The quoted Z in the pattern is only literal text to the formatter, so
// its zone must be set to UTC, which that Z stands for in the document.
const DateFormatter& dateFormatter() {
    static const DateFormatter formatter = [] {
        DateFormatter f{std::string(kDatePattern), TimeZone::utc()};
        f.setLocale(DateFormatter::Locale::Posix);
        return f;
    }();
    return formatter;
}

Failure failAt(const xmlNode* node, std::string message) {
    return Failure{"property list: " + message + " (line " + std::to_string(xmlGetLineNo(node)) +
                   ")"};
}

// The character content of a scalar element: text and CDATA, comments skipped.
Result<std::string> textOf(const xmlNode* element) {
    // Pieces on both sides of a comment are joined, so 12, a comment and 3 read as 123. The text
    // is not trimmed; callers do that where white space does not count.
    std::string text;
    for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
        switch (child->type) {
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
                text += content(child);
                break;
            case XML_COMMENT_NODE:
            case XML_PI_NODE:
                break;
            // References stay as nodes because read does not ask the parser to expand them.
            // Predefined ones, such as amp, arrive as plain text instead. Refusing the rest keeps
            // text from silently going missing.
            case XML_ENTITY_REF_NODE:
                return failAt(child, "entity &" + std::string(name(child)) + "; is not supported");
            case XML_ELEMENT_NODE:
                return failAt(child, std::string("<")
                                         .append(name(child))
                                         .append("> inside <")
                                         .append(name(element))
                                         .append(">"));
            default:
                return failAt(child, "unexpected content in <" + std::string(name(element)) + ">");
        }
    }
    return text;
}

// The element children of a container; stray text or entities are failures.
Result<std::vector<const xmlNode*>> elementsOf(const xmlNode* element) {
    std::vector<const xmlNode*> elements;
    for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
        switch (child->type) {
            case XML_ELEMENT_NODE:
                elements.push_back(child);
                break;
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
                if (!isBlank(content(child))) {
                    return failAt(child, "text \"" + std::string(trim(content(child))) +
                                             "\" inside <" + std::string(name(element)) + ">");
                }
                break;
            case XML_COMMENT_NODE:
            case XML_PI_NODE:
                break;
            case XML_ENTITY_REF_NODE:
                return failAt(child, "entity &" + std::string(name(child)) + "; is not supported");
            default:
                return failAt(child, "unexpected content in <" + std::string(name(element)) + ">");
        }
    }
    return elements;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    text = trim(text);
    bool negative = false;
    // The sign is taken off by hand because from_chars accepts no plus sign and, for an unsigned
    // type, no minus. That also makes a second sign an error: --5 is refused.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // The prefix counts only with something after it: 0x1F is read as 31, while a bare 0x stays
    // decimal, stops at the x and fails.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (negative) {
        // The negative range reaches one further than the positive: 9223372036854775808 is
        // accepted after a minus sign and refused without one. Subtracting from 0 in unsigned
        // arithmetic then gives the right bit pattern for the smallest value, where negating a
        // signed number would overflow.
        if (magnitude > static_cast<std::uint64_t>(INT64_MAX) + 1) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(0 - magnitude);
    }
    if (magnitude > static_cast<std::uint64_t>(INT64_MAX)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(magnitude);
}

std::optional<double> parseReal(std::string_view text) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // For a double from_chars does take a minus sign, so --5 would become 5 without this check.
    if (text.empty() || text[0] == '+' || text[0] == '-') {
        return std::nullopt;
    }
    double value = 0;
    // from_chars ignores the process locale, so the decimal point is a dot everywhere. It also
    // takes inf, infinity and nan, which lets the texts from realText be read back. A number too
    // large for a double, such as 1e999, fails.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Turns one element into a Value, calling itself with depth + 1 for children. A child's failure is
// passed up unchanged, so no partly filled container is returned. The depth check comes first,
// which bounds the recursion on deeply nested input.
Result<Value> convert(const xmlNode* element, int depth) {
    if (depth > PropertyList::kMaxDepth) {
        return failAt(element, "nesting deeper than " + std::to_string(PropertyList::kMaxDepth));
    }
    const std::string_view tag = name(element);
    if (tag == "dict") {
        auto children = elementsOf(element);
        if (!children) {
            return Failure{children.error()};
        }
        Dictionary dict;
        const auto& list = *children;
        // Children are taken in pairs, key then value, so keys stand at even positions. For key,
        // string, key, string the loop visits 0 and 2.
        for (std::size_t i = 0; i < list.size(); i += 2) {
            if (name(list[i]) != "key") {
                return failAt(list[i], std::string("<")
                                           .append(name(list[i]))
                                           .append("> where a <key> was expected in <dict>"));
            }
            auto key = textOf(list[i]);
            if (!key) {
                return Failure{key.error()};
            }
            if (i + 1 >= list.size()) {
                return failAt(list[i], "key \"" + *key + "\" has no value");
            }
            // A key in the value's place means the value was left out. Without this check convert
            // would complain of a key outside a dict, which would mislead.
            if (name(list[i + 1]) == "key") {
                return failAt(list[i + 1], "key \"" + *key + "\" has no value");
            }
            auto value = convert(list[i + 1], depth + 1);
            if (!value) {
                return value;
            }
            dict.set(std::move(*key), std::move(*value));
        }
        return Value(std::move(dict));
    }
    if (tag == "array") {
        auto children = elementsOf(element);
        if (!children) {
            return Failure{children.error()};
        }
        List list;
        list.reserve(children->size());
        for (const xmlNode* child : *children) {
            auto value = convert(child, depth + 1);
            if (!value) {
                return value;
            }
            list.push_back(std::move(*value));
        }
        return Value(std::move(list));
    }
    auto text = textOf(element);
    if (!text) {
        return Failure{text.error()};
    }
    if (tag == "string") {
        return Value(std::move(*text));
    }
    if (tag == "integer") {
        if (auto v = parseInteger(*text)) {
            return Value(static_cast<long long>(*v));
        }
        return failAt(element, "bad integer \"" + *text + "\"");
    }
    if (tag == "real") {
        if (auto v = parseReal(*text)) {
            return Value(*v);
        }
        return failAt(element, "bad real \"" + *text + "\"");
    }
    if (tag == "true" || tag == "false") {
        if (!isBlank(*text)) {
            return failAt(element, "<" + std::string(tag) + "> is not empty");
        }
        return Value(tag == "true");
    }
    if (tag == "date") {
        if (auto d = dateFormatter().dateFromString(trim(*text))) {
            return Value(std::shared_ptr<Object>(DateObject::make(*d)));
        }
        return failAt(element, "bad date \"" + *text + "\"");
    }
    if (tag == "data") {
        // Base64 text may be wrapped and indented, so white space is taken out before decoding
        // instead of relying on the decoder to skip it.
        std::string compact;
        for (char c : *text) {
            if (!isXmlSpace(c)) {
                compact += c;
            }
        }
        if (auto bytes = base64Decode(compact)) {
            return Value(std::move(*bytes));
        }
        return failAt(element, "bad Base64 in <data>");
    }
    if (tag == "key") {
        return failAt(element, "<key> outside a <dict>");
    }
    return failAt(element, "unknown element <" + std::string(tag) + ">");
}

// libxml2 reports some problems of a document (bytes its encoding cannot convert) only through
// its generic message handler, which prints them on standard error, and may then go on with
// the text cut short at that point as if the document were whole. While a list is read, the
// first such message is kept instead, and the read fails with it. The handler is libxml2's
// per-thread one.
class XmlMessages final {
  public:
    // Saves the handler and context in force and puts its own in place; the destructor puts the
    // saved pair back. libxml2 holds this object's address meanwhile, so it must not be copied or
    // moved. Because the handler is per thread, it must be destroyed on the thread that created
    // it.
    XmlMessages() : handler_(xmlGenericError), context_(xmlGenericErrorContext) {
        xmlSetGenericErrorFunc(this, keep);
    }
    ~XmlMessages() { xmlSetGenericErrorFunc(context_, handler_); }
    XmlMessages(const XmlMessages&) = delete;
    XmlMessages& operator=(const XmlMessages&) = delete;

    bool any() const { return any_; }
    // The first message, with libxml2's line breaks left out.
    const std::string& first() const { return first_; }

  private:
    static void keep(void* context, const char* format, ...) {
        auto* self = static_cast<XmlMessages*>(context);
        if (self->any_)
            return;
        self->any_ = true;
        char text[256];
        va_list arguments;
        va_start(arguments, format);
        // vsnprintf cuts a message longer than 255 characters and still ends it with a zero, so
        // the view below stays inside the buffer.
        std::vsnprintf(text, sizeof text, format, arguments);
        va_end(arguments);
        for (char c : std::string_view(text)) {
            if (c != '\n')
                self->first_ += c;
        }
    }

    xmlGenericErrorFunc handler_;
    void* context_;
    bool any_ = false;
    std::string first_;
};

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct ContextFree {
    void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};

// The context owns the error, so its message is copied before the context goes. trim takes off the
// line break that libxml2 puts at the end. The fixed text covers a document refused without a
// recorded message.
std::string lastErrorText(xmlParserCtxt* ctxt) {
    const xmlError* error = xmlCtxtGetLastError(ctxt);
    if (error == nullptr || error->message == nullptr) {
        return "property list: not a well-formed XML document";
    }
    std::string message(trim(error->message));
    return "property list: " + message + " (line " + std::to_string(error->line) + ")";
}

// ---- writing

bool isXmlText(std::string_view text) {
    // XML 1.0 has no way to write most control characters, not even as references, so such text
    // must be refused and cannot be escaped.
    if (!isValidUtf8(text)) {
        return false;
    }
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            return false;
        }
    }
    // U+FFFE and U+FFFF are not XML characters either.
    return text.find("\xEF\xBF\xBE") == std::string_view::npos &&
           text.find("\xEF\xBF\xBF") == std::string_view::npos;
}

std::string realText(double v) {
    if (std::isnan(v)) {
        return "nan";
    }
    if (std::isinf(v)) {
        return v > 0 ? "+infinity" : "-infinity";
    }
    char buffer[64];
    // Without a precision to_chars gives the shortest text that reads back as the same double, so
    // 0.1 is written as 0.1. The buffer is larger than any double needs in that form.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

// Appends the value and everything under it, indented by depth. On failure the string holds
// half-written text, so the caller must discard it, as write does. The path grows on the way down:
// from root, key items gives root.items and its third element root.items[2].
Status writeValue(std::string& out, const Value& value, int depth, const std::string& where) {
    if (depth > PropertyList::kMaxDepth) {
        return Failure{"property list: nesting deeper than " +
                       std::to_string(PropertyList::kMaxDepth) + " at " + where};
    }
    const std::string indent(static_cast<std::size_t>(depth), '\t');
    switch (value.type()) {
        case Value::Type::Bool:
            out += indent + (value.boolValue() ? "<true/>\n" : "<false/>\n");
            return {};
        case Value::Type::Integer:
            out += indent + "<integer>" + std::to_string(value.longLongValue()) + "</integer>\n";
            return {};
        case Value::Type::Double:
            out += indent + "<real>" + realText(value.doubleValue()) + "</real>\n";
            return {};
        case Value::Type::Text:
            if (!isXmlText(value.text())) {
                return Failure{"property list: text at " + where + " cannot be written in XML"};
            }
            out += indent + "<string>";
            appendEscapedMarkup(out, value.text(), MarkupQuotes::None);
            out += "</string>\n";
            return {};
        case Value::Type::Bytes:
            out += indent + "<data>" + base64Encode(value.bytes()) + "</data>\n";
            return {};
        case Value::Type::List: {
            if (value.list().empty()) {
                out += indent + "<array/>\n";
                return {};
            }
            out += indent + "<array>\n";
            std::size_t index = 0;
            for (const Value& item : value.list()) {
                Status s =
                    writeValue(out, item, depth + 1, where + "[" + std::to_string(index++) + "]");
                if (!s) {
                    return s;
                }
            }
            out += indent + "</array>\n";
            return {};
        }
        case Value::Type::Dictionary: {
            if (value.dictionary().empty()) {
                out += indent + "<dict/>\n";
                return {};
            }
            out += indent + "<dict>\n";
            for (const auto& [key, item] : value.dictionary()) {
                const std::string path = where + "." + key;
                if (!isXmlText(key)) {
                    return Failure{"property list: key at " + path + " cannot be written in XML"};
                }
                out += indent + "\t<key>";
                appendEscapedMarkup(out, key, MarkupQuotes::None);
                out += "</key>\n";
                Status s = writeValue(out, item, depth + 1, path);
                if (!s) {
                    return s;
                }
            }
            out += indent + "</dict>\n";
            return {};
        }
        case Value::Type::Object:
            // Dates are the only objects with an XML form here; any other object goes on to the
            // failure below.
            if (auto date = DateObject::dateFromValue(value)) {
                const std::string text = dateFormatter().stringFromDate(*date);
                if (text.empty()) {
                    return Failure{"property list: date at " + where + " is out of range"};
                }
                out += indent + "<date>" + text + "</date>\n";
                return {};
            }
            return Failure{"property list: object at " + where + " cannot be written"};
        // Property lists have no element for nil or null, so one such value anywhere in the tree
        // makes the whole write fail; callers must take them out first.
        case Value::Type::Nil:
        case Value::Type::Null:
            break;
    }
    return Failure{"property list: " + std::string(value.isNil() ? "nil" : "null") + " at " +
                   where + " cannot be written"};
}

}  // namespace

Result<Value> PropertyList::read(std::string_view document) {
    // Binary lists begin with these six bytes. Testing for them gives a clear message where the
    // XML parser would only report malformed text.
    if (document.substr(0, 6) == "bplist") {
        return Failure{"property list: the binary form is not supported"};
    }
    // xmlCtxtReadMemory takes the size as an int, so a larger one would not survive the cast.
    if (document.size() > static_cast<std::size_t>(INT_MAX)) {
        return Failure{"property list: document too large"};
    }
    // xmlInitParser sets up libxml2's global state; call_once runs it a single time even when
    // several threads make their first read together.
    static std::once_flag init;
    std::call_once(init, [] { xmlInitParser(); });

    std::unique_ptr<xmlParserCtxt, ContextFree> ctxt(xmlNewParserCtxt());
    if (!ctxt) {
        return Failure{"property list: out of memory"};
    }
    // NONET bars network access, NOERROR and NOWARNING keep reports off standard error, and
    // NOCDATA merges CDATA into ordinary text. XML_PARSE_NOENT is not set, so entity references
    // stay as nodes, which textOf and elementsOf refuse.
    const int options =
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    // Must exist before the parse starts; as a local object it puts the old handler back on every
    // return below.
    XmlMessages messages;
    std::unique_ptr<xmlDoc, DocFree> doc(xmlCtxtReadMemory(
        ctxt.get(), document.data(), static_cast<int>(document.size()), nullptr, nullptr, options));
    if (messages.any()) {
        return Failure{"property list: " + std::string(trim(messages.first()))};
    }
    if (!doc || !ctxt->wellFormed) {
        return Failure{lastErrorText(ctxt.get())};
    }
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (root == nullptr) {
        return Failure{"property list: empty document"};
    }
    // A document whose root is not a plist element is taken as a bare value, so a dict at the top
    // is accepted.
    if (name(root) != "plist") {
        return convert(root, 1);
    }
    auto children = elementsOf(root);
    if (!children) {
        return Failure{children.error()};
    }
    if (children->size() != 1) {
        return failAt(root, children->empty() ? "<plist> holds no value"
                                              : "<plist> holds more than one value");
    }
    return convert(children->front(), 1);
}

Result<Value> PropertyList::readFile(const std::string& path) {
    // The qualified name is needed: inside this class a plain readFile would mean this method.
    auto contents = platform::readFile(path);
    if (!contents) {
        return Failure{contents.error()};
    }
    auto value = read(*contents);
    if (!value) {
        return Failure{path + ": " + value.error()};
    }
    return value;
}

Result<std::string> PropertyList::write(const Value& value) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n";
    Status s = writeValue(out, value, 0, "root");
    if (!s) {
        return Failure{s.error()};
    }
    out += "</plist>\n";
    return out;
}

Status PropertyList::writeFile(const Value& value, const std::string& path) {
    // The whole text is built before the file is touched, so a value that cannot be written leaves
    // an existing file as it was.
    auto text = write(value);
    if (!text) {
        return Failure{text.error()};
    }
    return writeFileAtomically(path, *text);
}

}  // namespace platform
