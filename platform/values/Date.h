/*
 * Wraps one double of seconds as a comparable value; intervals are plain additions and
 * subtractions on it.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <compare>

namespace platform {

// A point in time: seconds since 1970-01-01 00:00:00 UTC, with fractions.
class ORVEXSDKKIT_EXPORT Date {
public:
    constexpr Date() = default;
    static constexpr Date fromTimeIntervalSince1970(double seconds) { return Date(seconds); }
    static Date now();

    constexpr double timeIntervalSince1970() const { return seconds_; }
    // Positive when this moment is the later one: 10 against 4 gives 6.
    constexpr double timeIntervalSince(const Date& other) const { return seconds_ - other.seconds_; }
    constexpr Date addingTimeInterval(double seconds) const { return Date(seconds_ + seconds); }

    friend constexpr bool operator==(const Date&, const Date&) = default;
    // Ordering on a double is partial: a NaN date is unordered and unequal even to itself.
    friend constexpr auto operator<=>(const Date&, const Date&) = default;

private:
    constexpr explicit Date(double seconds) : seconds_(seconds) {}
    double seconds_ = 0;
};

}  // namespace platform
