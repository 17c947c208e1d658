/*
 * Compiles a pattern into a list of tokens, then walks that list to write a date as text or to
 * read text back into a date. Whatever changes the pattern ends in compile(), so the tokens match
 * pattern_ whenever a caller formats or reads. Styles are a second way to a pattern: applyStyles()
 * builds one from the two styles and the locale. Zone, names and day-period symbols are looked up
 * at the time of use. Both directions go through DateComponents, with TimeZone doing the calendar
 * work.
 */
#include "platform/foundation/DateFormatter.h"

#include <cmath>
#include <cstdint>

#include "platform/foundation/DateText.h"

namespace platform {

namespace {

using namespace date_text;

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isKnownLetter(char c) {
    switch (c) {
        case 'y':
        case 'M':
        case 'd':
        case 'H':
        case 'h':
        case 'm':
        case 's':
        case 'S':
        case 'a':
        case 'E':
        case 'Z':
            return true;
        default:
            return false;
    }
}

// Tells fields read as digits from the rest. M changes sides by width: MM is a number, MMM a name.
// A literal has letter 0 and so is no number field.
bool isNumberField(char letter, int count) {
    switch (letter) {
        case 'M':
            return count <= 2;
        case 'y':
        case 'd':
        case 'H':
        case 'h':
        case 'm':
        case 's':
        case 'S':
            return true;
        default:
            return false;
    }
}

const Names12& monthNames(DateFormatter::Locale locale, bool longForm) {
    if (locale == DateFormatter::Locale::Posix) {
        return longForm ? kEnglishMonthsLong : kEnglishMonthsShort;
    }
    return longForm ? kChineseMonthsLong : kChineseMonthsShort;
}

const Names7& weekdayNames(DateFormatter::Locale locale, bool longForm) {
    if (locale == DateFormatter::Locale::Posix) {
        return longForm ? kEnglishWeekdaysLong : kEnglishWeekdaysShort;
    }
    return longForm ? kChineseWeekdaysLong : kChineseWeekdaysShort;
}

std::string datePattern(DateFormatter::Locale locale, DateFormatter::Style style) {
    const bool posix = locale == DateFormatter::Locale::Posix;
    switch (style) {
        case DateFormatter::Style::Short:
            return posix ? "M/d/yy" : "y/M/d";
        case DateFormatter::Style::Medium:
            return posix ? "MMM d, y" : "y年M月d日";
        case DateFormatter::Style::None:
            break;
    }
    return "";
}

std::string timePattern(DateFormatter::Locale locale, DateFormatter::Style style) {
    const bool posix = locale == DateFormatter::Locale::Posix;
    switch (style) {
        case DateFormatter::Style::Short:
            return posix ? "h:mm a" : "HH:mm";
        case DateFormatter::Style::Medium:
            return posix ? "h:mm:ss a" : "HH:mm:ss";
        case DateFormatter::Style::None:
            break;
    }
    return "";
}

// Anchors the two-digit year window of dateFromString. 2000 stands in when the local zone gives no
// components for the clock's date.
int currentYear() {
    auto now = TimeZone::local().components(Date::now());
    return now ? now->year : 2000;
}

}  // namespace

DateFormatter::DateFormatter() = default;

DateFormatter::DateFormatter(std::string pattern) : pattern_(std::move(pattern)) {
    compile();
}

DateFormatter::DateFormatter(std::string pattern, TimeZone zone)
    : pattern_(std::move(pattern)), zone_(std::move(zone)) {
    compile();
}

void DateFormatter::setDateFormat(std::string pattern) {
    pattern_ = std::move(pattern);
    dateStyle_ = Style::None;
    timeStyle_ = Style::None;
    compile();
}

void DateFormatter::setDateStyle(Style style) {
    dateStyle_ = style;
    applyStyles();
}

void DateFormatter::setTimeStyle(Style style) {
    timeStyle_ = style;
    applyStyles();
}

void DateFormatter::setLocale(Locale locale) {
    locale_ = locale;
    // With both styles at None, applyStyles() would make an empty pattern and wipe one set by
    // hand. Month and weekday names still follow the new locale, since they are picked while
    // formatting and reading.
    if (dateStyle_ != Style::None || timeStyle_ != Style::None) {
        applyStyles();
    }
}

// A symbol set by the caller wins even when it is empty, in which case the "a" field writes
// nothing. Otherwise the locale decides at each call.
std::string DateFormatter::amSymbol() const {
    if (amSymbol_) {
        return *amSymbol_;
    }
    return locale_ == Locale::Posix ? "AM" : "上午";
}

std::string DateFormatter::pmSymbol() const {
    if (pmSymbol_) {
        return *pmSymbol_;
    }
    return locale_ == Locale::Posix ? "PM" : "下午";
}

// The joiner goes in only between two halves: Medium date and Short time in Posix give "MMM d, y,
// h:mm a". Two None styles give an empty pattern and no tokens.
void DateFormatter::applyStyles() {
    std::string date = datePattern(locale_, dateStyle_);
    std::string time = timePattern(locale_, timeStyle_);
    if (!date.empty() && !time.empty()) {
        pattern_ = date + (locale_ == Locale::Posix ? ", " : " ") + time;
    } else {
        pattern_ = date + time;
    }
    compile();
}

// Splits pattern_ into fields and literals: "yyyy-MM" becomes y with count 4, the literal "-", and
// M with count 2.
void DateFormatter::compile() {
    tokens_.clear();
    auto appendLiteral = [this](std::string_view text) {
        if (text.empty()) {
            return;
        }
        // Neighbouring literals join one token; a new one starts only at the beginning or after a
        // field.
        if (tokens_.empty() || tokens_.back().letter != 0) {
            tokens_.push_back(Token{});
        }
        tokens_.back().text += text;
    };
    const std::string_view p = pattern_;
    std::size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (c == '\'') {
            // A doubled quote has to be tested before quoted text, or it would be taken for an
            // empty quotation and vanish.
            if (i + 1 < p.size() && p[i + 1] == '\'') {
                appendLiteral("'");
                i += 2;
                continue;
            }
            // Quoted text up to the closing quote ("''" inside is a quote); an unclosed
            // quote runs to the end.
            ++i;
            std::string quoted;
            while (i < p.size()) {
                if (p[i] == '\'') {
                    if (i + 1 < p.size() && p[i + 1] == '\'') {
                        quoted += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                quoted += p[i++];
            }
            appendLiteral(quoted);
            continue;
        }
        if (isAsciiLetter(c) && isKnownLetter(c)) {
            std::size_t j = i;
            while (j < p.size() && p[j] == c) {
                ++j;
            }
            tokens_.push_back(Token{c, static_cast<int>(j - i), {}});
            i = j;
            continue;
        }
        // Goes byte by byte. The bytes of a Chinese character such as 年 land one after another in
        // the same literal token, so it comes out whole.
        appendLiteral(p.substr(i, 1));
        ++i;
    }
}

std::string DateFormatter::stringFromDate(Date date) const {
    if (tokens_.empty()) {
        return "";
    }
    auto c = zone_.components(date);
    if (!c) {
        return "";
    }
    std::string out;
    for (const Token& t : tokens_) {
        switch (t.letter) {
            case 0:
                out += t.text;
                break;
            case 'y':
                if (t.count == 2) {
                    appendNumber(out, c->year % 100, 2);
                } else {
                    appendNumber(out, c->year, t.count);
                }
                break;
            case 'M':
                if (t.count <= 2) {
                    appendNumber(out, c->month, t.count);
                } else {
                    out += monthNames(locale_, t.count >= 4)[c->month - 1];
                }
                break;
            case 'd':
                appendNumber(out, c->day, t.count);
                break;
            case 'H':
                appendNumber(out, c->hour, t.count);
                break;
            case 'h':
                // Midnight and noon both show as 12: hours 0 and 12 leave remainder 0, while 13
                // gives 1.
                appendNumber(out, c->hour % 12 == 0 ? 12 : c->hour % 12, t.count);
                break;
            case 'm':
                appendNumber(out, c->minute, t.count);
                break;
            case 's':
                appendNumber(out, c->second, t.count);
                break;
            case 'S': {
                // Truncated, not rounded, so 59.9995 never shows as a 60th second.
                const int digits = t.count > 9 ? 9 : t.count;
                // With SSS a fraction of 0.9996 scales to 999.6 and floors to 999. Rounding would
                // give 1000, one digit too many for the field.
                const double scaled = std::floor(c->fraction * std::pow(10.0, digits));
                appendNumber(out, static_cast<long long>(scaled), digits);
                // Letters past the ninth are filled with zeros, so the field keeps its full width.
                for (int k = digits; k < t.count; ++k) {
                    out += '0';
                }
                break;
            }
            case 'a':
                out += c->hour < 12 ? amSymbol() : pmSymbol();
                break;
            case 'E':
                out += weekdayNames(locale_, t.count >= 4)[c->weekday - 1];
                break;
            case 'Z':
                if (t.count == 4) {
                    out += "GMT";
                    if (c->secondsFromGMT != 0) {
                        appendOffset(out, c->secondsFromGMT, true);
                    }
                } else if (t.count >= 5) {
                    if (c->secondsFromGMT == 0) {
                        out += 'Z';
                    } else {
                        appendOffset(out, c->secondsFromGMT, true);
                    }
                } else {
                    appendOffset(out, c->secondsFromGMT, false);
                }
                break;
            default:
                break;
        }
    }
    return out;
}

// Walks tokens and text side by side, with pos marking the first unread byte. Hours, day period
// and offset wait in locals until the end, because their fields can come in any order and only
// together settle the hour and the zone.
std::optional<Date> DateFormatter::dateFromString(std::string_view text) const {
    if (tokens_.empty()) {
        return std::nullopt;
    }
    DateComponents f;
    int hour12 = -1;
    int hour24 = -1;
    int dayPeriod = -1;  // 0 morning, 1 afternoon
    std::optional<int> offset;
    std::size_t pos = 0;

    for (std::size_t k = 0; k < tokens_.size(); ++k) {
        const Token& t = tokens_[k];
        if (t.letter == 0) {
            // pos moves only over matched bytes and so stays within the text; substr would throw
            // beyond it. At the end of the text the view is empty and the literal fails.
            if (text.substr(pos, t.text.size()) != t.text) {
                return std::nullopt;
            }
            pos += t.text.size();
            continue;
        }
        if (isNumberField(t.letter, t.count)) {
            // Between two touching number fields there is no visible border, so the width sets it:
            // with "HHmm" and the text 0930, HH takes exactly two digits and leaves 30.
            const bool abutting = k + 1 < tokens_.size() &&
                                  isNumberField(tokens_[k + 1].letter, tokens_[k + 1].count);
            int minDigits = 1;
            int maxDigits = 2;
            if (t.letter == 'y') {
                minDigits = t.count == 1 ? 1 : t.count;
                maxDigits = t.count == 1 ? 4 : t.count;
            } else if (t.letter == 'S') {
                // Any precision up to nine digits is read, whatever the number of letters, unless
                // another number field follows.
                maxDigits = 9;
            } else if (t.count > 2) {
                minDigits = maxDigits = t.count;
            }
            if (abutting) {
                minDigits = maxDigits = t.count;
            }
            int digits = 0;
            auto v = readDigits(text, pos, minDigits, maxDigits, &digits);
            if (!v) {
                return std::nullopt;
            }
            const int value = static_cast<int>(*v);
            switch (t.letter) {
                case 'y':
                    if (t.count == 2) {
                        // Within 80 years before and 20 after the current year.
                        const int start = currentYear() - 80;
                        // Example for 2024: start is 1944, so 50 gives 1950, while 13 gives 1913,
                        // which lies before start and becomes 2013.
                        int year = start - start % 100 + value;
                        if (year < start) {
                            year += 100;
                        }
                        f.year = year;
                    } else {
                        f.year = value;
                    }
                    break;
                case 'M':
                    f.month = value;
                    break;
                case 'd':
                    f.day = value;
                    break;
                case 'H':
                    hour24 = value;
                    break;
                case 'h':
                    hour12 = value;
                    break;
                case 'm':
                    f.minute = value;
                    break;
                case 's':
                    f.second = value;
                    break;
                case 'S':
                    // Divides by the digits actually read and not by the letter count, so both "5"
                    // and "500" mean half a second.
                    f.fraction = static_cast<double>(*v) / std::pow(10.0, digits);
                    break;
                default:
                    break;
            }
            continue;
        }
        const std::string_view rest = text.substr(pos);
        std::size_t length = 0;
        switch (t.letter) {
            case 'M': {
                // The long names are tried first. Starting with the short ones, "January" would
                // match "Jan" and leave "uary" for the next token. Either form is accepted for MMM
                // and MMMM alike.
                int month = matchName(rest, monthNames(locale_, true), length);
                if (month < 0) {
                    month = matchName(rest, monthNames(locale_, false), length);
                }
                if (month < 0) {
                    return std::nullopt;
                }
                f.month = month + 1;
                pos += length;
                break;
            }
            case 'E': {
                int weekday = matchName(rest, weekdayNames(locale_, true), length);
                if (weekday < 0) {
                    weekday = matchName(rest, weekdayNames(locale_, false), length);
                }
                if (weekday < 0) {
                    return std::nullopt;
                }
                pos += length;
                break;
            }
            case 'a': {
                const std::string am = amSymbol();
                const std::string pm = pmSymbol();
                const bool isAm = !am.empty() && startsWithIgnoringCase(rest, am);
                const bool isPm = !pm.empty() && startsWithIgnoringCase(rest, pm);
                // When both symbols match, as can happen if one begins the other, the longer wins.
                // An empty symbol is ruled out above, because it would match any text.
                if (isAm && (!isPm || am.size() >= pm.size())) {
                    dayPeriod = 0;
                    pos += am.size();
                } else if (isPm) {
                    dayPeriod = 1;
                    pos += pm.size();
                } else {
                    return std::nullopt;
                }
                break;
            }
            case 'Z': {
                auto o = readOffset(text, pos, ZoneNames::Allowed);
                if (!o) {
                    return std::nullopt;
                }
                offset = *o;
                break;
            }
            default:
                break;
        }
    }
    if (pos != text.size()) {
        return std::nullopt;
    }

    // The 12-hour field wins when a pattern has both. Its range is checked here because the
    // remainder would turn 13 into a valid 1. 12 AM gives 0, 12 PM gives 0 + 12 = 12 and 3 PM
    // gives 15. An hour from H ignores the day period.
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) {
            return std::nullopt;
        }
        f.hour = hour12 % 12 + (dayPeriod == 1 ? 12 : 0);
    } else if (hour24 >= 0) {
        f.hour = hour24;
    } else if (dayPeriod == 1) {
        // An afternoon symbol with no hour means noon.
        f.hour = 12;
    }
    if (offset) {
        // An offset in the text outranks the formatter's own zone.
        return TimeZone::fixed(*offset).date(f);
    }
    return zone_.date(f);
}

std::string DateFormatter::localizedStringFromDate(Date date, Style dateStyle, Style timeStyle) {
    DateFormatter f;
    f.setDateStyle(dateStyle);
    f.setTimeStyle(timeStyle);
    return f.stringFromDate(date);
}

}  // namespace platform
