#pragma once
// Dynamic value: the one type for rows, server answers, request user information and
// notification objects.
//
// A Value is nil (absent), the shared null marker (what JSON null reads as), a bool, a 64-bit
// integer, a double, a text (UTF-8), bytes, a list, an insertion-ordered dictionary, or a shared
// object of any class. Lists and dictionaries have value semantics (copying copies them).
// Reading a missing key or an out-of-range index answers nil, never throws.
//
// The numeric readings follow the phone platform's rules: the integer value of a text is its
// leading decimal number (after leading blanks, sign allowed, 0 when there is none), the
// double value of a text is its leading decimal floating-point number; a number's text form is
// its decimal form. Main-thread or single-owner use; no internal locking.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// Base of objects a Value can carry by reference (records, controllers handed through
// notifications). `description` is the object's text form ("%@").
class Object {
  public:
    virtual ~Object() = default;
    virtual std::string description() const;
};

struct NullMarker {
    bool operator==(const NullMarker&) const = default;
};

using Bytes = std::vector<std::uint8_t>;

class Value;
using List = std::vector<Value>;

// Insertion-ordered dictionary from text keys to values. Setting an existing key replaces its
// value in place (the order stays that of the first insertion).
class Dictionary {
  public:
    using Entry = std::pair<std::string, Value>;

    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> entries);
    // Takes the entries in order; a repeated key keeps its first position and its last value.
    explicit Dictionary(std::vector<Entry> entries);

    // Nil when the key is missing.
    const Value& operator[](std::string_view key) const;
    bool contains(std::string_view key) const;
    // The stored value, or nullptr when the key is missing.
    Value* find(std::string_view key);
    const Value* find(std::string_view key) const;
    void set(std::string key, Value value);
    bool remove(std::string_view key);
    void clear();

    std::size_t size() const;
    bool empty() const;
    std::vector<std::string> keys() const;
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

    bool operator==(const Dictionary& other) const;

  private:
    std::vector<Entry> entries_;
};

class Value {
  public:
    enum class Type { Nil, Null, Bool, Integer, Double, Text, Bytes, List, Dictionary, Object };

    Value() = default;  // nil
    Value(NullMarker) : storage_(NullMarker{}) {}
    Value(bool b) : storage_(b) {}
    Value(int i) : storage_(static_cast<std::int64_t>(i)) {}
    Value(long i) : storage_(static_cast<std::int64_t>(i)) {}
    Value(long long i) : storage_(static_cast<std::int64_t>(i)) {}
    Value(unsigned i) : storage_(static_cast<std::int64_t>(i)) {}
    Value(unsigned long i);       // above INT64_MAX: stored as a double
    Value(unsigned long long i);  // above INT64_MAX: stored as a double
    Value(double d) : storage_(d) {}
    Value(const char* text) : storage_(std::string(text)) {}
    Value(std::string text) : storage_(std::move(text)) {}
    Value(std::string_view text) : storage_(std::string(text)) {}
    Value(platform::Bytes bytes) : storage_(std::move(bytes)) {}
    Value(platform::List list) : storage_(std::move(list)) {}
    Value(platform::Dictionary dict) : storage_(std::move(dict)) {}
    Value(std::shared_ptr<platform::Object> object) : storage_(std::move(object)) {}

    static Value null() { return Value(NullMarker{}); }

    Type type() const { return static_cast<Type>(storage_.index()); }
    bool isNil() const { return type() == Type::Nil; }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInteger() || isDouble() || isBool(); }
    bool isText() const { return type() == Type::Text; }
    bool isBytes() const { return type() == Type::Bytes; }
    bool isList() const { return type() == Type::List; }
    bool isDictionary() const { return type() == Type::Dictionary; }
    bool isObject() const { return type() == Type::Object; }

    // Numeric readings (phone platform semantics; nil, null and containers read 0 / false).
    int intValue() const;                // 32-bit, saturating like the platform
    std::int64_t longLongValue() const;  // 64-bit
    double doubleValue() const;
    float floatValue() const { return static_cast<float>(doubleValue()); }
    // Numbers: non-zero. Texts: after blanks, an optional sign and zeros, one of "tTyY1-9"
    // ("YES", "true", "-1", "007" are true; "0.5", "no" are false).
    bool boolValue() const;

    // The text form that "%@" prints: texts as they are, numbers in decimal,
    // nil as "(null)", the null marker as "<null>", containers in the platform's
    // property-list-like form.
    std::string description() const;

    // Access to contents; a wrong type answers an empty static value.
    const std::string& text() const;
    const platform::Bytes& bytes() const;
    const platform::List& list() const;
    const platform::Dictionary& dictionary() const;
    std::shared_ptr<platform::Object> object() const;
    template <class T>
    std::shared_ptr<T> objectAs() const {
        return std::dynamic_pointer_cast<T>(object());
    }

    // Mutable access; turns a nil value (or one of another kind) into an empty container of
    // that kind first.
    platform::List& mutableList();
    platform::Dictionary& mutableDictionary();

    // Dictionary lookup and list index; nil when missing, out of range or of another type.
    const Value& operator[](std::string_view key) const;
    const Value& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    const Value& at(std::size_t index) const;
    std::size_t count() const;  // list or dictionary size, text length in bytes, else 0

    bool operator==(const Value& other) const;

    static const Value& nil();

  private:
    std::variant<std::monostate, NullMarker, bool, std::int64_t, double, std::string,
                 platform::Bytes, platform::List, platform::Dictionary,
                 std::shared_ptr<platform::Object>>
        storage_;
};

// Defined once Value is complete: an entry is a pair holding a Value, which cannot be
// instantiated inside the dictionary's own class body.
inline void Dictionary::clear() {
    entries_.clear();
}
inline std::size_t Dictionary::size() const {
    return entries_.size();
}
inline bool Dictionary::empty() const {
    return entries_.empty();
}
inline std::vector<Dictionary::Entry>::const_iterator Dictionary::begin() const {
    return entries_.begin();
}
inline std::vector<Dictionary::Entry>::const_iterator Dictionary::end() const {
    return entries_.end();
}

// The phone platform's leading-number readings of a text, shared with Value.
std::int64_t leadingInteger(std::string_view text);  // "  -12abc" -> -12, "abc" -> 0, saturating
double leadingDouble(std::string_view text);         // "3.5e2x" -> 350, "x" -> 0
// NSString intValue: leadingInteger clamped to 32 bits.
int leadingInt32(std::string_view text);
// NSString boolValue: after blanks, an optional sign and zeros, one of "tTyY1-9".
bool leadingBool(std::string_view text);

// The decimal text of a double as the platform prints a number: the shortest digits that read
// back to the same double, fixed notation for exponents -4..16 ("3.5", "2", "0.001"), else
// "1e+20" / "1.5e-07"; "nan", "inf", "-inf".
std::string doubleDescription(double d);

}  // namespace platform
