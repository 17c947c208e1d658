/*
 * Converts between instants and calendar fields in a time zone, with GLib supplying the zone's
 * offsets and the code here doing the calendar arithmetic. components() looks up the offset for an
 * instant, shifts by it and splits the result into days and seconds; date() goes the other way,
 * finding the offset from the local time and subtracting it. Both lean on a pair of day-count
 * functions that are inverses of each other. The GLib zone sits in a shared, immutable Impl.
 */
#include "platform/foundation/TimeZone.h"

#include <glib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>

namespace platform {

// Takes over the caller's reference to the zone and drops it on destruction. Copying is deleted
// because two owners would release the same reference twice.
struct TimeZone::Impl {
    explicit Impl(GTimeZone* zone) : zone(zone) {}
    ~Impl() { g_time_zone_unref(zone); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    GTimeZone* zone;
};

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59Z.
constexpr double kFirstSecond = -62135596800.0;
constexpr double kLastSecond = 253402300799.0;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Counts years from March so the leap day falls at the end; January and February belong to the
    // year before. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
    // 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // Integer division truncates toward zero, so negative years are shifted by 399 first to round
    // down to the right 400-year era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of daysFromCivil(): day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, which is
// January 1; the last line adds the year back for January and February, giving 1970.
void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far before dividing by 365; without that, days late in the
    // 400-year cycle would land in a year too high.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Rounds down where / truncates, so times before 1970 fall on the right day: second -1 is day -1
// with 86399 seconds gone, not day 0 with -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

}  // namespace

TimeZone TimeZone::local() {
    // Loading the system zone reads the zone database; keep it while TZ stays the same.
    static std::mutex mutex;
    static std::optional<std::string> cachedTz;
    static std::shared_ptr<const Impl> cached;
    const char* tz = std::getenv("TZ");
    // An unset TZ becomes nullopt and stays distinct from one set to an empty string.
    std::optional<std::string> key = tz ? std::optional<std::string>(tz) : std::nullopt;
    std::lock_guard lock(mutex);
    if (!cached || key != cachedTz) {
        cached = std::make_shared<const Impl>(g_time_zone_new_local());
        cachedTz = std::move(key);
    }
    return TimeZone(cached);
}

TimeZone TimeZone::utc() {
    return TimeZone(std::make_shared<const Impl>(g_time_zone_new_utc()));
}

TimeZone TimeZone::fixed(int secondsFromGMT) {
    // An offset of a day or more either way gives UTC instead of an error.
    if (secondsFromGMT <= -86400 || secondsFromGMT >= 86400) {
        return utc();
    }
    return TimeZone(std::make_shared<const Impl>(g_time_zone_new_offset(secondsFromGMT)));
}

std::optional<TimeZone> TimeZone::named(std::string_view identifier) {
    if (identifier.empty()) {
        return std::nullopt;
    }
    // GLib needs a NUL-terminated string, which a string_view does not promise.
    std::string id(identifier);
    GTimeZone* zone = g_time_zone_new_identifier(id.c_str());
    if (zone == nullptr) {
        return std::nullopt;
    }
    return TimeZone(std::make_shared<const Impl>(zone));
}

std::string TimeZone::identifier() const {
    return g_time_zone_get_identifier(impl_->zone);
}

int TimeZone::secondsFromGMT(Date date) const {
    double s = date.timeIntervalSince1970();
    if (!std::isfinite(s)) {
        return 0;
    }
    // Clamping keeps the cast to gint64 in range; dates beyond years 1 to 9999 get the offset at
    // the nearest end. Flooring puts -0.5 in second -1.
    s = std::floor(std::fmin(std::fmax(s, kFirstSecond), kLastSecond));
    int interval =
        g_time_zone_find_interval(impl_->zone, G_TIME_TYPE_UNIVERSAL, static_cast<gint64>(s));
    return g_time_zone_get_offset(impl_->zone, interval);
}

std::string TimeZone::abbreviation(Date date) const {
    double s = date.timeIntervalSince1970();
    // A non-finite date gets the abbreviation in force at the epoch, as some text has to be
    // returned.
    if (!std::isfinite(s)) {
        s = 0;
    }
    s = std::floor(std::fmin(std::fmax(s, kFirstSecond), kLastSecond));
    int interval =
        g_time_zone_find_interval(impl_->zone, G_TIME_TYPE_UNIVERSAL, static_cast<gint64>(s));
    return g_time_zone_get_abbreviation(impl_->zone, interval);
}

std::optional<DateComponents> TimeZone::components(Date date) const {
    const double s = date.timeIntervalSince1970();
    if (!std::isfinite(s)) {
        return std::nullopt;
    }
    // Flooring keeps the fraction in 0 to 1 before 1970 too: -0.25 splits into second -1 and
    // fraction 0.75.
    const double whole = std::floor(s);
    const int offset = secondsFromGMT(date);
    const double local = whole + offset;
    // Tests the shifted time, since the offset can carry an instant near either end out of years 1
    // to 9999.
    if (local < kFirstSecond || local > kLastSecond) {
        return std::nullopt;
    }
    const auto localSeconds = static_cast<std::int64_t>(local);
    const std::int64_t days = floorDiv(localSeconds, kSecondsPerDay);
    const std::int64_t secondOfDay = localSeconds - days * kSecondsPerDay;

    DateComponents c;
    civilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(secondOfDay / 3600);
    c.minute = static_cast<int>(secondOfDay / 60 % 60);
    c.second = static_cast<int>(secondOfDay % 60);
    c.fraction = s - whole;
    // 1970-01-01 was a Thursday (weekday 5).
    c.weekday = static_cast<int>((days % 7 + 7 + 4) % 7) + 1;
    c.secondsFromGMT = offset;
    return c;
}

std::optional<Date> TimeZone::date(const DateComponents& f) const {
    // The fraction tests are negated so that NaN, which fails every comparison, is rejected.
    // Second 60 is refused too. The weekday and secondsFromGMT of the input are not consulted.
    if (!isValidCalendarDate(f.year, f.month, f.day) || f.hour < 0 || f.hour > 23 || f.minute < 0 ||
        f.minute > 59 || f.second < 0 || f.second > 59 || !(f.fraction >= 0) || !(f.fraction < 1)) {
        return std::nullopt;
    }
    gint64 local = daysFromCivil(f.year, f.month, f.day) * kSecondsPerDay + f.hour * 3600 +
                   f.minute * 60 + f.second;
    // A repeated local time (clocks set back) takes its first occurrence, the daylight one.
    int interval = g_time_zone_find_interval(impl_->zone, G_TIME_TYPE_DAYLIGHT, local);
    int offset = 0;
    if (interval >= 0) {
        offset = g_time_zone_get_offset(impl_->zone, interval);
    } else {
        // Skipped by a change: read with the offset before the change, which lands the same
        // distance past it.
        gint64 start = local;
        // Moves the copy to the end of the gap and returns the interval that starts there, so the
        // one before it holds the old offset. If clocks jump from 02:00 to 03:00, +1 h to +2 h,
        // then 02:30 is read at +1 h as 01:30 UTC, which shows as 03:30.
        interval = g_time_zone_adjust_time(impl_->zone, G_TIME_TYPE_DAYLIGHT, &start);
        offset = g_time_zone_get_offset(impl_->zone, interval > 0 ? interval - 1 : interval);
    }
    return Date(static_cast<double>(local - offset) + f.fraction);
}

// Counts calendar days in the zone, not spans of 24 hours: 23:59 to 00:01 the next day is 1. The
// result is negative when `to` is on an earlier day, and 0 also stands for a date that has no
// components.
int daysBetween(Date from, Date to, const TimeZone& zone) {
    auto a = zone.components(from);
    auto b = zone.components(to);
    if (!a || !b) {
        return 0;
    }
    return static_cast<int>(daysFromCivil(b->year, b->month, b->day) -
                            daysFromCivil(a->year, a->month, a->day));
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returning 0 for a bad month also guards the table index below.
    if (month < 1 || month > 12) {
        return 0;
    }
    // Century years need to divide by 400: 2000 has a February 29, 1900 does not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool isValidCalendarDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

}  // namespace platform
