#pragma once
// Property lists in the XML form, read into Values and written from them (the resource lists:
// settings, colour tables, the bundle's information list).
//
// Mapping: dict -> Dictionary (keys in file order; a repeated key keeps its first place and
// its last value), array -> List, string -> text, integer -> 64-bit integer (decimal or 0x
// hexadecimal), real -> double, true/false -> bool, date -> a DateObject (DateObject.h),
// data -> bytes (Base64, white space ignored). The root is the one element inside <plist>, or
// a bare value element. A malformed or unsupported document (XML errors, unknown elements,
// a key without a value, an integer beyond 64 bits, nesting deeper than 512, entities other
// than the predefined ones, bytes the declared encoding cannot convert, the binary form) is a
// failure naming the problem; nothing is ever fetched from the network while reading.
//
// Writing produces the same form, tab-indented, without a document type line; reals are
// written in their shortest exact form ("nan", "+infinity" and "-infinity" included). Nil, the
// null marker, objects other than dates, and texts that are not valid UTF-8 or hold control
// characters XML cannot carry are refused with a failure naming where they are.

#include <string>
#include <string_view>

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

namespace platform {

class PropertyList final {
  public:
    static Result<Value> read(std::string_view document);
    static Result<Value> readFile(const std::string& path);

    static Result<std::string> write(const Value& value);
    // Written atomically (Files.h).
    static Status writeFile(const Value& value, const std::string& path);

    static constexpr int kMaxDepth = 512;
};

}  // namespace platform
