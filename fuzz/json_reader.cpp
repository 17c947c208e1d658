// The JSON reader over any bytes: it answers a value or an error and never crashes; a value it
// reads writes back (when the writer can carry it) to a text that reads as the same value, and
// whose own writing then stays the same text.

#include <optional>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/foundation/Json.h"

namespace {

// Equal, where a double that was written in whole digits ("-90049226106109010") and read back
// as an integer counts as the same number when it converts back to the same double.
bool sameReading(const platform::Value& a, const platform::Value& b) {
    if (a.isNumber() && b.isNumber() && (a.isDouble() || b.isDouble()))
        return a.doubleValue() == b.doubleValue();
    if (a.isList() && b.isList()) {
        if (a.count() != b.count())
            return false;
        for (std::size_t i = 0; i < a.count(); ++i) {
            if (!sameReading(a.at(i), b.at(i)))
                return false;
        }
        return true;
    }
    if (a.isDictionary() && b.isDictionary()) {
        const auto& left = a.dictionary().entries();
        const auto& right = b.dictionary().entries();
        if (left.size() != right.size())
            return false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (left[i].first != right[i].first || !sameReading(left[i].second, right[i].second))
                return false;
        }
        return true;
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::JsonParseResult read = platform::parseJson(fuzz::textOf(data, size));
    if (!read.ok()) {
        fuzz::check(read.value.isNil(), "a failed read answers nil");
        return 0;
    }
    fuzz::check(!read.value.isNil(), "a read value is never nil");
    (void)read.value.description();
    std::optional<std::string> written = platform::writeJson(read.value);
    if (!written)
        return 0;
    platform::JsonParseResult again = platform::parseJson(*written);
    fuzz::check(again.ok(), "written JSON reads back");
    fuzz::check(sameReading(again.value, read.value), "written JSON reads back as the same value");
    // One round may still change the text: -0.0 writes as "-0", which reads as the integer 0.
    // From there on the text stays as it is.
    std::optional<std::string> second = platform::writeJson(again.value);
    fuzz::check(second.has_value(), "JSON read back writes again");
    fuzz::check(platform::writeJson(platform::parseJson(*second).value) == second,
                "written JSON settles after one round");
    return 0;
}
