/*
 * Checks Date, a moment held as seconds since 1970, and TimeZone, which splits a moment into
 * calendar fields and joins fields into a moment. Conversions are tested with fixed offsets, with
 * named zones that have daylight saving, and with the local zone taken from the TZ variable. TZ is
 * shared by the whole process, so the test that changes it must put Shanghai back. Both directions
 * refuse input outside the years 1 to 9999.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"
#include "tests/support/ShanghaiZone.h"

using platform::Date;
using platform::DateComponents;
using platform::TimeZone;

namespace {

TimeZone shanghai() {
    return *TimeZone::named("Asia/Shanghai");
}

}  // namespace

// Fractions of a second survive the arithmetic, and earlierDate gives the same answer whichever
// date it is called on. A default Date is the epoch.
TEST(Date, ArithmeticAndOrder) {
    const Date a(1306835215);
    const Date b = a.dateByAddingTimeInterval(90.5);
    EXPECT_DOUBLE_EQ(b.timeIntervalSince1970(), 1306835305.5);
    EXPECT_DOUBLE_EQ(b.timeIntervalSinceDate(a), 90.5);
    EXPECT_DOUBLE_EQ(a.timeIntervalSinceDate(b), -90.5);
    EXPECT_LT(a, b);
    EXPECT_EQ(a.earlierDate(b), a);
    EXPECT_EQ(b.earlierDate(a), a);
    EXPECT_EQ(a.laterDate(b), b);
    EXPECT_EQ(a.dateByAddingTimeInterval(-86400), Date(1306835215 - 86400));
    EXPECT_EQ(Date(), Date::dateWithTimeIntervalSince1970(0));
}

TEST(Date, NowFollowsTheSystemClock) {
    // std::time gives whole seconds, rounded down, so a correct now() cannot be below it. The
    // upper bound of two seconds leaves room for the dropped fraction and a slow run.
    const double before = static_cast<double>(std::time(nullptr));
    const Date now = Date::now();
    EXPECT_GE(now.timeIntervalSince1970(), before);
    EXPECT_LT(now.timeIntervalSince1970(), before + 2);
    // The moment has already passed when it is compared with the clock again, so the interval is
    // slightly negative; fabs covers that.
    EXPECT_LE(std::fabs(now.timeIntervalSinceNow()), 1.0);
    EXPECT_GT(Date::now().dateByAddingTimeInterval(1).timeIntervalSinceNow(), 0.5);
}

TEST(TimeZone, ComponentsOfMoments) {
    struct Case {
        double seconds;
        int offset;
        DateComponents expected;
    };
    // Moments before 1970 round down, not towards zero: -0.25 is second 59 of the last minute of
    // 1969 with a fraction of 0.75. The offset is applied before the split, so 1330473600 - 1 is
    // still 28 February in UTC but already 07:59:59 on the 29th at +8 hours. Two rows hold the
    // first and the last second of the calendar.
    const Case cases[] = {
        // year, month, day, hour, minute, second, fraction, weekday (1 = Sunday), offset
        {1306835215, 28800, {2011, 5, 31, 17, 46, 55, 0, 3, 28800}},
        {1306835215, 0, {2011, 5, 31, 9, 46, 55, 0, 3, 0}},
        {-1, 0, {1969, 12, 31, 23, 59, 59, 0, 4, 0}},
        {-0.25, 0, {1969, 12, 31, 23, 59, 59, 0.75, 4, 0}},
        {1330473600, 0, {2012, 2, 29, 0, 0, 0, 0, 4, 0}},
        {1330473600 - 1, 28800, {2012, 2, 29, 7, 59, 59, 0, 4, 28800}},
        {-62135596800, 0, {1, 1, 1, 0, 0, 0, 0, 2, 0}},
        {253402300799, 0, {9999, 12, 31, 23, 59, 59, 0, 6, 0}},
        {1367802303, -19800, {2013, 5, 5, 19, 35, 3, 0, 1, -19800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        auto got = TimeZone::fixed(c.offset).components(Date(c.seconds));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.expected);
        // And back to the same moment.
        EXPECT_EQ(TimeZone::fixed(c.offset).date(*got), Date(c.seconds));
    }
}

TEST(TimeZone, NoComponentsOutsideTheCalendar) {
    const TimeZone utc = TimeZone::utc();
    // One second before year 1 and, below, one second after year 9999.
    EXPECT_FALSE(utc.components(Date(-62135596801.0)));
    EXPECT_FALSE(utc.components(Date(253402300800.0)));
    EXPECT_FALSE(TimeZone::fixed(3600).components(Date(253402300799.0)));  // year 10000 there
    // NaN compares false with every bound, so a test that only rejects values below or above the
    // range would let it through.
    EXPECT_FALSE(utc.components(Date(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_FALSE(utc.components(Date(std::numeric_limits<double>::infinity())));
    EXPECT_FALSE(utc.components(Date(1e300)));
}

// Unlike mktime, date() does not carry an overflowing field into the next one: 30 February is no
// date, not 1 March. The year 1900 has no leap day because it divides by 100 but not by 400; 2000
// divides by 400 and has one, as the last check shows.
TEST(TimeZone, FieldsOutOfRangeMakeNoDate) {
    const DateComponents bad[] = {
        {2013, 2, 29, 0, 0, 0}, {2012, 2, 30, 0, 0, 0}, {2013, 4, 31, 0, 0, 0},
        {1900, 2, 29, 0, 0, 0}, {2013, 0, 1, 0, 0, 0},  {2013, 13, 1, 0, 0, 0},
        {2013, 1, 0, 0, 0, 0},  {2013, 1, 32, 0, 0, 0}, {2013, 1, 1, 24, 0, 0},
        {2013, 1, 1, -1, 0, 0}, {2013, 1, 1, 0, 60, 0}, {2013, 1, 1, 0, 0, 60},
        {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0},
    };
    for (const DateComponents& f : bad) {
        SCOPED_TRACE(std::to_string(f.year) + "-" + std::to_string(f.month) + "-" +
                     std::to_string(f.day) + " " + std::to_string(f.hour) + ":" +
                     std::to_string(f.minute) + ":" + std::to_string(f.second));
        EXPECT_FALSE(TimeZone::utc().date(f));
    }
    EXPECT_EQ(TimeZone::utc().date({2000, 2, 29, 12, 0, 0}), Date(951825600));
}

TEST(TimeZone, LocalZoneFollowsTZ) {
    EXPECT_EQ(TimeZone::local().secondsFromGMT(Date(1306835215)), 28800);
    setenv("TZ", "America/New_York", 1);
    // The C library takes up a changed TZ for certain only after tzset.
    tzset();
    const TimeZone newYork = TimeZone::local();
    // The variable is restored before the checks, so newYork has to answer from what it took when
    // it was made.
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    EXPECT_EQ(newYork.secondsFromGMT(Date(1306835215)), -4 * 3600);  // kept after TZ changes
    EXPECT_EQ(TimeZone::local().secondsFromGMT(Date(1306835215)), 28800);
}

TEST(TimeZone, NamedZonesAndDaylightSaving) {
    EXPECT_FALSE(TimeZone::named("Nowhere/Atlantis"));
    EXPECT_FALSE(TimeZone::named(""));
    auto ny = TimeZone::named("America/New_York");
    ASSERT_TRUE(ny);
    EXPECT_EQ(ny->identifier(), "America/New_York");
    EXPECT_EQ(shanghai().secondsFromGMT(Date(1306835215)), 28800);
    // The US Central zone also uses CST, so an abbreviation does not identify a zone.
    EXPECT_EQ(shanghai().abbreviation(Date(1306835215)), "CST");

    // 2013-03-10 02:30 does not exist in New York: it becomes 03:30 EDT (07:30 UTC).
    auto skipped = ny->date({2013, 3, 10, 2, 30, 0});
    // Read with the standard offset of -5 hours, 02:30 is 07:30 UTC, and by then New York's clocks
    // run at -4 hours and show 03:30.
    ASSERT_TRUE(skipped);
    EXPECT_EQ(*skipped, *TimeZone::utc().date({2013, 3, 10, 7, 30, 0}));
    EXPECT_EQ(ny->secondsFromGMT(*skipped), -4 * 3600);
    // 2013-11-03 01:30 happens twice there: the first time, still EDT (05:30 UTC).
    EXPECT_EQ(ny->date({2013, 11, 3, 1, 30, 0}), TimeZone::utc().date({2013, 11, 3, 5, 30, 0}));
    // The offset follows the season of the date asked for: noon is 17:00 UTC in January and 16:00
    // UTC in July.
    EXPECT_EQ(ny->date({2013, 1, 10, 12, 0, 0}), TimeZone::utc().date({2013, 1, 10, 17, 0, 0}));
    EXPECT_EQ(ny->date({2013, 7, 10, 12, 0, 0}), TimeZone::utc().date({2013, 7, 10, 16, 0, 0}));
}

// The count is of date changes, not of 24-hour spans: two minutes across midnight make 1, almost a
// full day within one date makes 0, and a reversed order gives a negative count. From 28 February
// to 1 March 2012 it is 2 because of the leap day.
TEST(TimeZone, DaysBetweenCountsCalendarDays) {
    const TimeZone utc = TimeZone::utc();
    auto at = [&](int y, int mo, int d, int h, int mi) { return *utc.date({y, mo, d, h, mi, 0}); };
    EXPECT_EQ(platform::daysBetween(at(2013, 5, 6, 23, 59), at(2013, 5, 7, 0, 1), utc), 1);
    EXPECT_EQ(platform::daysBetween(at(2013, 5, 6, 0, 0), at(2013, 5, 6, 23, 59), utc), 0);
    EXPECT_EQ(platform::daysBetween(at(2013, 5, 7, 0, 1), at(2013, 5, 6, 23, 59), utc), -1);
    EXPECT_EQ(platform::daysBetween(at(2012, 2, 28, 12, 0), at(2012, 3, 1, 12, 0), utc), 2);
    EXPECT_EQ(platform::daysBetween(at(2012, 12, 31, 12, 0), at(2014, 1, 1, 12, 0), utc), 366);
    // 15:00 and 17:00 UTC are one day apart in Shanghai (23:00 and 01:00).
    EXPECT_EQ(platform::daysBetween(at(2013, 5, 6, 15, 0), at(2013, 5, 6, 17, 0)), 1);
    EXPECT_EQ(platform::daysBetween(at(2013, 5, 6, 15, 0), at(2013, 5, 6, 17, 0), utc), 0);
}
