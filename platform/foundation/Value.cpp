/*
 * Implements the lookups, conversions and comparisons of dynamic values. Dictionary keeps its
 * entries in a vector and searches it linearly, which preserves insertion order but makes a lookup
 * cost grow with the size. The numeric readings of Value switch on the stored kind, sending texts
 * to the leading-number functions and doubles to the saturating conversions here. Readers that
 * return a reference answer one of the shared constants when there is nothing to return. Equality
 * recurses through containers by way of Value's own operator.
 */
#include "platform/foundation/Value.h"

#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

namespace platform {

namespace {

// These have static storage, so a reference to one stays valid after the reader returns.
const std::string kEmptyText;
const Bytes kEmptyBytes;
const List kEmptyList;
const Dictionary kEmptyDictionary;
const Value kNil;

// Doubles to integers: truncation toward zero, saturating at the type's limits, NaN as 0.
template <class Int>
Int saturatingFromDouble(double d) {
    // NaN compares false with both limits and would otherwise reach the cast, which is undefined
    // for it.
    if (std::isnan(d))
        return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    // The largest 64-bit integer has no exact double and rounds up to 2^63. The test below must
    // therefore include equality, since casting 2^63 itself would overflow.
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
    if (d <= lo)
        return std::numeric_limits<Int>::min();
    if (d >= hi)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(d);
}

// Clamps instead of wrapping: 3000000000 gives 2147483647.
int saturatingInt32(std::int64_t i) {
    if (i > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (i < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(i);
}

bool numbersEqual(const Value& a, const Value& b) {
    auto asInt = [](const Value& v) -> std::optional<std::int64_t> {
        if (v.isInteger() || v.isBool())
            return v.longLongValue();
        return std::nullopt;
    };
    auto ia = asInt(a), ib = asInt(b);
    // Two integers are compared without a detour through double, which would make 9007199254740993
    // equal to 9007199254740992.
    if (ia && ib)
        return *ia == *ib;
    if (ia || ib) {
        // One integer, one double: equal only when the double is exactly that integer.
        std::int64_t i = ia ? *ia : *ib;
        double d = ia ? b.doubleValue() : a.doubleValue();
        // The negated form also rejects NaN. The lower bound is included because -2^63 fits in 64
        // bits; 2^63 does not, and the cast below needs a value in range.
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
            return false;
        // 1.5 fails the truncation test. The double is turned into an integer, not the reverse, so
        // no digits of i are rounded away.
        return std::trunc(d) == d && static_cast<std::int64_t>(d) == i;
    }
    return a.doubleValue() == b.doubleValue();
}

}  // namespace

// ---- Dictionary ----

Dictionary::Dictionary(std::initializer_list<Entry> entries) {
    for (const auto& e : entries)
        set(e.first, e.second);
}

Dictionary::Dictionary(std::vector<Entry> entries) {
    // Up to 16 entries, set() with its linear search needs at most 120 key comparisons; longer
    // lists use a hash map instead.
    if (entries.size() <= 16) {
        entries_.reserve(entries.size());
        for (auto& e : entries)
            set(std::move(e.first), std::move(e.second));
        return;
    }
    // The keys are views into the strings of entries, so those strings must not move while the map
    // is in use.
    std::unordered_map<std::string_view, std::size_t> seen;
    seen.reserve(entries.size());
    std::vector<bool> keep(entries.size(), true);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto [it, inserted] = seen.emplace(entries[i].first, i);
        if (!inserted) {
            // With keys a, b, a and values 1, 2, 3 in a longer list, the first a takes 3 and the
            // last entry is dropped, leaving a=3, b=2.
            entries[it->second].second = std::move(entries[i].second);
            keep[i] = false;
        }
    }
    // No key was repeated, so the whole vector is taken over without moving single entries.
    if (seen.size() == entries.size()) {
        entries_ = std::move(entries);
        return;
    }
    // The views go before the key strings they point into are moved.
    seen.clear();
    entries_.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (keep[i])
            entries_.push_back(std::move(entries[i]));
    }
}

const Value& Dictionary::operator[](std::string_view key) const {
    const Value* v = find(key);
    // A missing key and a stored nil look the same here; contains() or find() tells them apart.
    return v ? *v : kNil;
}

// The pointer leads into entries_, so adding or removing a key can invalidate it.
Value* Dictionary::find(std::string_view key) {
    for (auto& e : entries_) {
        if (e.first == key)
            return &e.second;
    }
    return nullptr;
}

const Value* Dictionary::find(std::string_view key) const {
    for (const auto& e : entries_) {
        if (e.first == key)
            return &e.second;
    }
    return nullptr;
}

bool Dictionary::contains(std::string_view key) const {
    return find(key) != nullptr;
}

void Dictionary::set(std::string key, Value value) {
    // Both parameters are taken by value, so a value copied from this same dictionary stays intact
    // even if the vector reallocates below.
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

bool Dictionary::remove(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            // Later entries shift down and keep their order. Keys are unique, so the search can
            // stop here.
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

std::vector<std::string> Dictionary::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_)
        out.push_back(e.first);
    return out;
}

// Equal when both hold the same keys with equal values; the order does not matter.
bool Dictionary::operator==(const Dictionary& other) const {
    // With equal sizes and unique keys, finding each key of this one in the other is enough; no
    // search the other way is needed.
    if (size() != other.size())
        return false;
    for (const auto& e : entries_) {
        const Value* v = other.find(e.first);
        if (!v || !(*v == e.second))
            return false;
    }
    return true;
}

// ---- Value ----

Value::Value(unsigned long i) {
    // INT64_MAX itself still fits as an integer. Doubles from 2^63 up lie at least 2048 apart, so
    // low digits may be rounded.
    if (i > static_cast<unsigned long>(std::numeric_limits<std::int64_t>::max())) {
        storage_ = static_cast<double>(i);
    } else {
        storage_ = static_cast<std::int64_t>(i);
    }
}

// unsigned long and unsigned long long are distinct types even at equal width; without both
// overloads one of them would be ambiguous.
Value::Value(unsigned long long i) {
    if (i > static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max())) {
        storage_ = static_cast<double>(i);
    } else {
        storage_ = static_cast<std::int64_t>(i);
    }
}

