/*
 * Serves both directions of date conversion. The digit and offset readers take the whole text and
 * a position, and move the position only on success, so a caller can try one reading and fall back
 * to another. matchName instead gets the remaining text and hands back a length for the caller to
 * step over. The append helpers add to the end of a string, and appendOffset leaves its padding to
 * appendNumber.
 */
#pragma once
// Month and weekday names of the two locales the date texts use, independent of the process
// locale, and the scanning steps both date formatters share. Internal to the date formatters.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::date_text {

using Names12 = std::array<std::string_view, 12>;
using Names7 = std::array<std::string_view, 7>;  // Sunday first

inline constexpr Names12 kEnglishMonthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline constexpr Names12 kEnglishMonthsLong = {"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
inline constexpr Names7 kEnglishWeekdaysShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
inline constexpr Names7 kEnglishWeekdaysLong = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};

inline constexpr Names12 kChineseMonthsShort = {"1月", "2月", "3月", "4月",  "5月",  "6月",
                                                "7月", "8月", "9月", "10月", "11月", "12月"};
inline constexpr Names12 kChineseMonthsLong = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                               "七月", "八月", "九月", "十月", "十一月", "十二月"};
inline constexpr Names7 kChineseWeekdaysShort = {"周日", "周一", "周二", "周三",
                                                 "周四", "周五", "周六"};
inline constexpr Names7 kChineseWeekdaysLong = {"星期日", "星期一", "星期二", "星期三",
                                                "星期四", "星期五", "星期六"};

// Case-insensitive for ASCII letters; other bytes must be equal.
inline bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i];
        char b = prefix[i];
        if (a >= 'A' && a <= 'Z') {
            a = static_cast<char>(a - 'A' + 'a');
        }
        if (b >= 'A' && b <= 'Z') {
            b = static_cast<char>(b - 'A' + 'a');
        }
        if (a != b) {
            return false;
        }
    }
    return true;
}

// Index of the longest name that starts `text`, and its length; -1 when none does.
template <std::size_t N>
int matchName(std::string_view text, const std::array<std::string_view, N>& names,
              std::size_t& length) {
    // Only a strictly longer name replaces the best one, so the first of equally long matches
    // stays. With length starting at 0 an empty name cannot match, and a failed search leaves
    // length at 0.
    int best = -1;
    length = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i].size() > length && startsWithIgnoringCase(text, names[i])) {
            best = static_cast<int>(i);
            length = names[i].size();
        }
    }
    return best;
}

// Reads between minDigits and maxDigits ASCII digits at `pos`.
inline std::optional<long long> readDigits(std::string_view text, std::size_t& pos, int minDigits,
                                           int maxDigits, int* digitsRead = nullptr) {
    long long value = 0;
    int n = 0;
    // Stops at maxDigits even when more digits follow and leaves those for the next field: 0930
    // with a maximum of two gives 9 and stops before 30.
    while (n < maxDigits && pos + n < text.size() && text[pos + n] >= '0' && text[pos + n] <= '9') {
        value = value * 10 + (text[pos + n] - '0');
        ++n;
    }
    if (n < minDigits) {
        return std::nullopt;
    }
    pos += n;
    if (digitsRead != nullptr) {
        *digitsRead = n;
    }
    return value;
}

enum class ZoneNames { Allowed, Refused };

// A zone offset in seconds: "+0800", "+08:00", "+08", "-0530", "Z"; with names allowed also
// "GMT", "UTC", "GMT+08:00", "UTC+8".
inline std::optional<int> readOffset(std::string_view text, std::size_t& pos, ZoneNames names) {
    std::string_view rest = text.substr(pos);
    if (!rest.empty() && (rest[0] == 'Z' || rest[0] == 'z')) {
        pos += 1;
        return 0;
    }
    std::size_t p = pos;
    bool named = false;
    if (names == ZoneNames::Allowed &&
        (startsWithIgnoringCase(rest, "GMT") || startsWithIgnoringCase(rest, "UTC"))) {
        p += 3;
        named = true;
    }
    if (p >= text.size() || (text[p] != '+' && text[p] != '-')) {
        // A bare name is a zero offset, with pos placed right after it.
        if (named) {
            pos = p;
            return 0;
        }
        return std::nullopt;
    }
    const int sign = text[p] == '-' ? -1 : 1;
    ++p;
    int hourDigits = 0;
    auto hours = readDigits(text, p, 1, 2, &hourDigits);
    if (!hours) {
        return std::nullopt;
    }
    long long minutes = 0;
    if (p < text.size() && text[p] == ':') {
        // A colon commits to two minute digits, so "+08:" fails.
        ++p;
        auto m = readDigits(text, p, 2, 2);
        if (!m) {
            return std::nullopt;
        }
        minutes = *m;
    } else if (hourDigits == 2) {
        // Minutes without a colon are optional and read through a copy of the position, so "+08"
        // alone still counts. A single hour digit means that no digit came next, so there is
        // nothing to look for then.
        std::size_t q = p;
        if (auto m = readDigits(text, q, 2, 2)) {
            minutes = *m;
            p = q;
        }
    }
    if (*hours > 23 || minutes > 59) {
        return std::nullopt;
    }
    pos = p;
    // For "-0530" this is -(5 * 3600 + 30 * 60) = -19800.
    return sign * static_cast<int>(*hours * 3600 + minutes * 60);
}

// width is a minimum: 2013 at width 2 stays whole. The sign stands before the zeros and is not
// counted, so -5 at width 2 gives "-05".
inline void appendNumber(std::string& out, long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) {
        out += '-';
    }
    for (int i = static_cast<int>(digits.size()); i < width; ++i) {
        out += '0';
    }
    out += digits;
}

// Splits the magnitude so that the sign appears once: -19800 gives 5 hours and 330 % 60 = 30
// minutes, hence "-05:30" with a colon. Seconds short of a full minute are dropped.
inline void appendOffset(std::string& out, int offset, bool colon) {
    out += offset < 0 ? '-' : '+';
    const int magnitude = offset < 0 ? -offset : offset;
    appendNumber(out, magnitude / 3600, 2);
    if (colon) {
        out += ':';
    }
    appendNumber(out, magnitude / 60 % 60, 2);
}

}  // namespace platform::date_text
