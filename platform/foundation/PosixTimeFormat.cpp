/*
 * Reads and writes dates by walking a format string one directive at a time. Both directions first
 * expand the composite directives, so their switches handle only simple ones. The reader moves one
 * position through the text, collects fields and an optional offset, and turns them into a date
 * only at the end, because directives may come in any order. The writer splits the date into
 * components once and appends text for each directive.
 */
#include "platform/foundation/PosixTimeFormat.h"

#include "platform/foundation/DateText.h"

namespace platform {

namespace {

using namespace date_text;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

void skipSpaces(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && isSpace(text[pos])) {
        ++pos;
    }
}

// Expands the composite directives so the readers see only simple ones.
std::string expandFormat(std::string_view format) {
    // A percent sign and the character after it are consumed as a pair, so %%T stays an escaped
    // percent sign followed by a plain T. A lone percent sign at the end is copied as it is, and
    // both callers then refuse the format.
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            const char d = format[i + 1];
            if (d == 'T') {
                out += "%H:%M:%S";
                ++i;
                continue;
            }
            if (d == 'F') {
                out += "%Y-%m-%d";
                ++i;
                continue;
            }
            out += format[i];
            out += d;
            ++i;
            continue;
        }
        out += format[i];
    }
    return out;
}

}  // namespace

std::optional<Date> parsePosixTime(std::string_view text, std::string_view rawFormat,
                                   const TimeZone& zone) {
    const std::string format = expandFormat(rawFormat);
    DateComponents f;
    int hour12 = -1;
    int dayPeriod = -1;
    std::optional<int> offset;
    std::size_t pos = 0;

    // One or two digit number with strptime's leading blanks.
    auto number = [&](int maxDigits) -> std::optional<int> {
        skipSpaces(text, pos);
        // The width limit lets fields stand without separators: %Y%m%d reads 20110531 as 2011, 05
        // and 31. At most four digits are asked for, so the cast to int cannot overflow.
        auto v = readDigits(text, pos, 1, maxDigits);
        if (!v) {
            return std::nullopt;
        }
        return static_cast<int>(*v);
    };

    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (isSpace(c)) {
            skipSpaces(text, pos);
            continue;
        }
        if (c != '%') {
            if (pos >= text.size() || text[pos] != c) {
                return std::nullopt;
            }
            ++pos;
            continue;
        }
        if (i + 1 >= format.size()) {
            return std::nullopt;
        }
        const char d = format[++i];
        // Taken before any blanks are skipped, so names and AM/PM must start right at the current
        // position, unlike numbers and offsets, which pass over leading blanks themselves.
        const std::string_view rest = text.substr(pos);
        std::size_t length = 0;
        std::optional<int> v;
        switch (d) {
            case 'a':
            case 'A': {
                // Long names are tried first: the short list would match Tue in Tuesday and leave
                // sday unread. The index only shows that a name was found; the weekday is not
                // stored.
                int w = matchName(rest, kEnglishWeekdaysLong, length);
                if (w < 0) {
                    w = matchName(rest, kEnglishWeekdaysShort, length);
                }
                if (w < 0) {
                    return std::nullopt;
                }
                pos += length;
                break;
            }
            case 'b':
            case 'B':
            case 'h': {
                int m = matchName(rest, kEnglishMonthsLong, length);
                if (m < 0) {
                    m = matchName(rest, kEnglishMonthsShort, length);
                }
                if (m < 0) {
                    return std::nullopt;
                }
                f.month = m + 1;
                pos += length;
                break;
            }
            case 'd':
            case 'e':
                if (!(v = number(2))) {
                    return std::nullopt;
                }
                f.day = *v;
                break;
            case 'm':
                if (!(v = number(2))) {
                    return std::nullopt;
                }
                f.month = *v;
                break;
            case 'Y':
                if (!(v = number(4))) {
                    return std::nullopt;
                }
                f.year = *v;
                break;
            case 'y':
                if (!(v = number(2))) {
                    return std::nullopt;
                }
                f.year = *v < 69 ? 2000 + *v : 1900 + *v;
                break;
            case 'H':
                if (!(v = number(2))) {
                    return std::nullopt;
                }
                f.hour = *v;
                break;
            case 'I':
                // Checked here because the folding by 12 below would hide a bad value: 13 would
                // pass as 1. The other numbers go to TimeZone::date as they were read.
                if (!(v = number(2)) || *v < 1 || *v > 12) {
                    return std::nullopt;
                }
                hour12 = *v;
                break;
            case 'M':
                if (!(v = number(2))) {
                    return std::nullopt;
                }
                f.minute = *v;
                break;
            case 'S':
                if (!(v = number(2))) {
                    return std::nullopt;
                }
                f.second = *v;
                break;
            case 'p':
                if (startsWithIgnoringCase(rest, "AM")) {
                    dayPeriod = 0;
                } else if (startsWithIgnoringCase(rest, "PM")) {
                    dayPeriod = 1;
                } else {
                    return std::nullopt;
                }
                pos += 2;
                break;
            case 'z':
                skipSpaces(text, pos);
                // The offset is only remembered here, since fields it applies to may still follow,
                // as the year does in a format ending in %z %Y.
                offset = readOffset(text, pos, ZoneNames::Refused);
                if (!offset) {
                    return std::nullopt;
                }
                break;
            case 'n':
            case 't':
                skipSpaces(text, pos);
                break;
            case '%':
                if (pos >= text.size() || text[pos] != '%') {
                    return std::nullopt;
                }
                ++pos;
                break;
            default:
                return std::nullopt;
        }
    }
    skipSpaces(text, pos);
    // Text left over means failure: with %H:%M, 17:46:55 stops before the second colon and is
    // refused.
    if (pos != text.size()) {
        return std::nullopt;
    }
    if (hour12 >= 0) {
        f.hour = hour12 % 12 + (dayPeriod == 1 ? 12 : 0);
    }
    // An offset in the text takes the place of the zone argument: 17:46:55 +0800 is 09:46:55 UTC
    // whatever zone the caller passed.
    if (offset) {
        return TimeZone::fixed(*offset).date(f);
    }
    return zone.date(f);
}

