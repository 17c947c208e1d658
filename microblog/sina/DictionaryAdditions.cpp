/*
 * Reads typed fields from a parsed JSON value, treating a value that is not a dictionary like one
 * without the key. The getters differ in when the default applies: those for bool, int and 64-bit
 * numbers use it for null alone and give false or 0 for a missing key, while the string and time
 * getters use it in both cases.
 */
#include "microblog/sina/DictionaryAdditions.h"

#include "platform/foundation/PosixTimeFormat.h"

namespace microblog {

namespace {

const platform::Value* find(const platform::Value& object, std::string_view key) {
    if (!object.isDictionary())
        return nullptr;
    return object.dictionary().find(key);
}

}  // namespace

// With a default of true, a null field gives true but a missing key gives false.
bool getBoolValueForKey(const platform::Value& object, std::string_view key, bool defaultValue) {
    const platform::Value* value = find(object, key);
    if (value && value->isNull())
        return defaultValue;
    return value && value->boolValue();
}

int getIntValueForKey(const platform::Value& object, std::string_view key, int defaultValue) {
    const platform::Value* value = find(object, key);
    if (value && value->isNull())
        return defaultValue;
    return value ? value->intValue() : 0;
}

std::int64_t getLongLongValueValueForKey(const platform::Value& object, std::string_view key,
                                         std::int64_t defaultValue) {
    const platform::Value* value = find(object, key);
    if (value && value->isNull())
        return defaultValue;
    return value ? value->longLongValue() : 0;
}

// The value comes back unconverted, so a number stays a number; callers that need a string pass
// the result through textOf.
platform::Value getStringValueForKey(const platform::Value& object, std::string_view key,
                                     const platform::Value& defaultValue) {
    const platform::Value* value = find(object, key);
    if (!value || value->isNull() || value->isNil())
        return defaultValue;
    return *value;
}

std::int64_t getTimeValueForKey(const platform::Value& object, std::string_view key,
                                std::int64_t defaultValue) {
    const platform::Value* value = find(object, key);
    if (!value || !value->isText())
        return defaultValue;
    // The formats are tried in order and the first match wins. "Thu Jan 01 00:01:00 +0000 1970"
    // fits the first and "Thu, 01 Jan 1970 00:01:00 +0000" the second; both give 60.
    for (const char* format : {"%a %b %d %H:%M:%S %z %Y", "%a, %d %b %Y %H:%M:%S %z"}) {
        if (auto date = platform::parsePosixTime(value->text(), format))
            return static_cast<std::int64_t>(date->timeIntervalSince1970());
    }
    return defaultValue;
}

// Numbers are accepted because a field may arrive unquoted; null, lists and dictionaries give an
// empty string.
std::string textOf(const platform::Value& value) {
    if (value.isText())
        return value.text();
    if (value.isInteger() || value.isDouble())
        return value.description();
    return {};
}

}  // namespace microblog
