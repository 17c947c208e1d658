#pragma once
// Time zones and the calendar fields of a date in a zone (proleptic Gregorian calendar).
//
// A TimeZone is an immutable, cheaply copied handle on the system's zone database. The local
// zone follows the TZ environment variable (else the system setting) at the moment local() is
// called; a formatter keeps the zone it was given, as the phone platform's formatters do.
// Nothing here reads the process locale. Safe to share between threads.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"

namespace platform {

// Calendar fields of a moment in one zone.
struct DateComponents {
    int year = 1970;
    int month = 1;           // 1..12
    int day = 1;             // 1..31
    int hour = 0;            // 0..23
    int minute = 0;          // 0..59
    int second = 0;          // 0..59
    double fraction = 0;     // of a second, 0 <= fraction < 1
    int weekday = 0;         // 1 = Sunday ... 7 = Saturday; filled by TimeZone::components
    int secondsFromGMT = 0;  // offset in effect; filled by TimeZone::components

    bool operator==(const DateComponents&) const = default;
};

class TimeZone final {
  public:
    static TimeZone local();
    static TimeZone utc();
    // A zone at a fixed offset east of UTC (+8 h is 28800); offsets beyond a day answer UTC.
    static TimeZone fixed(int secondsFromGMT);
    // A zone of the database by its identifier ("Asia/Shanghai"); nullopt when unknown.
    static std::optional<TimeZone> named(std::string_view identifier);

    std::string identifier() const;
    int secondsFromGMT(Date date) const;
    std::string abbreviation(Date date) const;

    // The fields of `date` in this zone; nullopt for dates outside the years 1 to 9999 and
    // for non-finite dates.
    std::optional<DateComponents> components(Date date) const;

    // The moment the fields name in this zone (weekday and secondsFromGMT are ignored);
    // nullopt when a field is out of its range (month 13, 30 February, hour 24, year 0).
    // A local time skipped by a daylight-saving change is moved forward by the gap; a
    // repeated one is its first occurrence.
    std::optional<Date> date(const DateComponents& fields) const;

  private:
    struct Impl;
    explicit TimeZone(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<const Impl> impl_;
};

// Calendar days from the day of `from` to the day of `to` in `zone` (midnights crossed;
// negative when `to` is earlier). 23:59 to 00:01 the next day is 1.
int daysBetween(Date from, Date to, const TimeZone& zone = TimeZone::local());

// True when the fields name a real calendar day (year 1 to 9999).
bool isValidCalendarDate(int year, int month, int day);
int daysInMonth(int year, int month);

}  // namespace platform