int Value::intValue() const {
    // type() is the variant's index cast to the enum, so the order of Type must match the
    // variant's alternatives. If they drift apart, std::get throws.
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(storage_) ? 1 : 0;
        case Type::Integer:
            return saturatingInt32(std::get<std::int64_t>(storage_));
        case Type::Double:
            return saturatingFromDouble<int>(std::get<double>(storage_));
        case Type::Text:
            return leadingInt32(std::get<std::string>(storage_));
        default:
            return 0;
    }
}

std::int64_t Value::longLongValue() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(storage_) ? 1 : 0;
        case Type::Integer:
            return std::get<std::int64_t>(storage_);
        case Type::Double:
            return saturatingFromDouble<std::int64_t>(std::get<double>(storage_));
        case Type::Text:
            return leadingInteger(std::get<std::string>(storage_));
        default:
            return 0;
    }
}

double Value::doubleValue() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(storage_) ? 1.0 : 0.0;
        case Type::Integer:
            return static_cast<double>(std::get<std::int64_t>(storage_));
        case Type::Double:
            return std::get<double>(storage_);
        case Type::Text:
            return leadingDouble(std::get<std::string>(storage_));
        default:
            return 0.0;
    }
}

bool Value::boolValue() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(storage_);
        case Type::Integer:
            return std::get<std::int64_t>(storage_) != 0;
        case Type::Double:
            // A double of 0.5 is true, though the text "0.5" reads false. NaN is true as well,
            // since it differs from zero.
            return std::get<double>(storage_) != 0.0;
        case Type::Text:
            return leadingBool(std::get<std::string>(storage_));
        default:
            return false;
    }
}

const std::string& Value::text() const {
    // get_if answers nullptr for another kind, where std::get would throw.
    if (auto* s = std::get_if<std::string>(&storage_))
        return *s;
    return kEmptyText;
}

const Bytes& Value::bytes() const {
    if (auto* b = std::get_if<Bytes>(&storage_))
        return *b;
    return kEmptyBytes;
}

const List& Value::list() const {
    if (auto* l = std::get_if<List>(&storage_))
        return *l;
    return kEmptyList;
}

const Dictionary& Value::dictionary() const {
    if (auto* d = std::get_if<Dictionary>(&storage_))
        return *d;
    return kEmptyDictionary;
}

std::shared_ptr<Object> Value::object() const {
    if (auto* o = std::get_if<std::shared_ptr<Object>>(&storage_))
        return *o;
    return nullptr;
}

List& Value::mutableList() {
    // Content of another kind is discarded here. The returned reference holds until the Value is
    // given another kind.
    if (!isList())
        storage_ = List{};
    return std::get<List>(storage_);
}

Dictionary& Value::mutableDictionary() {
    // As with mutableList, an existing dictionary is kept and anything else is replaced.
    if (!isDictionary())
        storage_ = Dictionary{};
    return std::get<Dictionary>(storage_);
}

const Value& Value::operator[](std::string_view key) const {
    if (auto* d = std::get_if<Dictionary>(&storage_))
        return (*d)[key];
    return kNil;
}

const Value& Value::at(std::size_t index) const {
    if (auto* l = std::get_if<List>(&storage_)) {
        if (index < l->size())
            return (*l)[index];
    }
    return kNil;
}

std::size_t Value::count() const {
    switch (type()) {
        case Type::List:
            return std::get<List>(storage_).size();
        case Type::Dictionary:
            return std::get<Dictionary>(storage_).size();
        // Bytes, not characters: "é" counts 2. A Value holding raw bytes falls to the default and
        // counts 0.
        case Type::Text:
            return std::get<std::string>(storage_).size();
        default:
            return 0;
    }
}

// Numbers compare by value across bool, integer and double (1 == 1.0 == true); objects by
// identity; everything else by kind and contents.
bool Value::operator==(const Value& other) const {
    // The variant's own comparison calls different kinds unequal, so 1 and 1.0 must be handled
    // first. Lists and dictionaries compare their elements with this operator, so a list holding 1
    // equals a list holding 1.0.
    if (isNumber() && other.isNumber())
        return numbersEqual(*this, other);
    return storage_ == other.storage_;
}

const Value& Value::nil() {
    return kNil;
}

}  // namespace platform
