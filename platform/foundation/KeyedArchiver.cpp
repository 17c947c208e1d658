/*
 * Stores a record's fields in a dictionary and converts it to and from property list data. The
 * archiver collects entries until archivedData() writes them out, which leaves them in place for
 * further encoding. The unarchiver checks the root once, in fromData(), and after that each decode
 * call is a lookup that falls back to a zero value instead of failing.
 */
#include "platform/foundation/KeyedArchiver.h"

#include <limits>

#include "platform/foundation/PropertyList.h"

namespace platform {

void KeyedArchiver::encodeObject(std::string_view key, const Value& object) {
    if (object.isNil()) {
        // Nil also deletes a value encoded earlier under the same key.
        entries_.remove(key);
        return;
    }
    entries_.set(std::string(key), object);
}

void KeyedArchiver::encodeInt32(std::string_view key, std::int32_t value) {
    entries_.set(std::string(key), Value(static_cast<long long>(value)));
}

void KeyedArchiver::encodeInt64(std::string_view key, std::int64_t value) {
    entries_.set(std::string(key), Value(static_cast<long long>(value)));
}

void KeyedArchiver::encodeBool(std::string_view key, bool value) {
    entries_.set(std::string(key), Value(value));
}

void KeyedArchiver::encodeDouble(std::string_view key, double value) {
    entries_.set(std::string(key), Value(value));
}

Result<std::string> KeyedArchiver::archivedData() const {
    return PropertyList::write(Value(entries_));
}

Result<KeyedUnarchiver> KeyedUnarchiver::fromData(std::string_view archive) {
    Result<Value> root = PropertyList::read(archive);
    if (!root)
        return Failure{"keyed archive: " + root.error()};
    if (!root.value().isDictionary())
        return Failure{"keyed archive: the root is no dictionary"};
    return KeyedUnarchiver(root.value().dictionary());
}

Value KeyedUnarchiver::decodeObject(std::string_view key) const {
    const Value* value = entries_.find(key);
    return value ? *value : Value();
}

std::int32_t KeyedUnarchiver::decodeInt32(std::string_view key) const {
    const std::int64_t value = decodeInt64(key);
    // A value out of range gives 0 rather than its low 32 bits: 4294967297 reads as 0, not 1.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(value);
}

std::int64_t KeyedUnarchiver::decodeInt64(std::string_view key) const {
    const Value* value = entries_.find(key);
    return value && value->isInteger() ? value->longLongValue() : 0;
}

bool KeyedUnarchiver::decodeBool(std::string_view key) const {
    const Value* value = entries_.find(key);
    // Integers are not taken as booleans, so a stored 1 reads as false.
    return value && value->isBool() && value->boolValue();
}

double KeyedUnarchiver::decodeDouble(std::string_view key) const {
    const Value* value = entries_.find(key);
    // Integers are accepted here, but decodeInt64 does not accept doubles in return.
    return value && (value->isDouble() || value->isInteger()) ? value->doubleValue() : 0;
}

}  // namespace platform
