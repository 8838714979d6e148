#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>

#include <OrvexSDKKit/platform/values/Calendar.h>
#include <OrvexSDKKit/platform/values/Date.h>
#include <OrvexSDKKit/platform/base/Object.h>

// Which moment of a day a date-only value stands for.
enum class VXDateOnlyDateBoundary : std::int64_t {
    startOfDay = 0,
    lastMillisecondOfDay = 1,  // the end of the day less 0.001 seconds
    startOfNextDay = 2,
};

// A calendar date without a time of day; immutable. The numbers are kept as
// given: an impossible date shows only when it is converted.
class ORVEXSDKKIT_EXPORT VXDateOnly : public platform::Object {
public:
    VXDateOnly() = delete;
    VXDateOnly(std::int32_t year, std::int32_t month, std::int32_t day) : year_(year), month_(month), day_(day) {}

    std::int32_t year() const { return year_; }
    std::int32_t month() const { return month_; }
    std::int32_t day() const { return day_; }

    // The boundary's moment of this day in a copy of the calendar set to the
    // zone; nothing for a date the calendar does not have.
    std::optional<platform::Date> toDate(VXDateOnlyDateBoundary boundary, const platform::Calendar& calendar,
                                         const platform::TimeZone& timeZone) const;
    // The same in the Gregorian calendar and the current time zone.
    std::optional<platform::Date> toDateDynamic(VXDateOnlyDateBoundary boundary) const;
    // The host's forms with the boundary's raw value: nothing for a value
    // that names no boundary.
    std::optional<platform::Date> toNSDateAtBoundary(std::int64_t boundary, const platform::Calendar& calendar,
                                                     const platform::TimeZone& timeZone) const;
    std::optional<platform::Date> toNSDateAtBoundary(std::int64_t boundary) const;

private:
    std::int32_t year_;
    std::int32_t month_;
    std::int32_t day_;
};
