/*
 * Checks how DateFormatter prints moments as text and reads text back into moments, in both of its
 * locales. Pattern, symbols, styles, locale and zone are settings of the formatter object, and a
 * later call follows the newest ones. Several tests print a known number of seconds and read the
 * same text back, so a mistake in either direction shows. The expected texts rely on formatters
 * that were given no zone working in Shanghai time, eight hours ahead of UTC.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/foundation/DateFormatter.h"
#include "tests/support/ShanghaiZone.h"

using platform::Date;
using platform::DateFormatter;
using platform::TimeZone;
using Style = DateFormatter::Style;
using Locale = DateFormatter::Locale;

namespace {

// 2013-05-06 09:05:03 in Shanghai.
constexpr double kMorning = 1367802303;
// 2013-05-06 14:30:00 in Shanghai.
constexpr double kAfternoon = 1367821800;

}  // namespace

// Each row must hold in both directions, so its seconds carry nothing that the text leaves out.
// Fields missing from the pattern read as midnight of 1970-01-01: "00:00:00.250" is a quarter
// second after Shanghai's midnight, which lies 8 * 3600 seconds before the epoch.
TEST(DateFormatter, FixedPatternsBothWays) {
    struct Case {
        const char* pattern;
        double seconds;
        const char* text;
    };
    // 1367769600 is midnight of 6 May 2013 in Shanghai. A pattern without seconds needs a moment
    // on the full minute, hence kMorning - 3; with kMorning itself the reading would come back
    // three seconds early. Quoted parts of a pattern are literal, and a doubled quote stands for
    // one quote character.
    const Case cases[] = {
        {"yyyy/MM/dd HH:mm:ss", kMorning, "2013/05/06 09:05:03"},
        {"yyyy/MM/dd HH:mm:ss", kAfternoon, "2013/05/06 14:30:00"},
        {"yyyy-MM-dd", 1367769600, "2013-05-06"},
        {"MM月dd日 hh:mm", 10780200, "05月06日 02:30"},  // no year: 1970
        {"MM/dd/yyyy hh:mm:a", kMorning - 3, "05/06/2013 09:05:上午"},
        {"MM/dd/yyyy hh:mm:a", kAfternoon, "05/06/2013 02:30:下午"},
        {"MM/dd/yyyy hh:mm:a", 1367812800, "05/06/2013 12:00:下午"},       // noon
        {"MM/dd/yyyy hh:mm:a", 1367769600 + 60, "05/06/2013 12:01:上午"},  // after midnight
        {"yyyy'年'M'月'd'日' H:m:s", kMorning, "2013年5月6日 9:5:3"},
        {"d.M.yy", 1367769600, "6.5.13"},
        {"yyyyMMddHHmmss", kMorning, "20130506090503"},
        {"HH:mm:ss.SSS", 0.25 - 8 * 3600, "00:00:00.250"},
        {"hh 'o''clock' a", 3600 * 7 - 8 * 3600, "07 o'clock 上午"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        DateFormatter f(c.pattern);
        EXPECT_EQ(f.stringFromDate(Date(c.seconds)), c.text);
        EXPECT_EQ(f.dateFromString(c.text), Date(c.seconds));
    }
}

TEST(DateFormatter, PrintedInTheTimeOfDayOfTheFormatterZone) {
    DateFormatter shown("MM月dd日 hh:mm");
    // The afternoon moment prints the same hour as 02:30 at night would, so this pattern cannot be
    // read back to kAfternoon.
    EXPECT_EQ(shown.stringFromDate(Date(kAfternoon)), "05月06日 02:30");  // 12-hour, no marker

    DateFormatter utc("yyyy/MM/dd HH:mm:ss", TimeZone::utc());
    EXPECT_EQ(utc.stringFromDate(Date(kMorning)), "2013/05/06 01:05:03");
    EXPECT_EQ(utc.dateFromString("2013/05/06 01:05:03"), Date(kMorning));
    // A new zone takes effect on the existing formatter. Five hours before 01:05:03 UTC is
    // 20:05:03 on the day before, so the date changes as well as the hour.
    utc.setTimeZone(TimeZone::fixed(-5 * 3600));
    EXPECT_EQ(utc.stringFromDate(Date(kMorning)), "2013/05/05 20:05:03");
}

// One second before midnight exposes any disagreement between the two zones: read as UTC and shown
// in Shanghai, this text would become 2013-05-07.
TEST(DateFormatter, ServerDateShownAsDay) {
    DateFormatter server("yyyy/MM/dd HH:mm:ss");
    DateFormatter day("yyyy-MM-dd");
    auto date = server.dateFromString("2013/05/06 23:59:59");
    ASSERT_TRUE(date);
    EXPECT_EQ(day.stringFromDate(*date), "2013-05-06");
}

// The whole text has to match the pattern: blanks are not trimmed and leftover characters are not
// ignored. Fields out of range are refused instead of rolling over, so 2013/02/29 does not turn
// into 1 March.
TEST(DateFormatter, ReadingIsStrict) {
    DateFormatter server("yyyy/MM/dd HH:mm:ss");
    const char* bad[] = {
        "",
        "2013/05/06",
        "2013/05/06 09:05:03 ",
        " 2013/05/06 09:05:03",
        "2013-05-06 09:05:03",
        "2013/05/06T09:05:03",
        "13/05/06 09:05:03",
        "20130/05/06 09:05:03",
        "2013/13/06 09:05:03",
        "2013/00/06 09:05:03",
        "2013/02/29 09:05:03",
        "2013/04/31 09:05:03",
        "2013/05/06 24:00:00",
        "2013/05/06 09:60:00",
        "2013/05/06 09:05:60",
        "2013/05/06 09:05:003",
        "2013/05/06 09:05:-3",
        "2013/05/06 09:05:0x",
        "0000/05/06 09:05:03",
        "２０１３/05/06 09:05:03",
        "2013/05/06 09:05:03\n",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(server.dateFromString(text));
    }
    // One or two digits for the two-letter fields, as the platform reads them.
    EXPECT_EQ(server.dateFromString("2013/5/6 9:05:03"), Date(kMorning));
    // 1330473600 is midnight UTC of that day, and Shanghai's midnight comes eight hours earlier.
    EXPECT_EQ(server.dateFromString("2012/02/29 00:00:00"),
              Date(1330473600 - 8 * 3600));  // leap day

    // With hh the hour runs from 1 to 12, and 12 with the morning marker means hour 0: 12:30 is
    // 1800 seconds after midnight. Hours 13 and 00 are refused, and the marker must be exactly one
    // of the two symbols of the current locale.
    DateFormatter twelve("MM/dd/yyyy hh:mm:a");
    EXPECT_EQ(twelve.dateFromString("05/06/2013 12:30:上午"), Date(1367769600 + 1800));
    EXPECT_FALSE(twelve.dateFromString("05/06/2013 13:00:下午"));
    EXPECT_FALSE(twelve.dateFromString("05/06/2013 00:30:上午"));
    EXPECT_FALSE(twelve.dateFromString("05/06/2013 09:05:AM"));
    EXPECT_FALSE(twelve.dateFromString("05/06/2013 09:05:"));
    EXPECT_FALSE(twelve.dateFromString("05/06/2013 09:05:上午下午"));

    EXPECT_FALSE(DateFormatter().dateFromString(""));
    EXPECT_EQ(DateFormatter().stringFromDate(Date(kMorning)), "");
}

TEST(DateFormatter, DayPeriodSymbols) {
    DateFormatter f("MM/dd/yyyy hh:mm:a");
    EXPECT_EQ(f.amSymbol(), "上午");
    EXPECT_EQ(f.pmSymbol(), "下午");
    // Setting a symbol replaces the old one for reading as well as printing, so the former
    // afternoon marker is refused below.
    f.setAMSymbol("早");
    f.setPMSymbol("晚");
    EXPECT_EQ(f.stringFromDate(Date(kAfternoon)), "05/06/2013 02:30:晚");
    EXPECT_EQ(f.dateFromString("05/06/2013 02:30:晚"), Date(kAfternoon));
    EXPECT_FALSE(f.dateFromString("05/06/2013 02:30:下午"));

    DateFormatter posix("hh:mm a");
    posix.setLocale(Locale::Posix);
    EXPECT_EQ(posix.stringFromDate(Date(kAfternoon)), "02:30 PM");
    // The marker is matched without regard to case. With no date in the pattern the day is
    // 1970-01-01, so 14:30 in Shanghai is 14.5 hours less 8 hours, or 23400 seconds.
    EXPECT_EQ(posix.dateFromString("02:30 pm"), Date(14 * 3600 + 1800 - 8 * 3600));
}

// A two-digit year is placed in the century that brings it near the current year. If the current
// year is 2025, 44 reads as 2044 (19 ahead) but 46 as 1946, since 2046 would be 21 ahead. The
// expectations are computed from the clock, so they hold in later years too.
TEST(DateFormatter, TwoDigitYearsNearTheCurrentOne) {
    const int year = TimeZone::local().components(Date::now())->year;
    DateFormatter f("yy-MM-dd");
    auto yearOf = [&](int yy) {
        std::string text = (yy < 10 ? "0" : "") + std::to_string(yy) + "-01-01";
        auto d = f.dateFromString(text);
        // Year 0 stands for a refused text; it equals none of the expected years, so a refusal
        // fails the check.
        return d ? TimeZone::local().components(*d)->year : 0;
    };
    EXPECT_EQ(yearOf((year + 19) % 100), year + 19);
    EXPECT_EQ(yearOf((year + 21) % 100), year + 21 - 100);
    EXPECT_EQ(yearOf(year % 100), year);
    EXPECT_FALSE(f.dateFromString("2013-01-01"));
}

TEST(DateFormatter, NamesOfBothLocales) {
    // The number of letters picks the form of a name: four give the full name, three the short
    // one.
    DateFormatter zh("EEEE MMMM d EEE MMM");
    EXPECT_EQ(zh.stringFromDate(Date(kMorning)), "星期一 五月 6 周一 5月");
    EXPECT_EQ(DateFormatter("MMMM").stringFromDate(Date(1386000000)), "十二月");

    DateFormatter sina("EEE MMM dd HH:mm:ss Z yyyy", TimeZone::fixed(8 * 3600));
    sina.setLocale(Locale::Posix);
    // 1306835215 is 09:46:55 UTC, which the fixed zone shows as 17:46:55.
    EXPECT_EQ(sina.stringFromDate(Date(1306835215)), "Tue May 31 17:46:55 +0800 2011");
    EXPECT_EQ(sina.dateFromString("Tue May 31 17:46:55 +0800 2011"), Date(1306835215));
    // The offset in the text wins over the formatter's zone.
    sina.setTimeZone(TimeZone::utc());
    // Names of days and months are matched without regard to case. This text and the next name the
    // same moment: 04:46:55 at -0500 is also 09:46:55 UTC.
    EXPECT_EQ(sina.dateFromString("tue may 31 09:46:55 +0000 2011"), Date(1306835215));
    EXPECT_EQ(sina.dateFromString("Tue May 31 04:46:55 -0500 2011"), Date(1306835215));
    EXPECT_FALSE(sina.dateFromString("Tue Mai 31 17:46:55 +0800 2011"));
    EXPECT_FALSE(sina.dateFromString("Tue May 31 17:46:55 +2500 2011"));

    // -19800 seconds must be split as a sign and a size of 5 hours 30 minutes; rounding the hours
    // down would print -06. An offset of zero has its own forms, tested below.
    DateFormatter zones("ZZZZ|ZZZZZ", TimeZone::fixed(-(5 * 3600 + 1800)));
    EXPECT_EQ(zones.stringFromDate(Date(0)), "GMT-05:30|-05:30");
    zones.setTimeZone(TimeZone::utc());
    EXPECT_EQ(zones.stringFromDate(Date(0)), "GMT|Z");
}

TEST(DateFormatter, StylesOfTheChineseLocale) {
    struct Case {
        Style date;
        Style time;
        const char* text;
    };
    const Case cases[] = {
        {Style::Short, Style::None, "2013/5/6"},
        {Style::Medium, Style::None, "2013年5月6日"},
        {Style::None, Style::Short, "09:05"},
        {Style::None, Style::Medium, "09:05:03"},
        {Style::Short, Style::Short, "2013/5/6 09:05"},
        {Style::Medium, Style::Medium, "2013年5月6日 09:05:03"},
        {Style::None, Style::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateFormatter::localizedStringFromDate(Date(kMorning), c.date, c.time), c.text);
    }
    // Styles build a pattern that can be seen through dateFormat() and used for reading. The short
    // time has no seconds, so the text gives kMorning - 3.
    DateFormatter f;
    f.setDateStyle(Style::Short);
    f.setTimeStyle(Style::Short);
    EXPECT_EQ(f.dateFormat(), "y/M/d HH:mm");
    EXPECT_EQ(f.dateFromString("2013/5/6 09:05"), Date(kMorning - 3));
    EXPECT_EQ(DateFormatter::localizedStringFromDate(Date(kAfternoon), Style::None, Style::Short),
              "14:30");

    // The styles outlive the change of locale: the pattern is built again from them without
    // setting them a second time.
    f.setLocale(Locale::Posix);
    EXPECT_EQ(f.stringFromDate(Date(kAfternoon)), "5/6/13, 2:30 PM");
    f.setDateStyle(Style::Medium);
    f.setTimeStyle(Style::Medium);
    EXPECT_EQ(f.stringFromDate(Date(kAfternoon)), "May 6, 2013, 2:30:00 PM");

    // An explicit pattern replaces the one made from the styles and resets the date style to None.
    f.setDateFormat("yyyy");
    EXPECT_EQ(f.dateStyle(), Style::None);
    EXPECT_EQ(f.stringFromDate(Date(kAfternoon)), "2013");
}

// Both huge values lie outside the years 1 to 9999. -62135596800 is the first second of year 1 in
// UTC, so it still prints.
TEST(DateFormatter, DatesOutsideTheCalendarPrintNothing) {
    DateFormatter f("yyyy-MM-dd");
    EXPECT_EQ(f.stringFromDate(Date(1e18)), "");
    EXPECT_EQ(f.stringFromDate(Date(-1e18)), "");
    EXPECT_EQ(DateFormatter("yyyy-MM-dd", TimeZone::utc()).stringFromDate(Date(-62135596800.0)),
              "0001-01-01");
}
