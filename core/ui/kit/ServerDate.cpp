/*
 * Parses the text to a real date and prints it with a second formatter, so the time of day is
 * dropped.
 */
#include "core/ui/kit/ServerDate.h"

#include "platform/foundation/DateFormatter.h"

namespace core {

std::string shownDateFromServerDate(std::string_view serverDate) {
    platform::DateFormatter in(kServerDateFormat);
    auto date = in.dateFromString(serverDate);
    if (!date)
        return {};
    platform::DateFormatter out(kShownDateFormat);
    return out.stringFromDate(*date);
}

}  // namespace core
