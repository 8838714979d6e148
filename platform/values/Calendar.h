#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <OrvexSDKKit/platform/values/Date.h>

namespace platform {

// A time zone by its identifier ("Europe/Berlin", "UTC"), on ICU's data.
class ORVEXSDKKIT_EXPORT TimeZone {
public:
    // Nothing for an identifier ICU does not know.
    static std::optional<TimeZone> named(const std::string& identifier);
    // The zone set with setCurrent, else the system's.
    static TimeZone current();
    // Sets the process's current zone; nothing returns to the system's.
    static void setCurrent(std::optional<TimeZone> zone);

    const std::string& identifier() const { return identifier_; }
    // Seconds east of UTC at the given moment, daylight saving included.
    double secondsFromGMT(Date date) const;

    friend bool operator==(const TimeZone&, const TimeZone&) = default;

private:
    explicit TimeZone(std::string identifier) : identifier_(std::move(identifier)) {}
    std::string identifier_;
};

// A calendar of some system (Gregorian unless named otherwise) in a time
// zone, on ICU. A value: copies are independent.
class ORVEXSDKKIT_EXPORT Calendar {
public:
    static Calendar gregorian();
    // ICU's calendar types ("gregorian", "japanese", "buddhist", "hebrew"...);
    // nothing for an unknown one.
    static std::optional<Calendar> withIdentifier(const std::string& identifier);

    const std::string& identifier() const { return identifier_; }
    const TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(TimeZone zone) { timeZone_ = std::move(zone); }

    // Whether the year, month (from 1) and day form a date of this calendar.
    bool isValidDate(int year, int month, int day) const;
    // The first moment of that day in the calendar's zone: midnight, or the
    // first moment after a clock change that skips midnight. Nothing for an
    // invalid date.
    std::optional<Date> startOfDay(int year, int month, int day) const;
    // The day that holds the moment, as its first moment and the first
    // moment of the next day.
    std::optional<std::pair<Date, Date>> dayInterval(Date date) const;

private:
    Calendar(std::string identifier, TimeZone zone) : identifier_(std::move(identifier)), timeZone_(std::move(zone)) {}
    std::string identifier_;
    TimeZone timeZone_;
};

}  // namespace platform
