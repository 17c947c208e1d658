#pragma once
// Keyed archives: a record writes its fields under names, in the order it chooses, and reads
// them back by name. The archive is a property list (PropertyList.h): one dictionary whose
// entries keep the writing order. Integers are exact in 64 bits; a 32-bit read of a value
// beyond 32 bits, a read of a missing key or of a value of another kind gives the kind's zero
// (nil for objects), so an archive from another version never fails the record's decoding.
//
//     KeyedArchiver out;
//     out.encodeObject("text", Value("hello"));
//     out.encodeInt64("statusId", id);
//     Result<std::string> archive = out.archivedData();
//     Result<KeyedUnarchiver> in = KeyedUnarchiver::fromData(archive.value());

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

namespace platform {

class KeyedArchiver final {
  public:
    // Texts, bytes, lists and dictionaries of those; nil writes nothing.
    void encodeObject(std::string_view key, const Value& object);
    void encodeInt32(std::string_view key, std::int32_t value);
    void encodeInt64(std::string_view key, std::int64_t value);
    void encodeBool(std::string_view key, bool value);
    void encodeDouble(std::string_view key, double value);

    // The keys in the order written.
    const Dictionary& entries() const { return entries_; }
    // A failure when an object cannot be written (PropertyList's rules).
    Result<std::string> archivedData() const;

  private:
    Dictionary entries_;
};

class KeyedUnarchiver final {
  public:
    static Result<KeyedUnarchiver> fromData(std::string_view archive);
    explicit KeyedUnarchiver(Dictionary entries) : entries_(std::move(entries)) {}

    bool containsValueForKey(std::string_view key) const { return entries_.contains(key); }
    Value decodeObject(std::string_view key) const;
    std::int32_t decodeInt32(std::string_view key) const;
    std::int64_t decodeInt64(std::string_view key) const;
    bool decodeBool(std::string_view key) const;
    double decodeDouble(std::string_view key) const;

  private:
    Dictionary entries_;
};

}  // namespace platform
