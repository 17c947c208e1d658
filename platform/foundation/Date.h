#pragma once
// A point in time: seconds since 1970-01-01 00:00:00 UTC as a double, like the phone
// platform's date object. Calendar fields come from a TimeZone (TimeZone.h); texts from a
// DateFormatter (DateFormatter.h) or the POSIX time texts (PosixTimeFormat.h).

#include <compare>

namespace platform {

class Date final {
  public:
    constexpr Date() = default;  // 1970-01-01 00:00:00 UTC
    constexpr explicit Date(double secondsSince1970) : seconds_(secondsSince1970) {}

    static Date now();  // the system clock, sub-second precision
    static constexpr Date dateWithTimeIntervalSince1970(double seconds) { return Date(seconds); }

    constexpr double timeIntervalSince1970() const { return seconds_; }
    // Seconds from `other` to this date (positive when this date is later).
    constexpr double timeIntervalSinceDate(const Date& other) const {
        return seconds_ - other.seconds_;
    }
    double timeIntervalSinceNow() const;
    constexpr Date dateByAddingTimeInterval(double seconds) const {
        return Date(seconds_ + seconds);
    }

    constexpr Date earlierDate(const Date& other) const { return other < *this ? other : *this; }
    constexpr Date laterDate(const Date& other) const { return *this < other ? other : *this; }

    constexpr auto operator<=>(const Date&) const = default;

  private:
    double seconds_ = 0;
};

}  // namespace platform