std::string formatPosixTime(Date date, std::string_view rawFormat, const TimeZone& zone) {
    const std::string format = expandFormat(rawFormat);
    auto c = zone.components(date);
    if (!c) {
        return "";
    }
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 >= format.size()) {
            return "";
        }
        switch (format[++i]) {
            case 'a':
                // Weekdays and months count from 1 in the components and from 0 in the name
                // tables, so weekday 1 takes the first name.
                out += kEnglishWeekdaysShort[c->weekday - 1];
                break;
            case 'A':
                out += kEnglishWeekdaysLong[c->weekday - 1];
                break;
            case 'b':
            case 'h':
                out += kEnglishMonthsShort[c->month - 1];
                break;
            case 'B':
                out += kEnglishMonthsLong[c->month - 1];
                break;
            case 'd':
                appendNumber(out, c->day, 2);
                break;
            case 'e':
                // Pads with a blank to two columns: day 5 becomes a space and 5, where %d gives
                // 05.
                if (c->day < 10) {
                    out += ' ';
                }
                appendNumber(out, c->day, 1);
                break;
            case 'm':
                appendNumber(out, c->month, 2);
                break;
            case 'Y':
                appendNumber(out, c->year, 1);
                break;
            case 'y':
                appendNumber(out, c->year % 100, 2);
                break;
            case 'H':
                appendNumber(out, c->hour, 2);
                break;
            case 'I':
                // Midnight and noon are both written as 12: hour 0 gives 12, 13 gives 01 and 12
                // stays 12; %p tells the halves apart.
                appendNumber(out, c->hour % 12 == 0 ? 12 : c->hour % 12, 2);
                break;
            case 'M':
                appendNumber(out, c->minute, 2);
                break;
            case 'S':
                appendNumber(out, c->second, 2);
                break;
            case 'p':
                out += c->hour < 12 ? "AM" : "PM";
                break;
            case 'z':
                appendOffset(out, c->secondsFromGMT, false);
                break;
            case 'Z':
                out += zone.abbreviation(date);
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '%':
                out += '%';
                break;
            default:
                return "";
        }
    }
    return out;
}

}  // namespace platform
