#pragma once
// Dates to texts and back, by a pattern or by date and time styles, in a locale and a zone, as
// the phone platform's date formatter does:
//
//     DateFormatter f("yyyy-MM-dd");
//     std::string text = f.stringFromDate(date);
//     std::optional<Date> back = f.dateFromString("2013-05-06");
//
// Pattern letters: y (year; "yy" its last two digits), M (month; "M"/"MM" a number, "MMM" the
// short name, "MMMM" the long name), d (day), H (hour 0-23), h (hour 1-12), m (minute),
// s (second), S (fraction of a second, one digit per letter), a (the AM or PM symbol),
// E (weekday name, "EEEE" the long one) and Z (zone offset: "Z" +0800, "ZZZZ" GMT+08:00,
// "ZZZZZ" +08:00). Numbers are padded with zeros to the number of letters. Text in single
// quotes is literal ("''" is a quote); every other character (":", "/", blanks, Chinese text,
// and ASCII letters without a meaning here) stands for itself.
//
// Reading is strict: the whole text must match. A field of one or two letters reads one or
// two digits (three or more letters: exactly that many), "yy" reads two digits as the year
// within 80 years before and 20 after the current one; two number fields with nothing between
// them read exactly their widths. Names and the AM/PM symbols match without regard to ASCII
// case. A field out of range (month 13, 30 February, "HH" 24, "hh" 0 or 13) answers nullopt.
// Fields the pattern lacks default to 1970-01-01 00:00:00; "hh" without "a" is a morning hour.
// A weekday name is read but not checked against the date. Without a "Z" field the text is
// read in the formatter's zone.
//
// Locales: ChineseChina (the device's, the default) names months "5月"/"五月", weekdays
// "周一"/"星期一" and uses "上午"/"下午"; Posix uses the English names and "AM"/"PM". The
// styles follow the current forms of each locale: ChineseChina date short "y/M/d"
// (2013/5/6), medium "y年M月d日" (2013年5月6日), time short "HH:mm", medium "HH:mm:ss",
// joined by a blank (older releases of the platform wrote "yy-M-d", "yyyy-M-d" and "ah:mm";
// a Chinese reader today expects the forms above). Posix date short "M/d/yy", medium
// "MMM d, y", time short "h:mm a", medium "h:mm:ss a", joined by ", ".
//
// Nothing here reads the process locale. A formatter is not locked; share one only between
// calls on one thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"

namespace platform {

class DateFormatter final {
  public:
    enum class Style { None, Short, Medium };
    enum class Locale { ChineseChina, Posix };

    DateFormatter();  // no pattern yet: formats every date as ""
    explicit DateFormatter(std::string pattern);
    DateFormatter(std::string pattern, TimeZone zone);

    // Setting a pattern clears the styles; setting a style replaces the pattern with the one
    // the two styles and the locale make.
    void setDateFormat(std::string pattern);
    const std::string& dateFormat() const { return pattern_; }
    void setDateStyle(Style style);
    void setTimeStyle(Style style);
    Style dateStyle() const { return dateStyle_; }
    Style timeStyle() const { return timeStyle_; }

    void setLocale(Locale locale);
    Locale locale() const { return locale_; }
    void setTimeZone(TimeZone zone) { zone_ = std::move(zone); }
    const TimeZone& timeZone() const { return zone_; }

    // The day-period symbols; by default the locale's.
    void setAMSymbol(std::string symbol) { amSymbol_ = std::move(symbol); }
    void setPMSymbol(std::string symbol) { pmSymbol_ = std::move(symbol); }
    std::string amSymbol() const;
    std::string pmSymbol() const;

    // "" for a date outside the years 1 to 9999.
    std::string stringFromDate(Date date) const;
    std::optional<Date> dateFromString(std::string_view text) const;

    // The date in the given styles, ChineseChina locale, local zone.
    static std::string localizedStringFromDate(Date date, Style dateStyle, Style timeStyle);

  private:
    struct Token {
        char letter = 0;  // 0: literal text
        int count = 0;
        std::string text;
    };

    void applyStyles();
    void compile();

    std::string pattern_;
    std::vector<Token> tokens_;
    Style dateStyle_ = Style::None;
    Style timeStyle_ = Style::None;
    Locale locale_ = Locale::ChineseChina;
    TimeZone zone_ = TimeZone::local();
    std::optional<std::string> amSymbol_;
    std::optional<std::string> pmSymbol_;
};

}  // namespace platform
