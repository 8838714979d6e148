/*
 * Turns a year, month and day into a moment in time at a chosen boundary of that day. The
 * raw-value forms first check the number and then join the typed conversions, which all end in the
 * one taking a calendar and a zone.
 */
#include <OrvexSDKKit/extensions/VXDateOnly.h>

namespace {

std::optional<VXDateOnlyDateBoundary> boundaryFromRawValue(std::int64_t raw) {
    // The check comes before the cast because a cast alone would accept any number: 3 gives
    // nothing, 2 gives startOfNextDay.
    if (raw < 0 || raw > 2) return std::nullopt;
    return static_cast<VXDateOnlyDateBoundary>(raw);
}

}  // namespace

std::optional<platform::Date> VXDateOnly::toDate(VXDateOnlyDateBoundary boundary, const platform::Calendar& calendar,
                                                 const platform::TimeZone& timeZone) const {
    // The zone is set on a copy, since the caller's calendar is const and keeps its own zone.
    platform::Calendar local = calendar;
    local.setTimeZone(timeZone);
    auto start = local.startOfDay(year_, month_, day_);
    if (!start) return std::nullopt;
    // The end comes from the calendar, not from adding 24 hours, as a day with a clock change may
    // be shorter or longer.
    auto interval = local.dayInterval(*start);
    if (!interval) return std::nullopt;
    switch (boundary) {
        case VXDateOnlyDateBoundary::startOfDay: return interval->first;
        case VXDateOnlyDateBoundary::lastMillisecondOfDay: return interval->second.addingTimeInterval(-0.001);
        case VXDateOnlyDateBoundary::startOfNextDay: return interval->second;
    }
    // Reached only when an enum value outside the three names was cast in.
    return std::nullopt;
}

std::optional<platform::Date> VXDateOnly::toDateDynamic(VXDateOnlyDateBoundary boundary) const {
    return toDate(boundary, platform::Calendar::gregorian(), platform::TimeZone::current());
}

std::optional<platform::Date> VXDateOnly::toNSDateAtBoundary(std::int64_t boundary, const platform::Calendar& calendar,
                                                             const platform::TimeZone& timeZone) const {
    auto known = boundaryFromRawValue(boundary);
    return known ? toDate(*known, calendar, timeZone) : std::nullopt;
}

std::optional<platform::Date> VXDateOnly::toNSDateAtBoundary(std::int64_t boundary) const {
    auto known = boundaryFromRawValue(boundary);
    return known ? toDateDynamic(*known) : std::nullopt;
}
