/*
 * Checks that date text and points in time convert into each other through strftime-style formats,
 * using one known second as the yardstick. Text with its own offset is parsed first, then text
 * that must be refused, then text whose zone comes from the argument or the default. Writing comes
 * last and ends by feeding its own output back to the parser. Calls that give no zone count on a
 * default eight hours ahead of UTC.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/foundation/PosixTimeFormat.h"
#include "tests/support/ShanghaiZone.h"

using platform::Date;
using platform::formatPosixTime;
using platform::parsePosixTime;
using platform::TimeZone;

namespace {

constexpr const char* kService = "%a %b %d %H:%M:%S %z %Y";
constexpr const char* kMail = "%a, %d %b %Y %H:%M:%S %z";
// 2011-05-31 09:46:55 UTC.
constexpr double kPosted = 1306835215;

}  // namespace

TEST(PosixTimeFormat, ReadsTheServiceForms) {
    struct Case {
        const char* format;
        const char* text;
    };
    // One instant in every row: 17:46:55 at +0800, 09:46:55 at +0000 and 04:46:55 at -0500 agree.
    // Later rows vary letter case, the colon in the offset, the weekday's length and the blanks.
    const Case cases[] = {
        {kService, "Tue May 31 17:46:55 +0800 2011"},
        {kService, "Tue May 31 09:46:55 +0000 2011"},
        {kService, "Tue May 31 04:46:55 -0500 2011"},
        {kService, "tue MAY 31 17:46:55 +08:00 2011"},
        {kService, "Tuesday May 31 17:46:55 +0800 2011"},
        {kService, "Tue May 31 09:46:55 Z 2011"},
        {kService, "Tue  May 31  17:46:55 +0800 2011  "},
        {kMail, "Tue, 31 May 2011 17:46:55 +0800"},
        {"%FT%T%z", "2011-05-31T17:46:55+0800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The offset in the text decides, whatever zone is given.
        EXPECT_EQ(parsePosixTime(c.text, c.format), Date(kPosted));
        EXPECT_EQ(parsePosixTime(c.text, c.format, TimeZone::utc()), Date(kPosted));
    }
    // strptime's leading blanks in a number.
    EXPECT_EQ(parsePosixTime("Sun May  1 17:46:55 +0800 2011", kService),
              Date(kPosted - 30 * 86400));
}

TEST(PosixTimeFormat, RefusesWhatDoesNotMatch) {
    // Days are checked against month and year, so Apr 31 and Feb 29 in 2011 fail instead of
    // rolling over. Text left after the format ends fails too, as with the fifth digit of 20111.
    const char* bad[] = {
        "",
        "Tue May 31 17:46:55 +0800",
        "Tue May 31 17:46:55 2011",
        "Tue Mai 31 17:46:55 +0800 2011",
        "Tux May 31 17:46:55 +0800 2011",
        "Tue May 32 17:46:55 +0800 2011",
        "Sat Apr 31 17:46:55 +0800 2011",
        "Tue Feb 29 17:46:55 +0800 2011",
        "Tue May 31 24:46:55 +0800 2011",
        "Tue May 31 17:60:55 +0800 2011",
        "Tue May 31 17:46:55 +2400 2011",
        "Tue May 31 17:46:55 GMT+0800 2011",
        "Tue May 31 17:46:55 +0800 2011 x",
        "Tue May 31 17:46:55 +0800 20111",
        "1306835215",
        "Tue, 31 May 2011 17:46:55 +0800",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parsePosixTime(text, kService));
    }
    // The text suits %Y, so the unknown conversion here and the lone % below must cause the
    // failure.
    EXPECT_FALSE(parsePosixTime("2011", "%Q"));
    EXPECT_FALSE(parsePosixTime("2011", "%Y%"));
}

TEST(PosixTimeFormat, WithoutOffsetReadsInTheZone) {
    EXPECT_EQ(parsePosixTime("2011-05-31 17:46:55", "%Y-%m-%d %H:%M:%S"), Date(kPosted));
    EXPECT_EQ(parsePosixTime("2011-05-31 09:46:55", "%Y-%m-%d %H:%M:%S", TimeZone::utc()),
              Date(kPosted));
    EXPECT_EQ(parsePosixTime("05/31/11 05:46:55 PM", "%m/%d/%y %I:%M:%S %p"), Date(kPosted));
    // 12 am is hour 0, which makes this the epoch itself.
    EXPECT_EQ(parsePosixTime("12:00 am 1970-01-01", "%I:%M %p %F", TimeZone::utc()), Date(0));
    EXPECT_FALSE(parsePosixTime("13:00 PM 1970-01-01", "%I:%M %p %F"));
}

TEST(PosixTimeFormat, Writes) {
    const TimeZone china = TimeZone::fixed(8 * 3600);
    EXPECT_EQ(formatPosixTime(Date(kPosted), kService, china), "Tue May 31 17:46:55 +0800 2011");
    EXPECT_EQ(formatPosixTime(Date(kPosted), kService), "Tue May 31 17:46:55 +0800 2011");
    // The offset is in seconds, here -12600: 09:46:55 less 3:30 is 06:16:55.
    EXPECT_EQ(formatPosixTime(Date(kPosted), kService, TimeZone::fixed(-(3 * 3600 + 1800))),
              "Tue May 31 06:16:55 -0330 2011");
    EXPECT_EQ(formatPosixTime(Date(kPosted), kMail, TimeZone::utc()),
              "Tue, 31 May 2011 09:46:55 +0000");
    EXPECT_EQ(formatPosixTime(Date(kPosted - 30 * 86400), "%A %B %e|%I %p|%T|%F|%y|%Z|100%%"),
              "Sunday May  1|05 PM|17:46:55|2011-05-01|11|CST|100%");
    EXPECT_EQ(formatPosixTime(Date(kPosted), "%Q"), "");
    // About 3e10 years, too many for the int year of a struct tm; the answer is empty text.
    EXPECT_EQ(formatPosixTime(Date(1e18), kService), "");

    // Whole seconds only, since the format has no field for a fraction and the comparison is
    // exact.
    const Date now(static_cast<double>(std::time(nullptr)));
    EXPECT_EQ(parsePosixTime(formatPosixTime(now, kService), kService), now);
}
