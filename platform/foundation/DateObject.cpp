/*
 * Prints the held date in UTC through the POSIX time formatter, and gets a date back from a Value
 * holding a DateObject.
 */
#include "platform/foundation/DateObject.h"

#include "platform/foundation/PosixTimeFormat.h"

namespace platform {

std::string DateObject::description() const {
    return formatPosixTime(date_, "%Y-%m-%d %H:%M:%S %z", TimeZone::utc());
}

std::optional<Date> DateObject::dateFromValue(const Value& value) {
    if (auto object = value.objectAs<DateObject>()) {
        return object->date();
    }
    return std::nullopt;
}

}  // namespace platform
