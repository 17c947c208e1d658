#pragma once
// Dates from the district server come as "yyyy/MM/dd HH:mm:ss" and are shown as "yyyy-MM-dd".

#include <string>
#include <string_view>

namespace core {

inline constexpr const char* kServerDateFormat = "yyyy/MM/dd HH:mm:ss";
inline constexpr const char* kShownDateFormat = "yyyy-MM-dd";

// The shown form of a server date; "" when the text is not in the server format.
std::string shownDateFromServerDate(std::string_view serverDate);

}  // namespace core
